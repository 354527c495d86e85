// What the user does to the statistics grid's rows: evaluate, add, import,
// edit, delete and paste measurements, move the cursor limits and restrict
// the calculation range, and open a measurement in the simulator.

#include "app/evaluation/MCWaitDialog.h"
#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/StatusOutput.h"
#include "core/cells/NumberCellText.h"
#include "measure/dialogs/MeasurementCheck.h"
#include "montecarlo/MeasurementPrompts.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "platform/grid/GXControl.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/win32/Thread.h"

using namespace corvant::montecarlo;
using corvant::core::NumberCellText;
using corvant::core::ReadNumberCellText;

namespace {

// The digit count used when a graph cursor position becomes a limit in ApplyGraphCursors; the
// value built with it is both compared with the record's limit and written into it as text.
constexpr int kDoubleDigits = 14;
// Shown in the status pane while Evaluate runs; Evaluate replaces it with a single space when it
// returns, whether or not the evaluation ran.
constexpr const char* kEvaluatingText = "Evaluating measurement...";

// The user-interface thread runs above normal priority while it waits for
// an evaluation thread, so that the wait dialog answers at once.
class RaisedPriority {
 public:
  // The raise happens when the object is made and the lowering when it leaves scope, so the
  // priority follows a block. The destructor always sets normal priority, not whatever the thread
  // had before.
  RaisedPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL); }
  ~RaisedPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_NORMAL); }
  // Copies are deleted so each object makes exactly one raise and one lowering.
  RaisedPriority(const RaisedPriority&) = delete;
  RaisedPriority& operator=(const RaisedPriority&) = delete;
};

}  // namespace

// ---- Evaluation -------------------------------------------------------------------------

bool CMonteCarloStatisticsView::Evaluate(ROWCOL nRow, bool threaded) {
  // Without a manager nothing is evaluated and false comes back. Otherwise the result is the
  // manager's answer, not whether the wait dialog was cancelled.
  CCorvantManager* manager = Manager();
  if (!manager) return false;
  corvant::app::WaitCursor wait(*this);
  corvant::app::PrintOutput(OutputStatusPane, kEvaluatingText);
  // The grid is written back to the records first, so that the manager finds the row's profile and
  // measurement by their current names.
  SaveGridData();
  const CString profile = GetValueRowCol(nRow, Col(kProfileColumn));
  const CString measurement = GetValueRowCol(nRow, Col(kMeasurementColumn));
  bool evaluated = false;
  if (threaded) {
    CMCWaitDialog dialog;
    // The dialog lives on this stack frame. It is handed over before the evaluation starts and
    // taken back before the block ends, so the manager never keeps it past its lifetime.
    manager->SetMonteCarloWaitDialog(&dialog);
    evaluated = manager->EvaluateMonteCarloMeasurement(profile, measurement, true);
    bool cancelled = false;
    if (evaluated) {
      // The priority is raised only while the modal dialog waits, and it drops again before the
      // dialog is taken back.
      RaisedPriority priority;
      dialog.SetThread(manager->GetMonteCarloEvalThread());
      // Any close other than IDOK counts as a cancel.
      cancelled = dialog.DoModal() != IDOK;
    }
    manager->SetMonteCarloWaitDialog(nullptr);
    // A cancelled evaluation took nothing over: the measurement is off again.
    if (cancelled && FindRow(profile, measurement)) {
      // Every data row whose full name matches gets switched off, not only the first. The records
      // are then saved again so their state follows the grid.
      for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
        if (!SameName(GetRowFullName(row), FullName(profile, measurement))) continue;
        BulkChange change(*this, true);
        SetValueRange(CGXRange(row, Col(kOnOffColumn)), "0");
      }
      SaveGridData();
    }
  } else {
    evaluated = manager->EvaluateMonteCarloMeasurement(profile, measurement, false);
  }
  // Clears the evaluating text.
  corvant::app::PrintOutput(OutputStatusPane, " ");
  return evaluated;
}

