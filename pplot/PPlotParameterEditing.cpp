// What the user does to the parameter grid's rows: import parameters from
// the design, edit a sweep, switch a row, delete, paste and undo, and send
// parameters to the optimizer.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/document/CorvantDoc.h"
#include "app/document/OptimizerParametersReceiver.h"
#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/Menu.h"
#include "pplot/PPlotParamSelectDlg.h"
#include "pplot/PPlotParameterView.h"
#include "pplot/PPlotShared.h"
#include "pplot/SweepValuesDlg.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/sweep/SweepLevels.h"

using namespace corvant::pplot;

namespace {

constexpr int kSwitchOnPastLimitMessage = 2037;
constexpr int kImportAtLimitMessage = 2038;
constexpr int kNoProfileMessage = 2006;
constexpr int kBadKindMessage = 2043;
constexpr int kChangePastLimitMessage = 2082;
constexpr UINT kEmptyPropertyMapText = 40045;
// The selection dialog's mode as this view opens it.
constexpr int kSelectMode = 4;
constexpr UINT kPopupMenu = 260;
constexpr int kParametersPopup = 10;
constexpr UINT kPopupOnly = 3;

}  // namespace

// Clears computed plot values if asked, saves the grid into the plot data, then tells the other
// views with the hint. Saving comes first so those views read the saved rows. Without a manager
// nothing happens.
void CPPlotParameterView::AfterChange(int hint, bool clearValues) {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  if (clearValues) manager->GetPPlotData().ClearValues();
  SaveGridData();
  UpdateAllViews(this, hint);
}

// ---- Pasted rows ----------------------------------------------------------------------

void CPPlotParameterView::RemoveDuplicateClipboardRows(CDWordArray& aRows) {
  // A pasted pair counts as listed when FindRow finds a grid row with the same component and
  // parameter.
  const auto listed = [&](const CString& component, const CString& parameter) {
    return FindRow(component, parameter) >= 0;
  };
  DropListedCopiedRows(aRows, kComponentColumn, kParameterColumn, listed);
}

void CPPlotParameterView::AfterRowsPasted(ROWCOL, ROWCOL) {
  // The runs are counted again with the pasted sweeps, and said.
  CountSweepsFromGrid(kDiscreteSweep);
  // Computed values are cleared because the pasted sweeps change the runs.
  AfterChange(HintParametersChanged, true);
}

// ---- Import ---------------------------------------------------------------------------

BOOL CPPlotParameterView::OnInstructionsRowClick(ROWCOL, ROWCOL) {
  CCorvantManager* manager = Manager();
  if (!manager) return FALSE;
  // The limit is read fresh before the comparison, so it reflects the settings page's current
  // value.
  RefreshLimit();
  // During a historical run the click is reported unhandled.
  if (manager->IsHistoricalRun(-1)) return FALSE;
  // An import is offered only while the run count is below the limit; at or above it, the message
  // names the limit.
  if (m_nRunCount < m_nSweepLimit) {
    ImportFromPropertyMap();
  } else {
    ShowMessage(kImportAtLimitMessage, m_nSweepLimit);
  }
  return TRUE;
}

