#pragma once
// The grid on the "Standard" tab of the optimizer window: the standard
// specifications, one row each: whether the optimizer uses it and the graph
// shows its trace, its simulation profile and measurement, the goal band
// (Min, Max), goal or constraint (for Modified LSQ), its weight (for the
// least-squares engines), and what the runs made of it: the value in the
// nominal run, the current value and the relative error in per cent.
//
// The rows go back into the manager's records matched by profile and
// measurement, so a record keeps what the grid only shows (its values at
// full precision, its status) whatever the rows' order. A measurement is
// never listed twice (profile and measurement compared without case and
// blanks), whichever way it comes: the new-measurement dialog, the import,
// the legacy import or rows sent from another analysis.

#include <vector>

#include "model/QXOptimizerSpecs.h"
#include "optimizer/OptimizerGridView.h"

class COptimizerSpecificationsView : public COptimizerGridView {
  DECLARE_DYNCREATE(COptimizerSpecificationsView)

 public:
  enum ColumnId : int {
    kStatusColumn = 1,
    kOnOffColumn,
    kGraphColumn,
    kProfileColumn,
    kMeasurementColumn,
    kMinColumn,
    kMaxColumn,
    kTypeColumn,
    kWeightColumn,
    kOriginalColumn,
    kCurrentColumn,
    kErrorColumn,
    kColumnCount = kErrorColumn,
  };
  static constexpr const char* kGridName = "QXOptimizerSpecificationsView";
  static constexpr DWORD kHelpId = 104;

  COptimizerSpecificationsView();

  void InitLayout() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  bool PasteClipboardData(const CDWordArray& aRows) override;
  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override;
  bool UpdateEngineColumns() override;
  BOOL OnTrackColWidth(ROWCOL nCol) override;
  BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
  std::vector<int> ResultIds() const override { return {kOriginalColumn, kCurrentColumn, kErrorColumn}; }
  // A goal needs its profile, its measurement and its weight.
  // A measurement longer than a profile takes (MeasurementCheck.h) is refused
  // with a message, as is one that another row lists for its profile.
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL IsRequiredCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;

  void CreateNewMeasurement();
  void ImportMeasurements();
  // Appends a row for each record the grid does not list yet; false for none.
  bool AddSpecifications(const std::vector<CQXOptimizerStdSpecs>& specifications);
  bool CanTroubleshoot();
  void TroubleshootSelected();
  bool ContainsSpecification(const CString& profile, const CString& measurement);
  // The row's fields into the record (never the values the runs made).
  void ReadRow(ROWCOL nRow, CQXOptimizerStdSpecs& record);
  static CString GetGoalText();
  static CString GetConstraintText();

 protected:
  // The row's trace: "profile::measurement".
  CString RowKey(ROWCOL nRow) override;

 private:
  // Appends an enabled goal of weight 1 with the graph on; its row.
  ROWCOL AppendSpecification(const CString& profile, const CString& measurement);
  // Whether the engine's columns show: Type only for Modified LSQ, Weight
  // for both least-squares engines.
  static bool ShowsType(int engine);
  static bool ShowsWeight(int engine);

  CString m_strTypeChoices;
};