// Statistics are recomputed only while the range is restricted to the cursors, or when forced. A
// failed computation returns false and leaves the grid as it was. Undo is off during the refill so
// the refill is no undoable edit, and it is restored afterwards. The result is FillGrid's, which
// is false when there are no records.
bool CMonteCarloStatisticsView::Recalculate(bool force) {
  CCorvantManager* manager = Manager();
  if (!manager) return false;
  corvant::app::WaitCursor wait(*this);
  SaveGridData();
  if ((manager->IsRestrictedToCursors() || force) && !manager->ComputeMonteCarloStatistics()) return false;
  const BOOL undo = GetParam() ? GetParam()->EnableUndo(FALSE) : FALSE;
  const bool filled = FillGrid();
  if (GetParam()) GetParam()->EnableUndo(undo);
  return filled;
}

// Flips the restriction, tells the other views through HintRestrictedRange, then forces a
// recomputation, because the statistics change with the range in both directions.
void CMonteCarloStatisticsView::ToggleRestrictRange() {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  manager->SetRestrictedToCursors(!manager->IsRestrictedToCursors());
  if (GetDocument()) UpdateAllViews(this, HintRestrictedRange);
  Recalculate(true);
  // The statistics the profile keeps are now those of the other range.
  SetModified(TRUE);
}

void CMonteCarloStatisticsView::ApplyGraphCursors() {
  // The limits go to the current measurement's record and row whichever
  // tab shows and wherever the grid's current cell stands: a cursor that
  // moved on the graph and not in the grid would leave a yield that no
  // longer belongs to the limits shown.
  CCorvantManager* manager = Manager();
  const ROWCOL row = RowOfCurrentMeasurement();
  // Row 0 means no grid row holds the current measurement, so nothing is written.
  if (!manager || row == 0) return;
  const int index = manager->GetCurrentMonteCarloSpecIndex();
  // A negative index means the current measurement has no record.
  if (index < 0) return;
  CQXMonteCarloData& record = manager->GetMonteCarloData()[static_cast<std::size_t>(index)];
  CZWDoubleEx minimum(manager->GetMonteCarloCursorMin(), kDoubleDigits);
  CZWDoubleEx maximum(manager->GetMonteCarloCursorMax(), kDoubleDigits);
  // When both cursors already equal the record's limits, neither the record nor the grid changes
  // and nothing is recalculated. A cursor hint that moved nothing therefore costs nothing.
  if (minimum.GetValue() == record.GetMin().GetValue() && maximum.GetValue() == record.GetMax().GetValue()) return;
  record.SetMin(minimum.GetText().GetString());
  record.SetMax(maximum.GetText().GetString());
  {
    BulkChange change(*this, true);
    // The grid cells take the record's texts back, so they show exactly what the record holds. The
    // yield cell is filled from the updated limits.
    SetValueRange(CGXRange(row, Col(kCursorMinColumn)), record.GetMinText());
    SetValueRange(CGXRange(row, Col(kCursorMaxColumn)), record.GetMaxText());
    SetValueRange(CGXRange(row, Col(kYieldColumn)), YieldText(record));
  }
  // Recalculates only when the range is restricted to the cursors.
  Recalculate(false);
}

// ---- Adding measurements ------------------------------------------------------------------

ROWCOL CMonteCarloStatisticsView::AppendMeasurement(const CString& profile, const CString& measurement) {
  // The new row goes at the end with On/Off on, and the caller gets its row number. Styling the
  // row is left to the caller.
  const ROWCOL row = static_cast<ROWCOL>(AddRows(1));
  SetModified(TRUE);
  SetValueRange(CGXRange(row, Col(kOnOffColumn)), "1");
  SetValueRange(CGXRange(row, Col(kProfileColumn)), profile);
  SetValueRange(CGXRange(row, Col(kMeasurementColumn)), measurement);
  return row;
}

void CMonteCarloStatisticsView::NewMeasurement() {
  // Nothing is added to a read-only grid or before the grid has its parameters.
  if (!GetParam() || IsReadOnly()) return;
  const std::optional<MeasurementChoice> choice = AskMeasurement(this, CString(), CString());
  // A cancelled prompt or a name that RefusesListedName turns down adds no row.
  if (!choice || RefusesListedName(choice->profile, choice->expression)) return;
  BulkChange change(*this, true);
  const ROWCOL row = AppendMeasurement(choice->profile, choice->expression);
  // The whole data area becomes editable and the computed columns read-only again, so the new row
  // behaves like the others.
  StyleDataRows();
  // The new row is evaluated at once, without the wait dialog.
  Evaluate(row, false);
}