void CPPlotParameterView::ImportFromPropertyMap() {
  CCorvantManager* manager = Manager();
  if (!manager || !manager->IsIdle() || !GetDocument() || !GetParam()) return;
  RefreshLimit();
  // The map is loaded anew on each import, replacing the copy loaded in OnInitialUpdate.
  m_propertyMap = manager->LoadPropertyMap();
  // Rows switched off stay in the grid but make no runs.
  std::vector<std::pair<CString, CString>> switchedOff;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    const CString component = GetValueRowCol(row, Col(kComponentColumn));
    const CString parameter = GetValueRowCol(row, Col(kParameterColumn));
    const bool on = GetValueRowCol(row, Col(kOnOffColumn)) == "1";
    // Each parameter already in the grid marks its map entry selected with the row's kind and
    // values, so the dialog opens with them filled in. The first case-insensitive match takes the
    // row.
    for (CQXPropertyMap& entry : m_propertyMap) {
      if (entry.GetRefDes().CompareNoCase(component) != 0 || entry.GetParamName().CompareNoCase(parameter) != 0) {
        continue;
      }
      entry.SetSelected(1);
      entry.SetSweepTypeText(GetValueRowCol(row, Col(kKindColumn)).GetString());
      entry.SetSweepValuesText(GetValueRowCol(row, Col(kValuesColumn)).GetString());
      if (!on) switchedOff.emplace_back(component, parameter);
      break;
    }
  }
  if (m_propertyMap.empty()) {
    AfxMessageBox(CZWString(kEmptyPropertyMapText));
    return;
  }
  CPPlotParamSelectDlg dialog(&m_propertyMap, kSelectMode, this);
  // Cancel, or OK with no row holding sweep values, ends the import without touching the grid.
  if (dialog.DoModal() != IDOK || dialog.GetTakenCount() <= 0) return;

  corvant::app::WaitCursor wait(*this);
  std::vector<CQXPPlotParameterData> records;
  // Runs start at 1 and are multiplied by the point count of each selected parameter that is
  // switched on. For example, 3 and 4 points make 12, while a switched-off row with 10 points adds
  // nothing.
  std::uint64_t runs = 1;
  for (const CQXPropertyMap& entry : m_propertyMap) {
    if (!entry.GetSelected() || entry.GetSweepValuesText().IsEmpty()) continue;
    CQXPPlotParameterData record;
    record.SetRefDes(entry.GetRefDes().GetString());
    record.SetParamName(entry.GetParamName().GetString());
    record.SetSweepTypeFromName(entry.GetSweepTypeText());
    record.ParseSweepDescription(entry.GetSweepValuesText());
    CString countText;
    const auto points = static_cast<std::size_t>(
        CountSweepPoints(entry.GetSweepValuesText(), record.GetSweepType(), countText));
    const bool off = std::any_of(switchedOff.begin(), switchedOff.end(), [&](const auto& row) {
      return row.first.CompareNoCase(entry.GetRefDes()) == 0 && row.second.CompareNoCase(entry.GetParamName()) == 0;
    });
    if (!off) runs = MultiplyRuns(runs, points);
    records.push_back(record);
  }
  // Over the limit nothing is merged, though m_propertyMap keeps the choices made in the dialog.
  if (runs > static_cast<std::uint64_t>(m_nSweepLimit)) {
    ShowMessage(kChangePastLimitMessage, m_nSweepLimit);
    return;
  }
  bool changed = false;
  MergeParameters(records, changed);
  // The count is printed and stored in m_nRunCount; rows with an unknown kind name count as
  // discrete.
  CountSweepsFromGrid(kDiscreteSweep);
  if (changed) {
    AfterChange(HintParametersChanged, true);
  } else {
    // With no sweep changed the rows are still saved, but no hint goes out and computed values are
    // kept.
    SaveGridData();
  }
}

bool CPPlotParameterView::MergeParameters(const std::vector<CQXPPlotParameterData>& records, bool& changed) {
  CCorvantManager* manager = Manager();
  changed = false;
  // Returns false and leaves the grid alone when there are no records, no manager or no grid
  // parameters, or during a historical run; changed stays false in each case.
  if (records.empty() || !manager || manager->IsHistoricalRun(-1) || !GetParam()) return false;
  BulkChange change(*this, true);
  SetModified(TRUE);
  for (const CQXPPlotParameterData& record : records) {
    // A parameter already in the grid is updated in place; only a new one gets a row.
    int row = FindRow(record.GetRefDes(), record.GetParamName());
    if (row < 0) {
      row = AddRows(1);
      InitRowStyles(row, row);
      // Only a new row takes its On/Off state from the record; an existing row keeps the user's
      // switch.
      SetValueRange(CGXRange(static_cast<ROWCOL>(row), Col(kOnOffColumn)), record.GetState() ? "1" : "0");
    }
    const ROWCOL r = static_cast<ROWCOL>(row);
    // The level name comes from the zero-based row index, so row 1 gets the first level's name,
    // and an existing row has its level rewritten the same way.
    const CString level = SweepLevelName(row - 1).c_str();
    // The choice list is built for the larger of this row number and the data row count, and it is
    // applied to rows 1 through this row.
    m_strLevelChoices = SweepLevelChoices(std::max(row, m_nDataRowCount));
    ApplyLevelChoices(r);
    const CString kind = record.GetSweepTypeName();
    const CString text = record.GetSweepDescription();
    // A kind or values text that differs from the row's, case aside, marks the merge as a change.
    if (GetValueRowCol(r, Col(kKindColumn)).CompareNoCase(kind) != 0 ||
        GetValueRowCol(r, Col(kValuesColumn)).CompareNoCase(text) != 0) {
      changed = true;
    }
    CString countText;
    CountSweepPoints(text, record.GetSweepType(), countText);
    // The row is made editable for writing, and the text columns are made read-only again
    // afterwards. The level column stays a drop-down the user can change.
    MakeEditable(CGXRange(r, 1, r, static_cast<ROWCOL>(m_nColCount)), TRUE);
    SetValueRange(CGXRange(r, Col(kComponentColumn)), record.GetRefDes());
    SetValueRange(CGXRange(r, Col(kParameterColumn)), record.GetParamName());
    SetValueRange(CGXRange(r, Col(kLevelColumn)), level);
    SetValueRange(CGXRange(r, Col(kKindColumn)), kind);
    SetValueRange(CGXRange(r, Col(kValuesColumn)), text);
    SetValueRange(CGXRange(r, Col(kStepsColumn)), countText);
    for (int id : {kComponentColumn, kParameterColumn, kKindColumn, kValuesColumn, kStepsColumn}) {
      MakeReadOnly(CGXRange(r, Col(id)), TRUE, FALSE);
    }
  }
  return true;
}

