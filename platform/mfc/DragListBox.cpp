/*
 * Makes a list box that reorders its items by drag. It is marked as a drag list both when an
 * existing window is subclassed and when one is created. The parent reflects each drag step to
 * OnChildNotify, which converts the point to client coordinates and calls BeginDrag, Dragging,
 * Dropped or CancelDrag. m_nLast remembers the marked item, so DrawInsert can erase the old mark
 * by inverting it again.
 */
#include "platform/mfc/DragListBox.h"

#include "platform/mfc/DragList.h"
#include "platform/mfc/WindowDC.h"

IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

BEGIN_MESSAGE_MAP(CDragListBox, CListBox)
  ON_WM_CREATE()
END_MESSAGE_MAP()

void CDragListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  MakeDragList(m_hWnd);
}

int CDragListBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListBox::OnCreate(lpCreateStruct) == -1) return -1;
  MakeDragList(m_hWnd);
  return 0;
}

int CDragListBox::ItemFromPt(CPoint pt, BOOL bAutoScroll) const {
  ClientToScreen(&pt);
  return LBItemFromPt(m_hWnd, pt, bAutoScroll);
}

BOOL CDragListBox::BeginDrag(CPoint pt) {
  // Resetting m_nLast stops the first DrawInsert from inverting a mark that is not on screen.
  m_nLast = -1;
  DrawInsert(ItemFromPt(pt));
  return TRUE;
}

void CDragListBox::CancelDrag(CPoint) { DrawInsert(-1); }

UINT CDragListBox::Dragging(CPoint pt) {
  const int index = ItemFromPt(pt, FALSE);
  DrawInsert(index);
  // This second call runs only for its auto-scroll; its result is discarded.
  ItemFromPt(pt);
  return index == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
}

void CDragListBox::Dropped(int nSrcIndex, CPoint pt) {
  DrawInsert(-1);
  int destination = ItemFromPt(pt, FALSE);
  // With items A B C D E, dragging B (1) onto the mark before E (4) deletes B, decrements the
  // target to 3 and gives A C D B E. A drop before B itself or before C changes nothing.
  if (nSrcIndex < 0 || destination < 0 || destination == nSrcIndex || destination == nSrcIndex + 1) return;
  CString text;
  GetText(nSrcIndex, text);
  const DWORD_PTR data = GetItemData(nSrcIndex);
  DeleteString(static_cast<UINT>(nSrcIndex));
  if (nSrcIndex < destination) --destination;
  // InsertString returns the index actually used, and the item data is reattached there.
  destination = InsertString(destination, text);
  SetItemData(destination, data);
  SetCurSel(destination);
}

void CDragListBox::DrawInsert(int nItem) {
  // Redrawing the same item would invert the mark twice and erase it.
  if (nItem == m_nLast) return;
  CClientDC dc(this);
  const auto invert = [&](int index) {
    CRect item;
    if (index >= 0 && GetItemRect(index, &item) != LB_ERR) InvertInsertMark(&dc, item);
  };
  invert(m_nLast);  // inverting the old mark again erases it
  invert(nItem);
  m_nLast = nItem;
}

void CDragListBox::InvertInsertMark(CDC* pDC, const CRect& item) {
  // The bar is 2 pixels high and straddles the item's top edge.
  const CRect bar(item.left, item.top - 1, item.right, item.top + 1);
  pDC->InvertRect(&bar);
}

BOOL CDragListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Every other message goes to the base. Drops and cancels answer 0.
  if (message != corvant::mfc::DragListMessage() || !lParam) {
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
  }
  const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
  CPoint point = info->ptCursor;
  ScreenToClient(&point);
  LRESULT result = 0;
  switch (info->uNotification) {
    case DL_BEGINDRAG:
      result = BeginDrag(point);
      break;
    case DL_DRAGGING:
      result = Dragging(point);
      break;
    case DL_DROPPED:
      // The source is the current selection, which the list box's own click handling set when the
      // drag began.
      Dropped(GetCurSel(), point);
      break;
    case DL_CANCELDRAG:
      CancelDrag(point);
      break;
    default:
      break;
  }
  if (pResult) *pResult = result;
  return TRUE;
}