void CMonteCarloStatisticsView::ImportMeasurements() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || IsReadOnly()) return;
  const std::vector<MeasurementChoice> picked = AskMeasurementsToImport(this, manager->GetSimulationProfiles());
  // An empty pick changes nothing; the document is marked modified only after this point.
  if (picked.empty()) return;
  corvant::app::WaitCursor wait(*this);
  BulkChange change(*this, true);
  SetModified(TRUE);
  for (const MeasurementChoice& choice : picked) {
    // A pair already in the grid is skipped. Each appended row is found by later iterations, so a
    // pair picked twice is added only once.
    if (FindRow(choice.profile, choice.expression)) continue;
    // Rows are appended and evaluated one after another, each without the wait dialog.
    Evaluate(AppendMeasurement(choice.profile, choice.expression), false);
  }
  StyleDataRows();
}

BOOL CMonteCarloStatisticsView::OnInstructionsRowClick(ROWCOL, ROWCOL) {
  // A click on the instructions row opens the import, and TRUE reports the click as handled.
  ImportMeasurements();
  return TRUE;
}

bool CMonteCarloStatisticsView::BrowseMeasurement(ROWCOL nRow) {
  const CString profile = GetValueRowCol(nRow, Col(kProfileColumn));
  // The current profile and measurement seed the prompt.
  const CString measurement = GetValueRowCol(nRow, Col(kMeasurementColumn));
  const std::optional<MeasurementChoice> choice = AskMeasurement(this, profile, measurement);
  if (!choice || RefusesListedName(choice->profile, choice->expression, nRow)) return false;
  // The old full name is taken before the cells change, because ResetRowResults finds the old
  // record by it.
  const CString previous = GetRowFullName(nRow);
  {
    BulkChange change(*this, true);
    SetValueRange(CGXRange(nRow, Col(kProfileColumn)), choice->profile);
    SetValueRange(CGXRange(nRow, Col(kMeasurementColumn)), choice->expression);
  }
  // Picking the same name again keeps the row's results.
  if (!SameName(previous, GetRowFullName(nRow))) ResetRowResults(nRow, previous);
  return true;
}

// ---- Editing ------------------------------------------------------------------------------

BOOL CMonteCarloStatisticsView::OnStartEditing(ROWCOL nRow, ROWCOL nCol) {
  if (!CMonteCarloGridView::OnStartEditing(nRow, nCol)) return FALSE;
  // The text and the row's name at the start of the edit let OnEndEditing tell a real change from
  // none, and let it find the record under its old name.
  m_strEditStartText = GetValueRowCol(nRow, nCol);
  m_strEditStartName = GetRowFullName(nRow);
  return TRUE;
}

void CMonteCarloStatisticsView::ResetRowResults(ROWCOL nRow, const CString& previousName) {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  // The record is found by the name the row had before, since the grid already shows the new one.
  const int index = manager->FindMonteCarloSpec(previousName);
  if (index >= 0) {
    CQXMonteCarloData& record = manager->GetMonteCarloData()[static_cast<std::size_t>(index)];
    // The record becomes a blank one that takes only the row's On/Off, profile and measurement
    // (keepStatistics is true). Its results and limits are dropped.
    record = CQXMonteCarloData();
    ReadRowIntoRecord(nRow, record, true);
  }
  BulkChange change(*this, true);
  // Empties every cell from the lower limit to the median. This relies on those column ids being
  // consecutive.
  for (int id = kCursorMinColumn; id <= kMedianColumn; ++id) SetValueRange(CGXRange(nRow, Col(id)), "");
  // Without results the limits have nothing to bound, so they become read-only, as FillGrid does.
  MakeReadOnly(CGXRange(nRow, Col(kCursorMinColumn)), TRUE, FALSE);
  MakeReadOnly(CGXRange(nRow, Col(kCursorMaxColumn)), TRUE, FALSE);
}

