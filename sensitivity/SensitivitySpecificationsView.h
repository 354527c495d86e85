#pragma once
// The lower pane of the sensitivity window: the measurements of the
// sensitivity analysis, one row each, with a status flag, an On/Off box, the
// simulation profile, the measurement and its original, minimum and maximum
// values. The rows are the editable copy of the manager's specification
// list: written back and pushed to the analysis server whenever the grid is
// saved. Measurements come from the new-measurement dialog, from the
// simulation profiles' stored measurements, from in-place edits and from
// other analyses' grids; one already listed for its profile is refused. The
// selected row chooses the results the pane above shows.

#include <vector>

#include "app/status/InvalidSpecificationsView.h"
#include "core/grid/QXGridView.h"
#include "model/QXSensitivitySpecs.h"

class CCorvantDoc;
class CCorvantManager;
class CSensitivityParametersView;
class SensitivityRowSelectionInfo;

class CSensitivitySpecificationsView : public CQXGridView, public CQXInvalidSpecificationsView {
  DECLARE_DYNCREATE(CSensitivitySpecificationsView)

 public:
  static constexpr const char* kSection = "QXSensitivitySpecificationsView";
  // Column ids (the columns' first positions); the extra column follows.
  enum Column : int {
    kStatusColumn = 1,
    kOnOffColumn,
    kProfileColumn,
    kMeasurementColumn,
    kOriginalColumn,
    kMinColumn,
    kMaxColumn,
  };
  // The commands it carries out for the sensitivity window.
  static constexpr UINT ID_NEW_MEASUREMENT = 32832;
  static constexpr UINT ID_IMPORT_MEASUREMENTS = 32833;
  static constexpr UINT ID_TROUBLESHOOT = 32867;

  CSensitivitySpecificationsView();
  // Pushes the rows to the server one last time.
  ~CSensitivitySpecificationsView() override;

  // ---- New operations, after those of the analysis grids ----
  virtual BOOL FillRows(bool bSort);

  // Writes the rows into the manager's specification list and pushes it to
  // the server; then (unless the view is going) refreshes the list from it.
  BOOL SaveRowsToRecords();
  // Marks the rows of the specifications (profile and measurement) with
  // their status and its text; the grid is left read-only.
  void UpdateSpecStatus(const std::vector<CQXSensitivitySpecs>& records);
  void MarkInvalidSpecifications(const std::vector<CQXSensitivitySpecs>& specifications) override {
    UpdateSpecStatus(specifications);
  }
  // Hands the selected row to the pane above, or selects the first enabled row.
  void SelectFirstEnabledRow();
  // Records (profile and measurement) of the selected data rows; false for none.
  bool GetSelectedSpecs(std::vector<CQXSensitivitySpecs>& list);
  // Hands the selection to the pane above: the one selected row, or none
  // (with bClear, or with no or several rows selected).
  void SendSelection(bool bClear);

  // ---- Commands the sensitivity window routes here ----
  afx_msg void OnImportMeasurements();
  afx_msg void OnNewMeasurement();
  afx_msg void OnTroubleshoot();
  afx_msg void OnUpdateTroubleshoot(CCmdUI* pCmdUI);

  // ---- Overrides ----
  void InitLayout() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  // Sets On/Off of every pasted row.
  bool PasteClipboardData(const CDWordArray& aRows) override;
  // Drops the copied rows whose measurement is listed already.
  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override;
  bool TakesPastedRows() override { return true; }
  void OnInitialUpdate() override;
  void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
  void OnCanceledEditing(ROWCOL nRow, ROWCOL nCol) override;
  // Refuses an empty or unpaired measurement with a message; the base
  // refuses a profile and measurement listed in another row.
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
  // A row needs the profile and measurement its results are of.
  BOOL IsRequiredCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;
  void OnChangedSelection(const CGXRange* pChangedRect, BOOL bIsDragging, BOOL bKey) override;
  // A current cell in another row shows that row's measurement, whichever
  // way it got there, unless a selection names the rows.
  void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags = GX_UPDATENOW) override;
  // The measurements deleted leave the records and the server at once, and
  // their results with them: a row of the same name pasted or typed later
  // is a new one, without results until the next run.
  void OnRowsDeleted() override { SaveGridData(); }
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

 private:
  CCorvantManager* Manager();
  CCorvantDoc* Document();
  CSensitivityParametersView* ParametersView();
  // The grid column of a column id, 0 when the model lacks it.
  ROWCOL Col(int nId);
  CString TextOf(ROWCOL nRow, int nColumnId);
  // Whether the data rows list the records, On/Off, profile and measurement,
  // in their order.
  bool RowsListRecords(const std::vector<CQXSensitivitySpecs>& records);
  // Makes the data rows editable and their read-only columns read-only.
  void RestyleDataRows();
  // Shows in the row the values the server gave the measurement (none when
  // it has none) and hands it to the pane above when it is the one selected.
  void ShowMeasurement(ROWCOL nRow, const CString& profile, const CString& measurement);
  // Appends a data row that is switched on.
  void AppendMeasurement(const CString& profile, const CString& measurement);
  // The rows after a completed run (hints 12 and 13).
  void ReloadAfterRun(bool bDropSurplusRows);
  void RebuildProfileChoices();

  // Set by the destructor: the last save does not refresh from the server.
  bool m_bDestroying = false;
};
