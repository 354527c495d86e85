/*
 * Sets up what the parametric-plot grids share: column ids 0 to the column count, with the status
 * and On/Off columns fixed in width, plus the three cell controls, the header row, and the status
 * and On/Off styles of data rows. Derived grids call RegisterCellControls, InitHeaderRow and
 * FinishLayout while laying out, and StyleStatusAndOnOff when styling rows. OnSharedHint answers
 * the dump, store and settings-closed hints. Pasted rows are switched on, and the Delete key goes
 * to the derived grid's DeleteSelectedRows.
 */
#include "pplot/PPlotGridView.h"

#include "app/manager/CorvantManager.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "core/cells/ZWHotSpotEditBrowse.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GXGridParam.h"
#include "pplot/PPlotShared.h"

IMPLEMENT_DYNAMIC(CPPlotGridView, CQXGridView)

namespace {
constexpr const char* kOnOffTip = "Click to enable/disable the evaluation of this measurement";
constexpr UINT kOnOffTitle = 3710;
constexpr int kBrowseButtonWidth = 15;
constexpr int kStatusWidth = 24;
constexpr int kFixedWidthIds[] = {CPPlotGridView::kStatusColumn, CPPlotGridView::kOnOffColumn};
}  // namespace

CPPlotGridView::CPPlotGridView(const char* pszGridName, int columnCount) : CQXGridView(pszGridName) {
  m_nColCount = columnCount;
  // The trailing column takes the stretch to the grid's edge and stays out
  // of the batch output's text, so that the last figure is there like every one.
  SetExtraColumn(true);
  // For a columnCount of 8 the ids are 0 through 8, nine in all, and each id starts out as its own
  // column.
  std::vector<int> ids(static_cast<std::size_t>(columnCount + 1));
  for (int id = 0; id <= columnCount; ++id) ids[static_cast<std::size_t>(id)] = id;
  SetColumnIds(columnCount + 1, ids.data());
  SetFixedWidthColumnIds(static_cast<int>(std::size(kFixedWidthIds)), kFixedWidthIds);
}

ROWCOL CPPlotGridView::Col(int nId) {
  const int col = FindColumn(nId);
  // FindColumn's result is kept only when positive, so a missing id gives 0 and never a negative
  // column.
  return col > 0 ? static_cast<ROWCOL>(col) : 0;
}

void CPPlotGridView::RegisterCellControls() {
  RegisterControl(IDS_CTRL_USE_ONOFF, new CCorvGridCheckBox(this, TRUE, IDB_CHECKBOX, IDB_CHECKBOX));
  RegisterControl(GX_IDS_CTRL_HOTSPOT, new CZWHotSpotEditBrowse(this, kBrowseButtonWidth, 0));
  RegisterControl(kEngineeringNumberControl, new CZWEditDoubleControl(this, kEngineeringNumberControl));
  ApplyColumnWidth(kStatusColumn, kStatusWidth);
  // The On/Off column is three check boxes wide, which leaves room around the box that
  // StyleStatusAndOnOff centres.
  ApplyColumnWidth(kOnOffColumn, 3 * CCorvGridCheckBox::kBoxSize);
}

void CPPlotGridView::InitHeaderRow() {
  ShowArrowRowHeader(TRUE);
  SetDiamondCell(0, Col(kStatusColumn));
  SetValueRange(CGXRange(0, Col(kOnOffColumn)), CZWString(kOnOffTitle));
}

void CPPlotGridView::InitParams() {
  CQXGridView::InitParams();
  EnableRowSelection(TRUE);
}

void CPPlotGridView::FinishLayout() {
  InitRowStyles(1, m_nDataRowCount);
  // Row 0, columns 1 to m_nColCount, is disabled so the titles written by InitHeaderRow can't be
  // edited; column 0 is left as it is.
  SetStyleRange(CGXRange(0, 1, 0, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetEnabled(FALSE));
}

void CPPlotGridView::StyleStatusAndOnOff(ROWCOL first, ROWCOL last) {
  SetStatusCell(CGXRange(first, Col(kStatusColumn), last, Col(kStatusColumn)), corvant::model::kStatusOk, "Okay");
  SetStyleRange(CGXRange(first, Col(kOnOffColumn), last, Col(kOnOffColumn)),
                CGXStyle()
                    .SetControl(IDS_CTRL_USE_ONOFF)
                    .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, kOnOffTip)
                    .SetHorizontalAlignment(DT_CENTER)
                    .SetVerticalAlignment(DT_VCENTER));
}

bool CPPlotGridView::OnSharedHint(int hint) {
  CCorvantManager* manager = corvant::pplot::Manager();
  // Without a manager every hint is reported unhandled, even the three below.
  if (!manager) return false;
  switch (hint) {
    case HintPPlotDump:
      // The hint counts as handled even when there is no batch output to dump into.
      if (CDumpContext* output = manager->GetBatchOutput()) DumpText(output);
      return true;
    case HintStoreGrids:
      SaveGridData();
      return true;
    case HintSettingsSheetClosed:
      UpdateProfileChoiceList();
      return true;
    default:
      return false;
  }
}

bool CPPlotGridView::PasteClipboardData(const CDWordArray& aRows) {
  // Only a paste the base accepted is switched on; a refused paste leaves the rows as they were.
  if (!CQXGridView::PasteClipboardData(aRows)) return false;
  BulkChange change(*this, true);
  for (INT_PTR i = 0; i < aRows.GetSize(); ++i) {
    // Each row number in aRows gets its On/Off cell set to 1, whatever the copied row held.
    SetValueRange(CGXRange(static_cast<ROWCOL>(aRows[i]), Col(kOnOffColumn)), "1");
  }
  return true;
}

BOOL CPPlotGridView::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Delete is consumed only when rows can be deleted; otherwise the key reaches the base grid
  // unchanged.
  if (nChar == VK_DELETE && CanDeleteSelectedRows()) {
    DeleteSelectedRows();
    return TRUE;
  }
  return CQXGridView::OnGridKeyDown(nChar, nRepCnt, nFlags);
}
