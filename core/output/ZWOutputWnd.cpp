/*
 * Shows routed messages as rows of a one-column report list inside a dockable pane. AddMessage
 * splits a text at line breaks, marks the first row with its kind's icon, indents the rest and
 * widens the column to the widest row seen. OnCreate makes the list and its icons, so AddMessage,
 * Clear and the context menu find an empty pane before it; OnSize keeps the list filling the pane.
 */
#include "core/output/ZWOutputWnd.h"

#include <algorithm>

#include "foundation/types/ZWTextSplitter.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/Icon.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/Resources.h"

IMPLEMENT_DYNAMIC(CZWOutputWnd, CZWDockWnd)

BEGIN_MESSAGE_MAP(CZWOutputWnd, CZWDockWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(ID_ZW_OUTPUT_CLEAR, OnClear)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
END_MESSAGE_MAP()

namespace {
// Icons 26800 to 26804 mark the five kinds.
constexpr UINT kFirstKindIcon = 26800;
constexpr int kKindCount = 5;
constexpr const char* kContinuationIndent = "          ";
constexpr int kColumnMargin = 25;
constexpr UINT kCopyTextId = 26826;
constexpr UINT kClearTextId = 26827;
constexpr UINT kUnavailable = MF_GRAYED | MF_DISABLED;
constexpr UINT kListStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER;
}  // namespace

void CZWOutputWnd::AddMessage(int nKind, const char* lpszText) {
  OnMessageAdded(nKind, lpszText);
  // OnMessageAdded hears of the message even before the list exists; only the rows are dropped
  // then.
  if (!m_wndList.GetSafeHwnd()) return;
  // Negative kinds also fall back to image 0, e.g. kind -1 or 7 both show kind 0's image.
  int image = nKind >= 0 && nKind < kKindCount ? nKind : 0;
  int first = m_wndList.GetItemCount();
  CZWTextSplitter lines(lpszText, "\n", FALSE, FALSE);
  int widest = 0;
  for (int i = 0; i < lines.GetCount(); ++i) {
    int row = first + i;
    const CString text = i == 0 ? CString(lines.GetAt(i)) : CString(kContinuationIndent) + lines.GetAt(i);
    m_wndList.InsertItem(row, text, i == 0 ? image : 0);
    // Each new row is scrolled into view, so the newest line stays visible.
    m_wndList.EnsureVisible(row, FALSE);
    // Each row as the list shows it: a continuation row with its indent.
    widest = std::max(widest, m_wndList.GetStringWidth(text));
  }
  // The column only grows: Clear deletes rows but leaves m_nMaxTextWidth and the column width as
  // they were.
  if (widest > m_nMaxTextWidth) {
    m_nMaxTextWidth = widest;
    m_wndList.SetColumnWidth(0, widest + kColumnMargin);
  }
  // Paints the new rows now rather than waiting for the next pass of the message loop.
  m_wndList.UpdateWindow();
}

int CZWOutputWnd::Clear() {
  if (!m_wndList.GetSafeHwnd() || m_wndList.GetItemCount() == 0) return 0;
  m_wndList.DeleteAllItems();
  return 1;
}

int CZWOutputWnd::ShowPane(int nCmdShow) {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  if (frame) {
    frame->ShowControlBar(this, (nCmdShow & SW_SHOW) == SW_SHOW, FALSE);
    // Lays out the frame's other bars and its view around the changed pane at once.
    frame->RecalcLayout();
  }
  // Judged from the pane's own style afterwards, so without a main frame the result reports the
  // state unchanged.
  return (GetStyle() & WS_VISIBLE) == 0;
}

void CZWOutputWnd::OnExtendContextMenu(CMenu* pMenu) {
  // A list not yet created counts as empty, so both items come out grey.
  bool hasRows = m_wndList.GetSafeHwnd() && m_wndList.GetItemCount() > 0;
  bool hasSelection = hasRows && m_wndList.GetSelectedCount() > 0;
  CString clear;
  CString copy;
  clear.LoadString(kClearTextId);
  copy.LoadString(kCopyTextId);
  pMenu->AppendMenu(MF_SEPARATOR);
  pMenu->AppendMenu(MF_STRING | (hasRows ? 0 : kUnavailable), ID_ZW_OUTPUT_CLEAR, clear);
  pMenu->AppendMenu(MF_SEPARATOR);
  pMenu->AppendMenu(MF_STRING | (hasSelection ? 0 : kUnavailable), ID_EDIT_COPY, copy);
}

int CZWOutputWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CZWDockWnd::OnCreate(lpCreateStruct) == -1) return -1;
  UINT listId = SECControlBar::GetUniqueBarID(dynamic_cast<CFrameWnd*>(AfxGetMainWnd()), 100);
  m_wndList.Create(kListStyle, CRect(0, 0, 0, 0), this, listId);
  LoadKindIcons();
  // The column starts at m_nMaxTextWidth, 25 until a message widens it; LVS_NOCOLUMNHEADER keeps
  // its title from showing.
  m_wndList.InsertColumn(0, "---", LVCFMT_LEFT, m_nMaxTextWidth);
  return 0;
}

void CZWOutputWnd::LoadKindIcons() {
  // If the image list cannot be made, the list gets no images and rows are still added, unmarked.
  if (!m_imageList.Create(16, 16, ILC_COLOR | ILC_MASK, 0, 1)) return;
  // From the program's own resources, never a localised bundle; a missing
  // icon leaves no gap, the next one takes its index.
  HINSTANCE own = corvant::platform::BuiltinResources().Handle();
  for (int kind = 0; kind < kKindCount; ++kind) {
    auto icon = static_cast<HICON>(LoadImage(own, MAKEINTRESOURCE(kFirstKindIcon + kind), IMAGE_ICON, 16, 16, LR_SHARED));
    // If icon 26801 were missing, kind 2's icon would take index 1 and kind 1 rows would show it.
    if (icon) m_imageList.Add(icon);
  }
  m_wndList.SetImageList(&m_imageList, LVSIL_SMALL);
}

void CZWOutputWnd::OnSize(UINT nType, int cx, int cy) {
  CRect inside;
  GetInsideRect(inside);
  // The list may not exist yet when the first size message arrives; SWP_NOREDRAW means the move
  // itself does not repaint it.
  if (m_wndList.GetSafeHwnd())
    m_wndList.SetWindowPos(nullptr, inside.left, inside.top, inside.Width(), inside.Height(),
                           SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
  CZWDockWnd::OnSize(nType, cx, cy);
}

void CZWOutputWnd::OnClear() { Clear(); }

void CZWOutputWnd::OnEditCopy() {
  if (m_wndList.GetSafeHwnd() && m_wndList.GetSelectedCount() > 0) m_wndList.CopySelectionToClipboard();
}
