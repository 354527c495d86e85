// How measurements come into the sensitivity specifications view and change
// there: the new-measurement dialog, the import of stored measurements, the
// instructions row, in-place edits and the browse button, rows pasted from
// other analyses' grids; and the troubleshoot command and context menu.

#include "app/document/CorvantDoc.h"
#include "app/run/WaitCursor.h"
#include "core/grid/QXClipboardData.h"
#include "core/output/ZWStdOut.h"
#include "foundation/types/ZWString.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/MeasurementCheck.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "platform/grid/GXControl.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "sensitivity/SensitivityParametersView.h"
#include "sensitivity/SensitivitySpecificationsView.h"

namespace {

constexpr UINT kSpecContextMenus = 260;
constexpr int kSpecContextPopup = 4;
// "Already listed, not imported again: %s %s"
constexpr UINT kNotImportedAgainId = 3942;
// "No measurement was imported: none of the chosen entries holds one."
constexpr UINT kNothingImportedId = 3943;

}  // namespace

// Adds one row to the grid, ticks its On/Off box with "1" and writes the two names into it. Each
// write is skipped when Col gives 0 because the column is absent. Callers wrap this in a
// BulkChange and restyle the rows afterwards.
void CSensitivitySpecificationsView::AppendMeasurement(const CString& profile, const CString& measurement) {
  const auto row = static_cast<ROWCOL>(AddRows(1));
  if (const ROWCOL col = Col(kOnOffColumn)) SetValueRange(CGXRange(row, col), "1");
  if (const ROWCOL col = Col(kProfileColumn)) SetValueRange(CGXRange(row, col), profile);
  if (const ROWCOL col = Col(kMeasurementColumn)) SetValueRange(CGXRange(row, col), measurement);
}

// Does nothing without a grid or while the grid is read-only. The dialog opens with an empty
// profile and expression. A pair that RefusesListedName turns down adds no row and leaves the view
// unmodified.
void CSensitivitySpecificationsView::OnNewMeasurement() {
  if (!GetParam() || IsReadOnly()) return;
  CNewMeasurementDlg dialog(this, CString(), CString(), 0);
  if (dialog.DoModal() != IDOK) return;
  const CString profile = dialog.GetSelectedProfileName();
  const CString measurement = dialog.GetExpression();
  if (RefusesListedName(profile, measurement)) return;
  {
    BulkChange change(*this, true);
    AppendMeasurement(profile, measurement);
    // Makes every data row editable again, then locks the value columns once more, so the new row
    // gets the same read-only Original, Min and Max cells as the rest.
    RestyleDataRows();
  }
  // Comes after the BulkChange scope has closed, so the view is marked modified only once the row
  // is fully written.
  SetModified(TRUE);
}

void CSensitivitySpecificationsView::OnImportMeasurements() {
  CCorvantManager* manager = Manager();
  // A run makes the grid read-only: nothing comes in then, whichever menu asks.
  if (!manager || !GetParam() || IsReadOnly()) return;
  CImportMeasurementDlg dialog(manager->GetSimulationProfiles(), nullptr);
  if (dialog.DoModal() != IDOK) return;
  // An import of zero entries only prints a note. It adds no rows and does not mark the view
  // modified.
  if (dialog.GetMeasurementCount() == 0) {
    if (g_pStdOut) g_pStdOut->PrintResource(OutputNote, kNothingImportedId);
    return;
  }
  corvant::app::WaitCursor wait(*this);
  {
    BulkChange change(*this, true);
    CString profile;
    CString measurement;
    // Runs until GetMeasurement returns false. A pair that FindNamedRow already finds in the grid
    // is reported with both names and skipped. Every other pair is appended.
    for (int i = 0; dialog.GetMeasurement(i, profile, measurement); ++i) {
      if (FindNamedRow(profile, measurement)) {
        if (g_pStdOut) g_pStdOut->PrintResource(OutputNote, kNotImportedAgainId, profile, measurement);
        continue;
      }
      AppendMeasurement(profile, measurement);
    }
    RestyleDataRows();
  }
  SetModified(TRUE);
}