// ---- Editing a sweep ------------------------------------------------------------------

void CPPlotParameterView::EditSweepValues() {
  RefreshLimit();
  CCorvantManager* manager = Manager();
  if (!manager) {
    ShowMessage(kNoProfileMessage);
    return;
  }
  // Works only on a data row picked by a click or a cell move (m_nCurrentRow), and only once the
  // grid has its parameters.
  if (m_nCurrentRow < 1 || m_nCurrentRow > m_nDataRowCount || !GetParam()) return;
  const ROWCOL row = static_cast<ROWCOL>(m_nCurrentRow);
  const CString oldText = GetValueRowCol(row, Col(kValuesColumn));
  CSweepValuesDlg dialog(this);
  // A kind name that can't be mapped opens the dialog as discrete.
  dialog.SetKind(SweepKindOfName(GetValueRowCol(row, Col(kKindColumn)), kDiscreteSweep));
  dialog.SetSweepText(oldText);
  for (const CQXPropertyMap& entry : m_propertyMap) {
    if (entry.GetRefDes().CompareNoCase(GetValueRowCol(row, Col(kComponentColumn))) == 0 &&
        entry.GetParamName().CompareNoCase(GetValueRowCol(row, Col(kParameterColumn))) == 0) {
      // The part kind comes from the property-map entry of the row's component and parameter. If
      // several entries match, the last one wins; if none match, no part kind is set.
      dialog.SetPartKind(entry.GetKind());
    }
  }
  // Read before the dialog runs. atol gives 0 for an empty or non-numeric steps cell, which skips
  // the limit check below.
  const long oldCount = atol(GetValueRowCol(row, Col(kStepsColumn)));
  if (dialog.DoModal() != IDOK) return;
  const int kind = dialog.GetKind();
  if (!IsSweepKind(kind)) {
    ShowMessage(kBadKindMessage);
    return;
  }
  CString countText = GetValueRowCol(row, Col(kStepsColumn));
  // The new total swaps this row's old point count for the new one. With 12 runs, 3 old points and
  // 5 new, the estimate is 5 * 12 / 3 = 20; with a limit of 16 that is refused and the grid is
  // left unchanged.
  if (oldCount != 0 && m_nRunCount != 0) {
    const int newCount = CountSweepPoints(dialog.GetSweepText(), kind, countText);
    const std::uint64_t runs = MultiplyRuns(static_cast<std::uint64_t>(newCount), static_cast<std::size_t>(m_nRunCount)) /
                               static_cast<std::uint64_t>(oldCount);
    if (runs > static_cast<std::uint64_t>(m_nSweepLimit)) {
      ShowMessage(kChangePastLimitMessage, m_nSweepLimit);
      return;
    }
  } else {
    // Without a prior point count or run count no limit check is made; only the steps text is
    // worked out.
    CountSweepPoints(dialog.GetSweepText(), kind, countText);
  }
  {
    // The writes are scoped so that the bulk change ends before the recount reads the grid.
    BulkChange change(*this, true);
    SetModified(TRUE);
    SetValueRange(CGXRange(row, Col(kKindColumn)), SweepKindName(kind));
    SetValueRange(CGXRange(row, Col(kValuesColumn)), dialog.GetSweepText());
    SetValueRange(CGXRange(row, Col(kStepsColumn)), countText);
    // The status is okay unless the sweep text is empty, in which case SetRowStatus adds the
    // no-values text.
    SetRowStatus(row, CZWString(corvant::model::IDS_QX_OKAY), !dialog.GetSweepText().IsEmpty());
  }
  // The edited kind becomes the default for rows whose kind name can't be read.
  CountSweepsFromGrid(kind);
  // Only a non-empty text that differs from the old one, case aside, clears values and tells the
  // other views; a cleared or unchanged sweep is just saved.
  if (!dialog.GetSweepText().IsEmpty() && dialog.GetSweepText().CompareNoCase(oldText) != 0) {
    AfterChange(HintParametersChanged, true);
  } else {
    SaveGridData();
  }
}