BOOL CMonteCarloStatisticsView::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  // The edited measurement and the base checks come first; a cell they refuse is refused here too.
  if (!AcceptEditedMeasurement(*this, nCol, Col(kMeasurementColumn)) ||
      !CMonteCarloGridView::OnValidateCell(nRow, nCol)) {
    return FALSE;
  }
  const bool minimum = nCol == Col(kCursorMinColumn);
  // Only the two limit columns get the ordering check below.
  if (!minimum && nCol != Col(kCursorMaxColumn)) return TRUE;
  CGXControl* control = GetCurrentCellControl();
  CString typed;
  // Without a control or its text there is nothing to compare.
  if (!control || !control->GetCurrentText(typed)) return TRUE;
  // The limit on the other side of the pair.
  const ROWCOL other = Col(minimum ? kCursorMaxColumn : kCursorMinColumn);
  double typedValue = 0;
  double otherValue = 0;
  // A text that is no number is the cell's to refuse, and a limit left
  // empty bounds nothing yet.
  if (ReadNumberCellText(typed, true, &typedValue) != NumberCellText::Number ||
      ReadNumberCellText(GetValueRowCol(nRow, other), true, &otherValue) != NumberCellText::Number) {
    return TRUE;
  }
  // For example, Min typed as 5 with Max 3 gives lo 5 and hi 3 and is refused, while Min 2 with
  // Max 3 passes. Equal limits are refused too, since lo is not below hi.
  const double lo = minimum ? typedValue : otherValue;
  const double hi = minimum ? otherValue : typedValue;
  if (lo < hi) return TRUE;
  // Limits that hold no range would not stay: the graph keeps its own
  // cursors for them, and the typed one would be gone without a word.
  typed.Trim();
  // The other limit is quoted as the grid displays it, and the typed one trimmed, so the message
  // matches what the user sees.
  const CString otherText = GetCellDisplayText(nRow, other);
  const CString& loText = minimum ? typed : otherText;
  const CString& hiText = minimum ? otherText : typed;
  // The header row's titles name the two limit columns in the message.
  AfxMessageBox(CString(FormatString("%s (%s) must lie below %s (%s).",
                                     GetValueRowCol(GetHeaderRows(), Col(kCursorMinColumn)).GetString(),
                                     loText.GetString(),
                                     GetValueRowCol(GetHeaderRows(), Col(kCursorMaxColumn)).GetString(),
                                     hiText.GetString())),
                MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

BOOL CMonteCarloStatisticsView::OnEndEditing(ROWCOL nRow, ROWCOL nCol) {
  CGXControl* control = GetCurrentCellControl();
  // A change counts only when the control was modified and the text differs from the one at the
  // start. Inside an end-edit already in progress it never counts.
  const bool changed =
      control && control->GetModify() && GetValueRowCol(nRow, nCol) != m_strEditStartText && !m_bEndingEdit;
  if (changed && nRow >= 1 && nRow <= static_cast<ROWCOL>(m_nDataRowCount)) {
    // The flag blocks reentry while Recalculate and SaveGridData run. It also makes SaveGridData
    // skip the base class's save during this step.
    m_bEndingEdit = true;
    if (nCol == Col(kCursorMinColumn) || nCol == Col(kCursorMaxColumn)) {
      // The record is found by the row's current name, and both limits are taken from the cells
      // even when only one was edited.
      if (CQXMonteCarloData* record = RecordOfRow(nRow)) {
        record->SetMin(GetValueRowCol(nRow, Col(kCursorMinColumn)).GetString());
        record->SetMax(GetValueRowCol(nRow, Col(kCursorMaxColumn)).GetString());
        // Other views learn of the new limits before the statistics are recalculated.
        UpdateAllViews(this, HintLimitsEdited);
        Recalculate(false);
      }
    } else if (nCol == Col(kProfileColumn) || nCol == Col(kMeasurementColumn)) {
      // A new profile or measurement clears the results of the record found under the name the row
      // had when the edit began.
      ResetRowResults(nRow, m_strEditStartName);
    }
    m_bEndingEdit = false;
  }
  return CMonteCarloGridView::OnEndEditing(nRow, nCol);
}

BOOL CMonteCarloStatisticsView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) {
  // The base class handles the click first, so the On/Off cell already holds its new value when it
  // is read here.
  const BOOL result = CMonteCarloGridView::OnClickedButtonRowCol(nRow, nCol);
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return result;
  if (nCol == Col(kOnOffColumn)) {
    // Only switching a measurement on evaluates it, and this one runs with the wait dialog;
    // switching it off evaluates nothing.
    if (GetValueRowCol(nRow, nCol) == "1") Evaluate(nRow, true);
  } else if (nCol == Col(kMeasurementColumn) && !IsReadOnly()) {
    // Browsing is offered only while the grid can be edited.
    BrowseMeasurement(nRow);
  }
  return result;
}

