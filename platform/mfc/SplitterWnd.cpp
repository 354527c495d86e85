/*
 * Lays out a static grid of panes as a vertical QSplitter of rows, each row a horizontal QSplitter
 * holding one placeholder widget per column until a pane's widget replaces it. CreateStatic fixes
 * the row and column counts before the widget tree is built from them. CreateView then makes each
 * pane a child window whose id encodes its cell, and swaps the pane's widget into that cell.
 * RecalcLayout applies the stored ideal and minimum sizes, and waits for OnSize when the splitter
 * has no size yet. Active-pane queries use the parent frame's active view and fall back to the
 * focus window.
 */
#include "platform/mfc/SplitterWnd.h"

#include <QSplitter>
#include <algorithm>

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"

IMPLEMENT_DYNCREATE(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// Upper bound per dimension: pane ids pack the column in base 16 (row * 16 + col), so a 17th
// column would take the id of the next row's first pane.
constexpr int kMaxPanes = 16;

// The splitter's sizes for the panes' ideals within its length: each pane
// but the last its ideal, the last what is left (at least 1 pixel).
QList<int> IdealSizes(const std::vector<int>& ideals, int length, int handles) {
  QList<int> sizes;
  // The handles' widths count as used before any pane is sized, and the last ideal is never read.
  // Example: ideals {200, 0, 50}, length 600 and handles 8 give 200, then 1, then 600 - 209 = 391.
  int used = handles;
  for (std::size_t i = 0; i + 1 < ideals.size(); ++i) {
    sizes.append(ideals[i] > 0 ? ideals[i] : 1);
    used += sizes.back();
  }
  // Without ideals the list stays empty.
  if (!ideals.empty()) sizes.append(std::max(1, length - used));
  return sizes;
}

// Total width of the handles between panes: 4-pixel handles in a three-pane splitter take 8
// pixels, and a single pane takes none.
int HandlesOf(const QSplitter& splitter) { return splitter.handleWidth() * std::max(0, splitter.count() - 1); }
}  // namespace

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  if (!pParentWnd || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes) return FALSE;
  // The counts are stored before Create because CreateWidget builds one row splitter per row and
  // one placeholder per column from them.
  m_rows.assign(static_cast<std::size_t>(nRows), Extent());
  m_cols.assign(static_cast<std::size_t>(nCols), Extent());
  CRect rect;
  pParentWnd->GetClientRect(&rect);
  if (!Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  // A splitter nested in a pane of another takes that pane's cell.
  int row = 0;
  int col = 0;
  // The new splitter is moved into a cell only when its parent is another splitter and its id
  // decodes to one of that splitter's cells. With the default id, that cell is (0, 0).
  if (auto* outer = dynamic_cast<CSplitterWnd*>(pParentWnd); outer && outer->IsChildPane(this, &row, &col)) {
    outer->PlacePane(row, col, *this);
  }
  return TRUE;
}

void CSplitterWnd::PlacePane(int row, int col, CWnd& pane) {
  QWidget* widget = pane.GetWidget();
  QSplitter* cells = RowSplitter(row);
  // A cell without a row splitter, or a window without a widget, leaves the grid as it was.
  if (!widget || !cells) return;
  // replaceWidget returns the placeholder it took out, which is deleted here.
  delete cells->replaceWidget(col, widget);
  // The stretch lives in the widget: the new one takes its cell's.
  cells->setStretchFactor(col, col + 1 == GetColumnCount() ? 1 : 0);
  // The layout is redone so the new widget gets its row's and column's ideal and minimum sizes.
  RecalcLayout();
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
  // A cell that already has a pane window is refused, so each cell is filled once.
  if (!InRange(row, col) || !pViewClass || GetPane(row, col)) return FALSE;
  CObject* object = pViewClass->CreateObject();
  auto* pane = dynamic_cast<CWnd*>(object);
  // An object that is not a window is deleted here, since nothing else holds it.
  if (!pane) {
    delete object;
    return FALSE;
  }
  if (!pane->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, sizeInit.cx, sizeInit.cy), this,
                    IdFromRowCol(row, col), pContext))
    return FALSE;
  // Only positive first sizes become ideals. A zero keeps the earlier ideal, set by
  // SetRowInfo/SetColumnInfo or by another pane of the same row or column.
  if (sizeInit.cx > 0) m_cols[static_cast<std::size_t>(col)].ideal = sizeInit.cx;
  if (sizeInit.cy > 0) m_rows[static_cast<std::size_t>(row)].ideal = sizeInit.cy;
  // The pane's widget takes the place kept for its cell.
  PlacePane(row, col, *pane);
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  return InRange(row, col) ? GetDlgItem(IdFromRowCol(row, col)) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const {
  if (!pWnd || pWnd->GetParent() != this) return FALSE;
  // Decodes the id packed by IdFromRowCol: AFX_IDW_PANE_FIRST + 17 gives row 1, column 1. Ids
  // below the first pane id are rejected after the division.
  int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
  int row = id / 16;
  int col = id % 16;
  if (id < 0 || !InRange(row, col)) return FALSE;
  if (pRow) *pRow = row;
  if (pCol) *pCol = col;
  return TRUE;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
  if (row < 0 || row >= GetRowCount()) return;
  // Replaces both values; nothing moves until RecalcLayout runs.
  m_rows[static_cast<std::size_t>(row)] = Extent{cyIdeal, cyMin};
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
  if (col < 0 || col >= GetColumnCount()) return;
  m_cols[static_cast<std::size_t>(col)] = Extent{cxIdeal, cxMin};
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
  cyCur = cyMin = 0;
  QSplitter* rows = Rows();
  if (!rows || row < 0 || row >= GetRowCount()) return;
  // The current size is what the row splitter reports now; QList::value gives 0 where the list is
  // shorter.
  cyCur = rows->sizes().value(row);
  cyMin = m_rows[static_cast<std::size_t>(row)].minimum;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
  cxCur = cxMin = 0;
  // Column widths are read from the first row, since every row gets the same column ideals.
  QSplitter* cells = RowSplitter(0);
  if (!cells || col < 0 || col >= GetColumnCount()) return;
  cxCur = cells->sizes().value(col);
  cxMin = m_cols[static_cast<std::size_t>(col)].minimum;
}