// Returns TRUE while read-only, so the click counts as handled yet imports nothing. Without a
// manager it returns FALSE. The parameters pane is cleared before the import dialog opens.
BOOL CSensitivitySpecificationsView::OnInstructionsRowClick(ROWCOL, ROWCOL) {
  if (IsReadOnly()) return TRUE;
  if (!Manager()) return FALSE;
  if (CSensitivityParametersView* parameters = ParametersView()) parameters->SetSelection({});
  OnImportMeasurements();
  return TRUE;
}

// ---- In-place edits --------------------------------------------------------------------------

BOOL CSensitivitySpecificationsView::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  // Only an edit in the measurement column is checked with CheckMeasurementText. A refused text
  // returns FALSE before the base class validates the cell.
  if (!AcceptEditedMeasurement(*this, nCol, Col(kMeasurementColumn), CheckMeasurementText)) return FALSE;
  return CQXGridView::OnValidateCell(nRow, nCol);
}

BOOL CSensitivitySpecificationsView::IsRequiredCell(ROWCOL, ROWCOL nCol) {
  return nCol == Col(kProfileColumn) || nCol == Col(kMeasurementColumn);
}

// Takes the first manager record whose profile and name match, ignoring case, and copies its
// nominal, max and min texts into the row. With no match, those three cells are emptied. For
// example, a row edited to "A"/"gain" shows the values of a record "a"/"GAIN".
void CSensitivitySpecificationsView::ShowMeasurement(ROWCOL nRow, const CString& profile, const CString& measurement) {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  {
    // The values the server last gave this specification, if it knows it.
    BulkChange change(*this, true);
    CString nominal;
    CString maximum;
    CString minimum;
    for (CQXSensitivitySpecs& record : manager->GetSensitivitySpecs()) {
      if (record.GetProfileName().CompareNoCase(profile) != 0 || record.GetName().CompareNoCase(measurement) != 0)
        continue;
      nominal = record.GetNominalText();
      maximum = record.GetMaxText();
      minimum = record.GetMinText();
      break;
    }
    if (const ROWCOL col = Col(kOriginalColumn)) SetValueRange(CGXRange(nRow, col), nominal);
    if (const ROWCOL col = Col(kMaxColumn)) SetValueRange(CGXRange(nRow, col), maximum);
    if (const ROWCOL col = Col(kMinColumn)) SetValueRange(CGXRange(nRow, col), minimum);
    // The writes above go to read-only columns, so this locks the row's value cells again.
    MakeReadOnlyColumns(nRow, nRow, TRUE);
  }
  // The parameters pane follows this row only when it is the single selected row. Any other
  // selection leaves the pane as it was.
  const std::vector<ROWCOL> rows = GetSelectedRowList(FALSE, TRUE);
  CSensitivityParametersView* parameters = ParametersView();
  if (parameters && rows.size() == 1 && rows[0] == nRow)
    parameters->SetSelection(SensitivityRowSelectionInfo(profile, measurement));
}

void CSensitivitySpecificationsView::OnModifyCell(ROWCOL nRow, ROWCOL nCol) {
  // Works from the editor's current text, not the stored cell. For example, retyping "gain" as
  // "Gain" leaves the row as it is, because the compare ignores case. The name that was not edited
  // is read from the stored cell.
  const bool profileEdit = nCol == Col(kProfileColumn);
  const bool measurementEdit = nCol == Col(kMeasurementColumn);
  CGXControl* control = GetControl(nRow, nCol);
  if ((profileEdit || measurementEdit) && control) {
    CString value;
    control->GetCurrentText(value);
    const CString old = GetValueRowCol(nRow, nCol);
    if (old.CompareNoCase(value) != 0) {
      ShowMeasurement(nRow, profileEdit ? value : TextOf(nRow, kProfileColumn),
                      measurementEdit ? value : TextOf(nRow, kMeasurementColumn));
    }
  }
  CQXGridView::OnModifyCell(nRow, nCol);
}

void CSensitivitySpecificationsView::OnCanceledEditing(ROWCOL nRow, ROWCOL nCol) {
  // The base class cancels the edit first, so TextOf reads the stored names again when the row is
  // shown.
  CQXGridView::OnCanceledEditing(nRow, nCol);
  // The row shows again the values of the measurement it keeps.
  if (nCol == Col(kProfileColumn) || nCol == Col(kMeasurementColumn))
    ShowMeasurement(nRow, TextOf(nRow, kProfileColumn), TextOf(nRow, kMeasurementColumn));
}