// ---- Switching, clicking, deleting --------------------------------------------------------------

BOOL CPPlotParameterView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) {
  // The base runs first and its result is returned on every path; the On/Off value read below is
  // whatever the cell holds after it.
  const BOOL result = CPPlotGridView::OnClickedButtonRowCol(nRow, nCol);
  RefreshLimit();
  // Only clicks on the On/Off box of a data row go further.
  if (!Manager() || nCol != Col(kOnOffColumn) || nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) {
    return result;
  }
  CountSweepsFromGrid(kDiscreteSweep);
  const bool on = GetValueRowCol(nRow, nCol) == "1";
  // Only switching a row on can push the count past the limit; switching off needs no check.
  if (on && m_nRunCount > m_nSweepLimit) {
    ShowMessage(kSwitchOnPastLimitMessage, m_nSweepLimit);
    {
      BulkChange change(*this, true);
      // The cell is reverted to off inside a bulk change, then counted again so m_nRunCount and
      // the printed count match the grid.
      SetValueRange(CGXRange(nRow, nCol), "0");
    }
    CountSweepsFromGrid(kDiscreteSweep);
    return result;
  }
  // The hint tells other views whether a parameter joined or left the sweep; computed values are
  // cleared either way.
  AfterChange(on ? HintParametersChanged : HintParametersRemoved, true);
  return result;
}

BOOL CPPlotParameterView::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  // m_nCurrentRow is the row that EditSweepValues and SendToOptimizer work on; here it is set
  // before the base sees the click.
  m_nCurrentRow = static_cast<int>(nRow);
  return CPPlotGridView::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

void CPPlotParameterView::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) {
  CPPlotGridView::OnMovedCurrentCell(nRow, nCol);
  m_nCurrentRow = static_cast<int>(nRow);
}

BOOL CPPlotParameterView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL, UINT, CPoint pt) {
  // Rows outside the data rows and rows switched off with "0" get no menu; an empty On/Off cell is
  // not treated as off here. Returning TRUE keeps the click from going further.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount) || GetValueRowCol(nRow, Col(kOnOffColumn)) == "0") {
    return TRUE;
  }
  m_nCurrentRow = static_cast<int>(nRow);
  CMenu menu;
  // A failed menu load or a missing submenu shows nothing.
  CMenu* popup = menu.LoadMenu(kPopupMenu) ? menu.GetSubMenu(kParametersPopup) : nullptr;
  if (popup) ShowContextMenu(popup, pt.x, pt.y, kPopupOnly);
  return TRUE;
}

