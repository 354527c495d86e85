#pragma once
// What the two grids of the parametric-plot window share: column ids from 1
// (status, On/Off, then their own), the cell controls they register, the
// status and On/Off cells of their rows, pasted rows arriving switched on,
// the Delete key deleting rows as the Delete command does, and the hints
// every analysis grid answers alike (the dump, storing the rows, the edited
// profiles).

#include "core/grid/QXGridView.h"

class CPPlotGridView : public CQXGridView {
  DECLARE_DYNAMIC(CPPlotGridView)

 public:
  static constexpr int kStatusColumn = 1;
  static constexpr int kOnOffColumn = 2;

  // The grid column of a column id; 0 for an id the grid does not hold.
  ROWCOL Col(int nId);

  // Whole rows are selected.
  void InitParams() override;
  bool PasteClipboardData(const CDWordArray& aRows) override;
  bool TakesPastedRows() override { return true; }
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 protected:
  // The column ids 0 to columnCount; the first two fixed in width.
  CPPlotGridView(const char* pszGridName, int columnCount);

  // The controls of the grid's cells: the On/Off box, the browse edit and
  // the engineering-number edit.
  void RegisterCellControls();
  // The header row: the diamond over the status, "On/Off"; disabled.
  void InitHeaderRow();
  // The data rows styled and the header row's cells disabled: the end of
  // the layout.
  void FinishLayout();
  // The status cells "Okay" and the On/Off boxes of the rows.
  void StyleStatusAndOnOff(ROWCOL first, ROWCOL last);
  // Answers the hints every analysis grid answers alike; whether it did.
  bool OnSharedHint(int hint);
  // The Delete command and key.
  virtual void DeleteSelectedRows() = 0;

  static constexpr WORD kEngineeringNumberControl = 26825;
};