BOOL CSensitivitySpecificationsView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) {
  // The base class handles the button first, and its result is returned on every path, including a
  // cancelled dialog or a refused name.
  const BOOL handled = CQXGridView::OnClickedButtonRowCol(nRow, nCol);
  if (IsReadOnly() || nCol != Col(kMeasurementColumn)) return handled;
  // The dialog opens with this row's profile and measurement, so the user edits the existing pair
  // rather than starting from empty.
  CNewMeasurementDlg dialog(this, TextOf(nRow, kProfileColumn), TextOf(nRow, kMeasurementColumn), 0);
  if (dialog.DoModal() != IDOK) return handled;
  const CString profile = dialog.GetSelectedProfileName();
  const CString measurement = dialog.GetExpression();
  if (RefusesListedName(profile, measurement, nRow)) return handled;
  // The dialog's texts replace what the cell's editor holds.
  TransferCurrentCell(FALSE);
  BulkChange change(*this);
  if (const ROWCOL col = Col(kProfileColumn)) SetValueRange(CGXRange(nRow, col), profile);
  if (const ROWCOL col = Col(kMeasurementColumn)) SetValueRange(CGXRange(nRow, col), measurement);
  return handled;
}

// ---- Rows from other grids ---------------------------------------------------------------------

bool CSensitivitySpecificationsView::PasteClipboardData(const CDWordArray& aRows) {
  // When the base paste fails, nothing is ticked. Otherwise every pasted row gets its On/Off box
  // set to "1".
  if (!CQXGridView::PasteClipboardData(aRows)) return false;
  if (const ROWCOL col = Col(kOnOffColumn); col != 0 && GetParam()) {
    BulkChange change(*this);
    for (INT_PTR i = 0; i < aRows.GetSize(); ++i) SetValueRange(CGXRange(aRows[i], col), "1");
  }
  return true;
}

void CSensitivitySpecificationsView::RemoveDuplicateClipboardRows(CDWordArray& aRows) {
  // Copied rows whose profile and measurement already have a row here are dropped before the
  // paste.
  DropListedCopiedRows(aRows, kProfileColumn, kMeasurementColumn, [&](const CString& profile, const CString& measurement) {
    return FindNamedRow(profile, measurement) != 0;
  });
}

// ---- Troubleshooting and the context menu ---------------------------------------------------------

void CSensitivitySpecificationsView::OnTroubleshoot() {
  CCorvantManager* manager = Manager();
  // Acts only on exactly one selected row. Its names go to the simulator with the sensitivity
  // analysis as context.
  const std::vector<ROWCOL> rows = GetParam() ? GetSelectedRowList(FALSE, TRUE) : std::vector<ROWCOL>();
  if (!manager || rows.size() != 1) return;
  manager->TroubleshootInSimulator(TextOf(rows[0], kProfileColumn), TextOf(rows[0], kMeasurementColumn),
                                   AnalysisSensitivity);
}

void CSensitivitySpecificationsView::OnUpdateTroubleshoot(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  const std::vector<ROWCOL> rows = GetParam() ? GetSelectedRowList(FALSE, TRUE) : std::vector<ROWCOL>();
  // Enabled only while no run is going or paused and exactly one data row is selected. For
  // example, with 5 data rows, selecting row 6 leaves the command disabled.
  pCmdUI->Enable(manager && !manager->IsRunning() && !manager->IsPaused() && rows.size() == 1 &&
                 rows[0] > GetHeaderRows() && rows[0] <= static_cast<ROWCOL>(m_nDataRowCount));
}

BOOL CSensitivitySpecificationsView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  CMenu menu;
  // Shows popup 4 of menu 260. If the menu fails to load, there is no popup, yet the click still
  // returns TRUE and counts as handled.
  CMenu* popup = menu.LoadMenu(kSpecContextMenus) ? menu.GetSubMenu(kSpecContextPopup) : nullptr;
  if (popup) ShowContextMenu(popup, pt.x, pt.y, 2);
  return TRUE;
}
