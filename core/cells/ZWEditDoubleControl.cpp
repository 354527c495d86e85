/*
 * Shows engineering numbers in grid cells. The drawn text, the editor's opening text and the
 * control text without a raw value all go through FormatValue, which reloads the one shared
 * CZWDoubleEx and prints it. Places are kept in m_nPlaces across calls, so a style that sets none
 * uses whatever an earlier style set. OnValidate checks the typed text against the terms in the
 * style's user attribute and refuses it with a message box.
 */
#include "core/cells/ZWEditDoubleControl.h"

#include <cstdlib>

#include "core/cells/CellControlIds.h"
#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/win32/WinUser.h"

GRID_IMPLEMENT_CONTROL(CZWEditDoubleControl, CGXEditControl)

namespace {
const int kPrecision = 14;
}  // namespace

CZWEditDoubleControl::CZWEditDoubleControl(CGXGridCore* pGrid, UINT nID)
    : CGXEditControl(pGrid, nID), m_number("", kPrecision) {
  ImplementCellTips(TRUE);
}

int CZWEditDoubleControl::PlacesOf(const CGXStyle& style) {
  // -1 stands for a style without places, which RememberPlaces ignores.
  return style.GetIncludePlaces() ? static_cast<int>(style.GetPlaces()) : -1;
}

void CZWEditDoubleControl::LoadNumber(const char* text, int places) {
  // A null text is read as an empty one. The number is rebuilt on every call, so nothing of an
  // earlier value carries over.
  m_number = CZWDoubleEx(text ? text : "", kPrecision);
  RememberPlaces(places);
  // This runs after RememberPlaces, so a call with -1 still gets the remembered places. Example: a
  // style with 3 places, then one with none, gives 3 digits both times; before any places are
  // known, the precision stays 14.
  if (m_nPlaces >= 0) m_number.SetPrecision(m_nPlaces);
}

void CZWEditDoubleControl::RememberPlaces(int places) {
  if (places >= 0) m_nPlaces = places;
}

void CZWEditDoubleControl::GetNumberText(CString& text) { text = m_number.GetText(); }

void CZWEditDoubleControl::FormatValue(CString& text, const char* value, int places) {
  LoadNumber(value, places);
  GetNumberText(text);
}

void CZWEditDoubleControl::FormatCellValue(CString& text, const char* value) {
  FormatValue(text, value, PlacesOf(*NeedStyle()));
}

BOOL CZWEditDoubleControl::GetDrawnText(CString& strResult, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) {
  // Drawing and fitting a column both come here, so both see the style's
  // places, whichever cell was drawn last.
  RememberPlaces(PlacesOf(style));
  return GetControlText(strResult, nRow, nCol, nullptr, style);
}

void CZWEditDoubleControl::SetValue(LPCTSTR pszRawValue) {
  const CGXStyle& style = *NeedStyle();
  CString text;
  // A null raw value falls back to the value stored in the bound cell's style.
  FormatValue(text, pszRawValue ? pszRawValue : style.GetValue().GetString(), PlacesOf(style));
  CGXEditControl::SetValue(text);
}

BOOL CZWEditDoubleControl::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue,
                                          const CGXStyle& style) {
  if (pszRawValue) {
    strResult = style.GetIncludeFormat() && style.GetFormat() != 0 ? GXFormatText(style, pszRawValue)
                                                                    : CString(pszRawValue);
  } else {
    // Passing -1 leaves the remembered places unchanged and uses them.
    FormatValue(strResult, style.GetValue(), -1);
  }
  return TRUE;
}

corvant::core::NumberTerms CZWEditDoubleControl::TermsOf(const CGXStyle& style) {
  // A style without the attribute allows a unit; every other term keeps its default.
  if (!style.GetIncludeUserAttribute(IDS_UA_NUMBER_TERMS)) return corvant::core::NumberTerms{.unit = true};
  // The attribute holds the flags as decimal text. Text that atol cannot read as a number gives
  // flags 0.
  return corvant::core::NumberTermsOfFlags(std::atol(style.GetUserAttribute(IDS_UA_NUMBER_TERMS).GetString()));
}

BOOL CZWEditDoubleControl::OnValidate() {
  CString text;
  GetCurrentText(text);
  // The refusal names the column, so that the user knows which cell refused.
  const CString title = m_pGrid->GetValueRowCol(m_pGrid->GetHeaderRows(), m_nCol);
  const CString refusal = corvant::core::NumberRefusal(title, text, TermsOf(*NeedStyle()));
  // An empty refusal means the text is accepted.
  if (refusal.IsEmpty()) return TRUE;
  AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
