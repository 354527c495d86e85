#pragma once
// The grid on the "Curve Fit" tab of the optimizer window: the curve-fit
// specifications, one row each: whether the optimizer uses it, whether the
// graph shows its trace and whether the waveform viewer shows it live
// during a run, its simulation profile and trace expression, the reference
// file with the waveform of it the trace is fitted to, the tolerance in
// per cent, the weight, and the relative error in per cent a run made.
//
// It also asks the waveform viewer to show the rows' traces against their
// reference waveforms: on command for the selected rows of the run shown,
// and live while a run goes on for the rows marked for it.
//
// The rows go back into the manager's records matched by profile and trace
// expression, so a record keeps what the grid only shows.

#include <cstdint>
#include <vector>

#include "model/QXOptimizerSpecs.h"
#include "optimizer/OptimizerGridView.h"

class COptimizerCurveFitView : public COptimizerGridView {
  DECLARE_DYNCREATE(COptimizerCurveFitView)

 public:
  enum ColumnId : int {
    kStatusColumn = 1,
    kOnOffColumn,
    kGraphColumn,
    kLiveColumn,
    kProfileColumn,
    kTraceColumn,
    kReferenceFileColumn,
    kWaveformColumn,
    kToleranceColumn,
    kWeightColumn,
    kErrorColumn,
    kColumnCount = kErrorColumn,
  };
  static constexpr const char* kGridName = "QXOptimizerCurveFitView";
  static constexpr DWORD kHelpId = 123;
  // "Curve Fit reference files (*.txt, *.csv, *.mdp)|...": the browse filter.
  static constexpr UINT kReferenceFilterId = 3704;

  COptimizerCurveFitView();

  void InitLayout() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  // A pasted trace that the grid lists already is not pasted again.
  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override;
  BOOL OnTrackColWidth(ROWCOL nCol) override;
  BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
  std::vector<int> ResultIds() const override { return {kErrorColumn}; }
  // A curve fit needs its profile, trace, reference file and the waveform of
  // it, its tolerance and weight.
  // A trace expression longer than a profile takes (MeasurementCheck.h) is refused
  // with a message, as is one that another row lists for its profile.
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL IsRequiredCell(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
  BOOL OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;

  void CreateCurveFitSpecification();
  // Appends a row for each record the grid does not list yet; false for none.
  bool AddCurveFitSpecifications(const std::vector<CQXOptimizerCurveFitSpecs>& specifications);
  bool ContainsCurveFitSpecification(const CString& profile, const CString& expression);
  // The row's fields into the record (never the error a run made).
  void ReadRow(ROWCOL nRow, CQXOptimizerCurveFitSpecs& record);

  // The reference file's waveform names, one a line, as the list the next
  // row takes; false without a manager or a path.
  bool LoadReferenceColumns(const CString& path);
  const CString& GetReferenceColumns() const { return m_strReferenceColumns; }

  // The viewer request: all rows marked live (bAllRows) or the selected
  // enabled rows of the run shown.
  void ShowInViewer(bool bAllRows);
  // Whether the selected rows of the run shown can be shown: only a run
  // made has waveforms, so never the next run's.
  bool CanShowInViewer();
  int GetFirstDisplay() const { return m_nFirstDisplay; }
  bool IsDisplayPending() const { return m_bPending; }

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The row's trace: "profile::expression::curve".
  CString RowKey(ROWCOL nRow) override;

 private:
  // Appends an enabled row with the graph on, tolerance 5 and weight 1; its row.
  ROWCOL AppendCurveFit(const CString& profile, const CString& expression);
  // The reference file into the row (normalised), its waveforms offered
  // and the waveform emptied.
  void SetReferenceFile(ROWCOL nRow, const CString& path);
  // Why a start that made no run failed, as its first goal row in error
  // says it (the start notes it there); empty when none says so.
  CString FailedStartReason();
  // The rows the viewer request takes.
  std::vector<ROWCOL> ViewerRows(bool bAllRows);

  CString m_strReferenceColumns;
  std::uint16_t m_nFirstDisplay = 1;
  bool m_bPending = false;
  // Between the optimizer's start and its end: a live display shows the
  // run's live data file, the end its data file.
  bool m_bRunGoingOn = false;
  // A run point arrived since the optimizer started.
  bool m_bRunPointSeen = false;
};
