#pragma once
// A drop-down list cell: the cell shows its value, and the current cell an
// arrow button. While the current cell is edited a combo box window lies
// over it, filled with the entries of the cell's choice list (separated by
// "\n"). A click on the current cell, Alt+Down, Alt+Up or F4 starts the
// editing with the list dropped down; picking an entry changes the cell's
// text (the combo reflects CBN_SELCHANGE to itself). Typed characters add up
// to a text that picks the first entry beginning with it, case aside, so
// "E12" typed picks "E12" and not an entry of its last letter; a character
// that leaves no entry matching is ignored, Backspace takes one back. The
// keys that end or move the editing (Enter, Escape, Tab, the vertical
// arrows) go to the grid.
//
// The window is made by whoever registers the control, as a child of the
// grid window; without one the control edits its text alone.

#include <vector>

#include "platform/grid/GXStatic.h"
#include "platform/mfc/ComboBox.h"

class CGXComboBoxWnd : public CComboBox, public CGXStatic {
  DECLARE_DYNAMIC(CGXComboBoxWnd)
  GRID_DECLARE_CONTROL(CGXComboBoxWnd)

 public:
  explicit CGXComboBoxWnd(CGXGridCore* pGrid);

  BOOL CanEdit() override { return TRUE; }
  void SetActive(BOOL bActive) override;
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  CRect GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem = nullptr, const CGXStyle* pStyle = nullptr) override;
  // The arrow button takes its width beside the text.
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  // A click on the current cell drops the list down when the button comes up over the cell.
  BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  // The grid's keys for the current cell: characters type, Alt+Down,
  // Alt+Up and F4 drop the list down.
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
  // The entries of a choice list, one per line; a blank line is the empty
  // entry, which empties the cell.
  static std::vector<CString> Choices(const CString& choiceList);
  // The entry that the typed text picks: the first that begins with it,
  // case aside; empty when none does.
  static CString EntryTyped(const std::vector<CString>& entries, const CString& typed);
  // Starts the editing of the bound cell, when it may be edited, and drops the list down.
  BOOL DropDown();

 protected:
  afx_msg BOOL OnSelChange();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg UINT OnGetDlgCode();

  DECLARE_MESSAGE_MAP()

 private:
  // One character typed into the bound cell (Backspace takes one back).
  void Type(UINT nChar);
  // Shows the bound cell's text as the combo's selection.
  void SelectCurrentText();

  // What was typed since the editing started or an entry was picked.
  CString m_strTyped;
  BOOL m_bButtonDown = FALSE;
};
