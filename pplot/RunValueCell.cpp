#include "pplot/RunValueCell.h"

#include "foundation/types/ZWDoubleEx.h"

namespace {

// Digits after the point of a run's value as it shows.
constexpr int kPlaces = 4;

}  // namespace

BOOL CRunValueCell::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue, const CGXStyle& style) {
  const CString value = pszRawValue ? CString(pszRawValue) : style.GetValue();
  if (value.IsEmpty()) {
    strResult.Empty();
    return TRUE;
  }
  CZWDoubleEx number(value.GetString(), kPlaces);
  number.Normalize();
  strResult = number.GetText();
  return TRUE;
}
