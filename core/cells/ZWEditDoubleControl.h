#pragma once
// The engineering-number edit cell: it shows each cell's value as an
// engineering number printed with the cell style's decimal places, opens its
// editor with that text and otherwise edits as the grid's edit cell does.
// What the user types is stored as typed; only what is shown changes. A
// text that reads as no number (NumberCellText.h), or as one the cell's
// terms do not take (a unit, a number below 0), is refused with a message
// naming it and the cell's column, and the cell keeps its value: stored, it would stand for
// another number than the one the user meant.
//
// One control serves every cell of its grid, so the places last given by a
// style that sets them apply to the cells whose styles do not.

#include "core/cells/NumberCellText.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/grid/GXEditControl.h"

class CZWEditDoubleControl : public CGXEditControl {
  GRID_DECLARE_CONTROL(CZWEditDoubleControl)

 public:
  // The grids pass 26825 and register the control under that id.
  CZWEditDoubleControl(CGXGridCore* pGrid, UINT nID);

  // Reads the text into the number (a text that is no number leaves it
  // unset); places of 0 or more are remembered and become the number of
  // digits shown after the point.
  void LoadNumber(const char* text, int places);
  // The number's display text, empty while it is unset.
  void GetNumberText(CString& text);
  // The display text of a value with the places of the style of the cell
  // the control is bound to.
  void FormatCellValue(CString& text, const char* value);
  // The same with the places a style sets, -1 when it sets none.
  void FormatValue(CString& text, const char* value, int places);
  static int PlacesOf(const CGXStyle& style);
  // What a cell of the style takes (its IDS_UA_NUMBER_TERMS): a number
  // with a unit when the style says nothing.
  static corvant::core::NumberTerms TermsOf(const CGXStyle& style);

  // The cell shows its value with the places its style sets (the
  // remembered ones when it sets none), and remembers them.
  BOOL GetDrawnText(CString& strResult, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) override;
  // The editor opens with the display text of the value (the cell's value
  // for a null text).
  void SetValue(LPCTSTR pszRawValue) override;
  // A raw value comes back unchanged unless the style has a number format;
  // without one, the display text of the style's value.
  BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                      const CGXStyle& style) override;
  // FALSE, after the message, for a typed text the cell does not take; an
  // empty text is the view's to judge.
  BOOL OnValidate() override;

 private:
  void RememberPlaces(int places);

  CZWDoubleEx m_number;
  int m_nPlaces = -1;
};
