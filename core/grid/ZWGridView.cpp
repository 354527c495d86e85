// The framework grid view: construction, layout and behaviour switches, the
// window's messages, the hooks of derived views and the printing support.
// The row model lives in ZWGridViewRows.cpp, the cell styles in
// ZWGridViewStyles.cpp, the column model and sorting in
// ZWGridViewColumns.cpp, mouse, keys and the context menu in
// ZWGridViewInput.cpp, and drawing and the text dump in
// ZWGridViewPresentation.cpp.

#include "core/grid/ZWGridView.h"

#include "core/cells/ZWArrowRowHeader.h"
#include "core/grid/ZWMultiLineTooltipPlugin.h"
#include "platform/grid/GXCellTipPlugin.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/win32/Message.h"

IMPLEMENT_DYNCREATE(CZWGridView, CGXGridView)

BEGIN_MESSAGE_MAP(CZWGridView, CGXGridView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_DESTROY()
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
END_MESSAGE_MAP()

namespace {

// The behaviour switches of every framework grid (the library's flags).
const WORD kTrackColWidth = 434;
const WORD kSelection = 123;
// As in a spreadsheet: a click picks a cell and typing replaces its text;
// a double-click or F2 edits the text in place.
const UINT kActivateCell = GX_CAFOCUS_DBLCLICKONCELL;
const UINT kTipDelay = 500;
// The title inset is this share of the margin.
const double kTitleInsetShare = 0.2;

}  // namespace

CZWGridView::BulkChange::BulkChange(CZWGridView& view, bool bUndoOff)
    : m_view(view),
      m_bLockReadOnly(view.GetParam()->SetLockReadOnly(FALSE)),
      m_bLockUpdate(view.LockUpdate(TRUE)),
      m_bUndo(bUndoOff ? view.GetParam()->EnableUndo(FALSE) : view.GetParam()->IsEnableUndo()) {}

CZWGridView::BulkChange::~BulkChange() {
  m_view.GetParam()->EnableUndo(m_bUndo);
  m_view.LockUpdate(m_bLockUpdate);
  m_view.GetParam()->SetLockReadOnly(m_bLockReadOnly);
  // One repaint for the whole change, unless the caller holds drawing too.
  if (!m_bLockUpdate) m_view.Redraw(GX_INVALIDATE);
}

CZWGridView::CZWGridView(const char* pszGridName) : m_strGridName(pszGridName ? pszGridName : "") {}

CZWGridView::~CZWGridView() {
  if (m_pTooltipPlugin) {
    RemovePlugin(m_pTooltipPlugin);
    delete m_pTooltipPlugin;
  }
}

// ---- Layout ------------------------------------------------------------------------

void CZWGridView::OnInitialUpdate() {
  CGXGridView::OnInitialUpdate();
  // The saved widths must be there before the derived view lays its columns out.
  LoadColumnInfo();
  BOOL undo = GetParam()->EnableUndo(FALSE);
  RegisterControl(kArrowRowHeaderId, new CZWArrowRowHeader(this, kArrowSize));
  InitLayout();
  InitParams();
  CRect previous = GetGridRect();
  CRect grid = GridRectFor(m_nTitleMargin + previous.Width(), m_nTitleMargin + previous.Height());
  SetGridRect(TRUE, &grid);
  GetParam()->EnableUndo(undo);
}

CRect CZWGridView::GridRectFor(int right, int bottom) const {
  return CRect(HasVerticalTitle() ? m_nTitleMargin : 0, HasTitle() ? m_nTitleMargin : 0, right, bottom);
}

void CZWGridView::InitLayout() {
  m_nTitleMargin = GetRowHeight(0);
  m_nTitleInset = static_cast<int>(m_nTitleMargin * kTitleInsetShare);
  SetColCount(static_cast<ROWCOL>(m_nColCount));
  SetColWidth(0, 0, 0);
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  SetDataRowCount(m_nDataRowCount);
  RowHeaderStyle().SetControl(kArrowRowHeaderId);
  // Text too long for its cell ends in an ellipsis.
  SetStyleRange(CGXRange().SetCols(0, static_cast<ROWCOL>(m_nColCount)),
                CGXStyle().SetUserAttribute(GX_IDS_UA_ELLIPSISTYPE, 1L));
}

void CZWGridView::InitParams() {
  CGXGridParam* param = GetParam();
  if (!param) return;
  param->SetSortRowsOnDblClk(TRUE);
  param->EnableTrackColWidth(kTrackColWidth);
  param->EnableTrackRowHeight(GX_TRACK_NONE);
  param->EnableSelection(kSelection);
  param->SetSpreadsheetCurrentCell(TRUE);
  param->SetActivateCellFlags(kActivateCell);
  param->SetSmartResize(FALSE);
  param->EnableMoveCols(TRUE);
  param->EnableMoveRows(FALSE);
  CGXProperties* properties = param->GetProperties();
  properties->SetDisplayHorzLines(FALSE);
  properties->SetDisplayVertLines(FALSE);
  properties->SetCenterHorizontal(FALSE);
  properties->SetCenterVertical(FALSE);
  if (!m_pTooltipPlugin) {
    m_pTooltipPlugin =
        new CZWMultiLineTooltipPlugin(this, RUNTIME_CLASS(CGXCellTipWndFactory), TRUE, TRUE, kTipDelay);
    AddPlugin(m_pTooltipPlugin);
  }
  EnableCellTips(TRUE, kTipDelay);
}

// ---- Messages ---------------------------------------------------------------------

void CZWGridView::OnSize(UINT nType, int cx, int cy) {
  if (nType == SIZE_RESTORED || nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED) {
    CRect grid = GridRectFor(cx, cy);
    SetGridRect(TRUE, &grid);
  }
  CGXGridView::OnSize(nType, cx, cy);
}

// The margins show the scrolled grid's edges, so the whole view repaints.
void CZWGridView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CGXGridView::OnHScroll(nSBCode, nPos, pScrollBar);
  Invalidate();
}