void CPPlotParameterView::OnEditClearRows() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetDocument() || !GetParam() || !CanDeleteSelectedRows()) return;
  // Every row picked goes, one or many.
  for (ROWCOL row : SelectedDataRows(TRUE)) {
    const CString component = GetValueRowCol(row, Col(kComponentColumn));
    const CString parameter = GetValueRowCol(row, Col(kParameterColumn));
    // Each row's parameter is removed from the plot data by its full name. Its property-map entry
    // is then unselected and cleared, so the next import dialog shows it empty.
    manager->GetPPlotData().RemoveParameter(FullName(component, parameter));
    for (CQXPropertyMap& entry : m_propertyMap) {
      if (entry.GetRefDes().CompareNoCase(component) == 0 && entry.GetParamName().CompareNoCase(parameter) == 0) {
        entry.SetSelected(0);
        entry.SetSweepTypeText("");
        entry.SetSweepValuesText("");
      }
    }
  }
  // The run count comes from the data after the removals but before the grid rows go.
  m_nRunCount = CountSweepsFromData();
  manager->GetPPlotData().ClearValues();
  const int before = m_nDataRowCount;
  // OnEditClear removes the grid rows; if it removes none, no hint goes out.
  OnEditClear();
  if (m_nDataRowCount < before) {
    // The current row is clamped to the new row count, which leaves it 0 when every row went. The
    // hint passes false because values were already cleared above.
    m_nCurrentRow = std::min(m_nCurrentRow, m_nDataRowCount);
    AfterChange(HintParametersRemoved, false);
  }
}

void CPPlotParameterView::OnCellUndone(ROWCOL nRow, ROWCOL nCol, BOOL bSetEdit) {
  const int before = m_nDataRowCount;
  CPPlotGridView::OnCellUndone(nRow, nCol, bSetEdit);
  CCorvantManager* manager = Manager();
  if (!manager) return;
  // Saving after an undo must not refill the grid the undo is still changing.
  m_bClosing = true;
  // Values are cleared only when the undo added or removed rows; a single-cell undo keeps them.
  if (m_nDataRowCount != before) manager->GetPPlotData().ClearValues();
  SaveGridData();
  // Counted from the data after SaveGridData has written the undone grid into it.
  m_nRunCount = CountSweepsFromData();
  m_bClosing = false;
  // Other views hear of it only when the row count changed: fewer rows mean removed, more mean
  // changed.
  if (m_nDataRowCount != before) UpdateAllViews(this, m_nDataRowCount < before ? HintParametersRemoved : HintParametersChanged);
}

// ---- Other windows --------------------------------------------------------------------

void CPPlotParameterView::OnFindInDesign() { FindSelectedInDesign(kComponentColumn); }

void CPPlotParameterView::SendToOptimizer() {
  CDocument* document = GetDocument();
  if (!document || !GetParam()) return;
  // The selected data rows are sent, or the current row when nothing is selected; with neither,
  // nothing happens.
  std::vector<ROWCOL> rows = SelectedDataRows();
  if (rows.empty() && m_nCurrentRow >= 1 && m_nCurrentRow <= m_nDataRowCount) {
    rows.push_back(static_cast<ROWCOL>(m_nCurrentRow));
  }
  if (rows.empty()) return;
  // The first lookup passes false. If it finds no receiver, a CCorvantDoc's optimizer frame is
  // shown when hidden and the lookup is repeated with true.
  CQXOptimizerParametersReceiver* receiver = CQXOptimizerParametersReceiver::Find(document, false);
  if (!receiver) {
    if (auto* corvant = dynamic_cast<CCorvantDoc*>(document); corvant && !corvant->IsOptimizerFrameVisible()) {
      corvant->ShowOptimizerFrame(SW_SHOW);
    }
    receiver = CQXOptimizerParametersReceiver::Find(document, true);
  }
  if (!receiver) return;
  std::vector<CQXOptimizerParams> parameters;
  for (ROWCOL row : rows) {
    CQXOptimizerParams parameter;
    parameter.SetRefDes(GetValueRowCol(row, Col(kComponentColumn)).GetString());
    parameter.SetParamName(GetValueRowCol(row, Col(kParameterColumn)).GetString());
    parameters.push_back(parameter);
  }
  if (CCorvantManager* manager = Manager()) {
    // Value, max and min come from a freshly loaded property map, matched by component and
    // parameter without regard to case; a parameter with no match is sent with its names only.
    for (CQXPropertyMap& entry : manager->LoadPropertyMap()) {
      for (CQXOptimizerParams& parameter : parameters) {
        if (entry.GetRefDes().CompareNoCase(parameter.GetRefDes()) != 0 ||
            entry.GetParamName().CompareNoCase(parameter.GetParamName()) != 0) {
          continue;
        }
        parameter.SetValue(entry.GetOriginalText().GetString());
        parameter.SetMax(entry.GetMaxText().GetString());
        parameter.SetMin(entry.GetMinText().GetString());
      }
    }
  }
  receiver->AddParameters(parameters);
}