void CSplitterWnd::RecalcLayout() {
  QSplitter* rows = Rows();
  if (!rows) return;
  std::vector<int> rowIdeals;
  std::vector<int> colIdeals;
  for (const Extent& e : m_rows) rowIdeals.push_back(e.ideal);
  for (const Extent& e : m_cols) colIdeals.push_back(e.ideal);
  // The toolkit shares the space of a splitter without a size out evenly,
  // whatever it was asked: the sizes are set again once it has one.
  CRect client;
  GetClientRect(&client);
  // With an empty client area the sizes set below are provisional, and OnSize runs this again.
  m_bLayoutPending = client.Width() <= 0 || client.Height() <= 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    QSplitter* cells = RowSplitter(row);
    // Row minimums go on the row's splitter and column minimums on every cell's widget, so each
    // row enforces them.
    cells->setMinimumHeight(m_rows[static_cast<std::size_t>(row)].minimum);
    for (int col = 0; col < GetColumnCount(); ++col)
      cells->widget(col)->setMinimumWidth(m_cols[static_cast<std::size_t>(col)].minimum);
    cells->setSizes(IdealSizes(colIdeals, client.Width(), HandlesOf(*cells)));
  }
  rows->setSizes(IdealSizes(rowIdeals, client.Height(), HandlesOf(*rows)));
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Only a pending layout is redone. Later resizes keep the sizes the user dragged, and the
  // stretch factors give the growth to the last row and column.
  if (m_bLayoutPending && cx > 0 && cy > 0) RecalcLayout();
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
  CFrameWnd* frame = GetParentFrame();
  CWnd* pane = frame ? frame->GetActiveView() : nullptr;
  // Without an active view the focus window is tested instead; either way, only a direct pane
  // child is returned.
  if (!pane) pane = GetFocus();
  return IsChildPane(pane, pRow, pCol) ? pane : nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
  CWnd* pane = pWnd ? pWnd : GetPane(row, col);
  if (!pane) return;
  auto* view = DYNAMIC_DOWNCAST(CView, pane);
  CFrameWnd* frame = GetParentFrame();
  // Views are activated through the frame so that it records its active view; other windows just
  // take the focus.
  if (view && frame)
    frame->SetActiveView(view);
  else
    pane->SetFocus();
}

QWidget* CSplitterWnd::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget) {
  // A resize goes to the last row and the last column; the others keep
  // their sizes.
  auto* rows = new QSplitter(Qt::Vertical, parentWidget);
  // Panes cannot be dragged down to zero size.
  rows->setChildrenCollapsible(false);
  for (int row = 0; row < GetRowCount(); ++row) {
    auto* cells = new QSplitter(Qt::Horizontal);
    cells->setChildrenCollapsible(false);
    for (int col = 0; col < GetColumnCount(); ++col) {
      // A placeholder widget holds each cell until PlacePane swaps in a pane's widget.
      cells->addWidget(new QWidget);
      cells->setStretchFactor(col, col + 1 == GetColumnCount() ? 1 : 0);
    }
    rows->addWidget(cells);
    rows->setStretchFactor(row, row + 1 == GetRowCount() ? 1 : 0);
  }
  return rows;
}

// The splitter's own widget is the vertical row splitter built by CreateWidget; it is null before
// the window exists.
QSplitter* CSplitterWnd::Rows() const { return qobject_cast<QSplitter*>(GetWidget()); }

QSplitter* CSplitterWnd::RowSplitter(int row) const {
  QSplitter* rows = Rows();
  return rows ? qobject_cast<QSplitter*>(rows->widget(row)) : nullptr;
}

bool CSplitterWnd::InRange(int row, int col) const {
  return row >= 0 && col >= 0 && row < GetRowCount() && col < GetColumnCount();
}