void CZWGridView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CGXGridView::OnVScroll(nSBCode, nPos, pScrollBar);
  Invalidate();
}

void CZWGridView::OnDestroy() {
  SaveColumnInfo();
  CGXGridView::OnDestroy();
}

// ---- Hooks -------------------------------------------------------------------------

void CZWGridView::InitRowStyles(int, int) {}

BOOL CZWGridView::OnInstructionsRowClick(ROWCOL, ROWCOL) { return FALSE; }

BOOL CZWGridView::ShowCellToolTip(ROWCOL, ROWCOL) { return FALSE; }

void CZWGridView::SetModified(BOOL bModified) {
  if (CDocument* document = GetDocument()) document->SetModifiedFlag(bModified);
}

bool CZWGridView::UpdateRowCount() { return true; }

bool CZWGridView::FillGrid() { return true; }

bool CZWGridView::SaveGridData() {
  return GetParam() && TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
}

// ---- Titles and the row headers ---------------------------------------------------------

void CZWGridView::SetTitle(const CString& strTitle) {
  m_strTitle = strTitle;
  CRect strip(0, 0, GetGridRect().right, m_nTitleMargin);
  InvalidateRect(&strip);
}

void CZWGridView::SetVerticalTitle(const CString& strTitle) {
  m_strVerticalTitle = strTitle;
  CRect strip(0, 0, m_nTitleMargin, GetGridRect().bottom);
  InvalidateRect(&strip);
}

void CZWGridView::ShowArrowRowHeader(BOOL bShow) {
  auto* arrow = dynamic_cast<CZWArrowRowHeader*>(GetRegisteredControl(kArrowRowHeaderId));
  if (!GetParam() || !arrow) return;
  BulkChange change(*this);
  SetColWidth(0, 0, bShow ? static_cast<int>(3 * arrow->GetArrowSize()) : 0);
}

// ---- Printing support ---------------------------------------------------------------------

void CZWGridView::HideRowsBelowData(BOOL bHide) {
  // Without data rows one row stays, so that the printout is not empty.
  ROWCOL first = static_cast<ROWCOL>(m_nDataRowCount > 0 ? m_nDataRowCount + 1 : 2);
  ROWCOL last = GetRowCount();
  if (first < last) HideRows(first, last, bHide);
}

void CZWGridView::HideArrowColumn(BOOL bHide) {
  CGXControl* control = GetParam() ? GetControl(GetTopRow(), 0) : nullptr;
  if (control && control->IsKindOf(CZWArrowRowHeader::GetControlClass())) HideCols(0, 0, bHide);
}
