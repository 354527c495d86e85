/*
 * Builds the text a run-value cell shows from the raw value, or from the style's value when none
 * is passed; only strResult is written, and the cell's value is left as it is.
 */
#include "pplot/RunValueCell.h"

#include "foundation/types/ZWDoubleEx.h"
#include "pplot/RunMatching.h"

namespace {

// Digits after the point of a run's value as it shows.
constexpr int kPlaces = 4;

}  // namespace

BOOL CRunValueCell::GetControlText(CString& strResult, ROWCOL, ROWCOL nCol, LPCTSTR pszRawValue,
                                   const CGXStyle& style) {
  const CString value = pszRawValue ? CString(pszRawValue) : style.GetValue();
  if (value.IsEmpty()) {
    strResult.Empty();
    return TRUE;
  }
  CZWDoubleEx number(value.GetString(), kPlaces);
  // Without a column-largest callback, no value is shown as 0 by rounding.
  if (m_largest && corvant::pplot::ShownRunValue(number.GetValue(), m_largest(nCol)) == 0)
    number = CZWDoubleEx(0.0, kPlaces);
  number.Normalize();
  strResult = number.GetText();
  return TRUE;
}
