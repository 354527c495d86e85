#include "montecarlo/MonteCarloGridView.h"

#include <algorithm>

#include "app/manager/CorvantManager.h"
#include "montecarlo/MonteCarloShared.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/Menu.h"

IMPLEMENT_DYNAMIC(CMonteCarloGridView, CQXGridView)

namespace {
constexpr UINT kGridPopupMenu = 260;
constexpr int kGridPopup = 5;
// ShowContextMenu: the popup followed by the grid's common items.
constexpr UINT kPopupThenCommon = 2;
}  // namespace

void CMonteCarloGridView::OnChangedSelection(const CGXRange* pChangedRect, BOOL bIsDragging, BOOL bKey) {
  ROWCOL row = 0;
  ROWCOL col = 0;
  if (!bIsDragging && GetCurrentCell(row, col)) SetCurrentMeasurement(row);
  CQXGridView::OnChangedSelection(pChangedRect, bIsDragging, bKey);
}

void CMonteCarloGridView::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) {
  CQXGridView::OnMovedCurrentCell(nRow, nCol);
  SetCurrentMeasurement(nRow);
}

BOOL CMonteCarloGridView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  CMenu menu;
  CMenu* popup = menu.LoadMenu(kGridPopupMenu) ? menu.GetSubMenu(kGridPopup) : nullptr;
  return popup && ShowContextMenu(popup, pt.x, pt.y, kPopupThenCommon);
}

ROWCOL CMonteCarloGridView::RowOfCurrentMeasurement() {
  CCorvantManager* manager = corvant::montecarlo::Manager();
  if (!manager || !GetParam()) return 0;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(std::max(m_nDataRowCount, 0)); ++row) {
    if (corvant::montecarlo::SameName(GetRowFullName(row), manager->GetCurrentMonteCarloName())) return row;
  }
  return 0;
}

ROWCOL CMonteCarloGridView::SelectRowOfCurrentMeasurement() {
  if (!corvant::montecarlo::Manager() || !GetParam() || m_nDataRowCount <= 0) return 0;
  const ROWCOL found = std::max<ROWCOL>(RowOfCurrentMeasurement(), 1);
  // A row picked by its header stays picked (its header current), so that
  // the grid's activation leaves Delete to the row; any other row gets a
  // cell of its own current.
  ROWCOL row = 0;
  ROWCOL col = 1;
  if (!GetCurrentCell(row, col) || (row != found && col < 1)) col = 1;
  SetCurrentCell(found, col);
  GetParam()->GetRangeList()->RemoveAll();
  SelectRange(CGXRange().SetRows(found));
  return found;
}
