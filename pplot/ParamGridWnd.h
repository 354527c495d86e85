#pragma once
// The grid of the parameter selection dialog: one row per design parameter,
// its component, parameter, sweep kind (a drop-down list), original value
// (hidden) and sweep values. A click on a Sweep Values cell edits the row's
// sweep in the sweep dialog, which opens on the default sweep of the
// parameter's original value when the row has none; a right double-click
// acts as the click. Picking another kind empties the row's sweep values.

#include <vector>

#include "platform/grid/GXGridWnd.h"

class CSweepValuesDlg;

class CParamGridWnd : public CGXGridWnd {
  DECLARE_DYNAMIC(CParamGridWnd)

 public:
  enum Column : ROWCOL {
    kComponentCol = 1,
    kParameterCol,
    kKindCol,
    kOriginalCol,
    kValuesCol,
    kColumnCount = kValuesCol,
  };
  static constexpr WORD kKindControl = 52529;

  CParamGridWnd() = default;

  void Initialize() override;

  BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnRButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

  // Sets the dialog up for the row as a click does: kind, sweep text, and
  // for an empty row the default sweep of the original value.
  void PrepareSweepDialog(ROWCOL nRow, CSweepValuesDlg& dialog);
  // Writes the accepted sweep into the row.
  void TakeSweep(ROWCOL nRow, const CSweepValuesDlg& dialog);
  // The part kinds (QXPartKind) of the rows, from row 1: the sweep dialog
  // refuses values the row's part cannot take.
  void SetPartKinds(std::vector<int> kinds) { m_partKinds = std::move(kinds); }

 protected:
  // Opens the sweep dialog for the row; whether the user accepted a sweep.
  virtual bool EditSweep(ROWCOL nRow);

  afx_msg LRESULT OnKindChanged(WPARAM wParam, LPARAM lParam);

 private:
  void SetLocked(ROWCOL nRow, ROWCOL nCol, const CString& text);

  std::vector<int> m_partKinds;

  DECLARE_MESSAGE_MAP()
};
