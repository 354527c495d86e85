#pragma once
// A drop-down list cell: the cell shows its value, and while the current
// cell is edited a combo box window lies over it, filled with the entries of
// the cell's choice list (separated by "\n"). Picking an entry changes the
// cell's text (the combo reflects CBN_SELCHANGE to itself). The window is
// made by whoever registers the control, as a child of the grid window;
// without one the control edits its text alone.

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
  // The entries of a choice list.
  static std::vector<CString> Choices(const CString& choiceList);

 protected:
  afx_msg BOOL OnSelChange();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

  DECLARE_MESSAGE_MAP()
};