// ---- Deleting and keys ----------------------------------------------------

BOOL CMonteCarloStatisticsView::IsRequiredCell(ROWCOL nRow, ROWCOL nCol) {
  // Profile and measurement are always required; any other column except the limits never is.
  if (nCol == Col(kProfileColumn) || nCol == Col(kMeasurementColumn)) return TRUE;
  if (nCol != Col(kCursorMinColumn) && nCol != Col(kCursorMaxColumn)) return FALSE;
  // Limits bound run values: a row without them (one just pasted or sent)
  // has nothing to count a yield between yet.
  CQXMonteCarloData* record = RecordOfRow(nRow);
  return record && !record->GetResults().empty();
}

void CMonteCarloStatisticsView::AfterRowsDeleted(int rowsBefore) {
  // Only a drop in the row count re-saves the records and moves the selection to the current
  // measurement.
  if (m_nDataRowCount >= rowsBefore) return;
  SaveGridData();
  SelectCurrentRow();
}

void CMonteCarloStatisticsView::OnEditClearRows() {
  // The count before the clear is what tells AfterRowsDeleted whether rows went away.
  const int before = m_nDataRowCount;
  OnEditClear();
  AfterRowsDeleted(before);
}

BOOL CMonteCarloStatisticsView::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int before = m_nDataRowCount;
  const BOOL handled = CMonteCarloGridView::OnGridKeyDown(nChar, nRepCnt, nFlags);
  // The Delete key may remove rows through the base class, so the count is compared afterwards.
  if (nChar == VK_DELETE) AfterRowsDeleted(before);
  return handled;
}


// ---- The simulator ---------------------------------------------------------------------------

bool CMonteCarloStatisticsView::CanTroubleshoot() {
  CCorvantManager* manager = Manager();
  // Nothing can be opened in the simulator while a run is going or paused.
  if (!manager || !GetParam() || manager->IsRunning() || manager->IsPaused()) return false;
  const CGXRangeList* ranges = GetParam()->GetRangeList();
  // Exactly one selected range is needed. Its top row decides, so a selection of rows 2 to 4 opens
  // row 2, and a top in the header opens nothing.
  if (ranges->GetCount() != 1) return false;
  const ROWCOL first = ranges->GetAt(0).top;
  return first >= 1 && first <= static_cast<ROWCOL>(m_nDataRowCount);
}

void CMonteCarloStatisticsView::Troubleshoot() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || GetParam()->GetRangeList()->GetCount() != 1) return;
  // Uses the top row of the single selected range, as CanTroubleshoot tests.
  const ROWCOL row = GetParam()->GetRangeList()->GetAt(0).top;
  manager->TroubleshootInSimulator(GetValueRowCol(row, Col(kProfileColumn)),
                                   GetValueRowCol(row, Col(kMeasurementColumn)), AnalysisMonteCarlo);
}

// ---- Rows from other analyses ------------------------------------------------------------------

void CMonteCarloStatisticsView::RemoveDuplicateClipboardRows(CDWordArray& aRows) {
  // A copied row is dropped only when both its names are non-empty and the pair is already listed.
  // Rows with an empty name stay.
  DropListedCopiedRows(aRows, kProfileColumn, kMeasurementColumn, [&](const CString& profile, const CString& measurement) {
    return !profile.IsEmpty() && !measurement.IsEmpty() && FindRow(profile, measurement);
  });
}

bool CMonteCarloStatisticsView::PasteClipboardData(const CDWordArray& aRows) {
  // A paste refused by the base class sets nothing.
  if (!CMonteCarloGridView::PasteClipboardData(aRows)) return false;
  BulkChange change(*this, true);
  for (INT_PTR i = 0; i < aRows.GetSize(); ++i) {
    // Each pasted row is switched on.
    SetValueRange(CGXRange(static_cast<ROWCOL>(aRows[i]), Col(kOnOffColumn)), "1");
  }
  return true;
}
