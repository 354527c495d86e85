/*
 * Implements the editable list of engineering numbers on top of the drag list box. BeginEditItem
 * records the item in m_nEditingItem and shows the CInPlaceEdit over it. The edit's records come
 * back to OnCtrlMsg, which asks EndEditItem; FinishEditItem then commits or cancels, resets the
 * editing state and posts kChangeMessage when the list changed. While m_nEditingItem is not -1,
 * Delete, Alt-arrow moves and drag steps are refused, so the edited index stays valid.
 */
#include "core/controls/ListBoxEx.h"

#include <cfloat>

#include "platform/mfc/DC.h"
#include "platform/mfc/DragList.h"
#include "platform/mfc/WindowDC.h"

IMPLEMENT_DYNCREATE(CListBoxEx, CDragListBox)

namespace {

constexpr DWORD kListStyles = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                              LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT | LBS_EXTENDEDSEL | LBS_DISABLENOSCROLL;
constexpr int kListPrecision = 14;
constexpr DWORD kRoomAtRight = 0x4000;
constexpr UINT kEditorId = 1;
constexpr int kTextIndent = 8;

// The value a text reads as; FLT_MIN, the unset value, when it is no number.
double ValueOf(const CString& text) { return CZWDoubleEx(text.GetString(), kListPrecision).GetValue(); }

}  // namespace

BEGIN_MESSAGE_MAP(CListBoxEx, CDragListBox)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
  ON_REGISTERED_MESSAGE(CInPlaceEdit::s_nCtrlMsg, OnCtrlMsg)
END_MESSAGE_MAP()

BOOL CListBoxEx::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= static_cast<LONG>(kListStyles);
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return CDragListBox::PreCreateWindow(cs);
}

void CListBoxEx::PreSubclassWindow() {
  // A subclassed control gets the same styles that PreCreateWindow adds to a created one.
  ModifyStyle(0, kListStyles, SWP_SHOWWINDOW);
  ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_SHOWWINDOW);
  CDragListBox::PreSubclassWindow();
  CreateEditor();
}

int CListBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDragListBox::OnCreate(lpCreateStruct) == -1) return -1;
  CreateEditor();
  return 0;
}

void CListBoxEx::CreateEditor() {
  // CreateEditor runs from both PreSubclassWindow and OnCreate, and this guard keeps the second
  // call from making a second edit; a failed Create leaves m_pEditor null, which turns editing
  // off.
  if (m_pEditor) return;
  auto editor = std::make_unique<CInPlaceEdit>();
  if (!editor->Create(m_dwEditStyle | WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), this, kEditorId)) return;
  editor->SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), TRUE);
  m_pEditor = std::move(editor);
}

bool CListBoxEx::HasCurrentItem() const { return m_nCurrentItem >= 0 && m_nCurrentItem < GetCount(); }

void CListBoxEx::BeginEditItem(int index) {
  // Example: with 3 items, BeginEditItem(3) and BeginEditItem(7) both append a fourth empty item
  // at index 3 and mark it new.
  if (!m_bCanEdit || m_nEditingItem != -1 || !m_pEditor || index < -1) return;
  if (index == -1) {
    if (!HasCurrentItem()) return;
    index = m_nCurrentItem;
  }
  const bool newItem = index >= GetCount();
  if (newItem) index = AddString("");
  SetCurSel(index);
  m_nCurrentItem = m_nEditingItem = index;
  m_bEditingNewItem = newItem;
  CString text;
  GetText(index, text);
  CRect rect;
  GetItemRect(index, &rect);
  // Example: an item 0..200 wide gives an edit 5..170 with bit 0x4000 set and 5..195 without it, 2
  // pixels taller above and below.
  rect.left += 5;
  rect.right -= (m_dwEditStyle & kRoomAtRight) ? 30 : 5;
  rect.InflateRect(0, 2);
  m_pEditor->SetWindowText(text);
  m_pEditor->ShowAt(rect);
}

LRESULT CListBoxEx::OnCtrlMsg(WPARAM, LPARAM lParam) {
  const auto* info = reinterpret_cast<const IpcCtrlMsgInfo*>(lParam);
  // A null record gets a non-zero answer, which makes the edit hide itself.
  if (!info) return 1;
  switch (info->code) {
    case kIpcKeyPressed:
      // Escape still asks EndEditItem, as cancelled, but ignores its answer and always keeps the
      // old text; Enter commits only when EndEditItem returns TRUE.
      if (info->value == VK_ESCAPE) {
        EndEditItem(m_nEditingItem, TRUE);
        FinishEditItem(TRUE);
      } else {
        FinishEditItem(!EndEditItem(m_nEditingItem, FALSE));
      }
      return 1;
    case kIpcItemChanged:
      OnEditItemChange(m_nEditingItem);
      return 0;
    case kIpcFocusLost:
      // Focus moving into the edit itself is answered 0 so the edit stays open; any other loss of
      // focus ends the edit as Enter does.
      if (m_pEditor && IpcWindow(info->value) == m_pEditor->m_hWnd) return 0;
      FinishEditItem(!EndEditItem(m_nEditingItem, FALSE));
      return 1;
    default:
      return 1;
  }
}

void CListBoxEx::FinishEditItem(BOOL keepOldText) {
  const int index = m_nEditingItem;
  const bool newItem = m_bEditingNewItem;
  // The edit turns invisible before the focus moves, so its OnKillFocus sends no second record
  // while this runs.
  if (m_pEditor) m_pEditor->Hide();
  bool changed = false;
  // An index no longer in the list, such as -1 when no edit was open, skips straight to the reset.
  if (index >= 0 && index < GetCount()) {
    if (keepOldText) {
      // Cancelling an addition leaves the list as it was.
      if (newItem) DeleteString(static_cast<UINT>(index));
    } else {
      CString text;
      m_pEditor->GetWindowText(text);
      text.Trim();
      // Example: with items "1" and "2", editing "2" to "1.0" reads as 1, finds index 0 and
      // deletes the edited item; that counts as a change only when the item existed before.
      if (ValueOf(text) == FLT_MIN || FindSameValue(text, index) >= 0) {
        DeleteString(static_cast<UINT>(index));
        changed = !newItem;
      } else {
        ReplaceItemText(index, text, GetItemData(index));
        SetCurSel(index);
        // The owner re-checks its values after every committed edit.
        changed = true;
      }
    }
  }
  m_nEditingItem = -1;
  m_bEditingNewItem = FALSE;
  Invalidate(TRUE);
  if (changed) NotifyOwner();
}

int CListBoxEx::FindSameValue(const CString& text, int except) const {
  const double value = ValueOf(text);
  if (value == FLT_MIN) return -1;
  for (int other = 0; other < GetCount(); ++other) {
    if (other == except) continue;
    CString entry;
    GetText(other, entry);
    // Values are compared as parsed doubles, so different spellings of one value match.
    if (ValueOf(entry) == value) return other;
  }
  return -1;
}

void CListBoxEx::ReplaceItemText(int index, const char* text, DWORD_PTR data) {
  corvant::mfc::ReplaceListItem(*this, index, text, data);
}

void CListBoxEx::SwapItems(int a, int b) { corvant::mfc::SwapListItems(*this, a, b); }

BOOL CListBoxEx::MoveItemUp(int index) {
  if (index <= 0 || index >= GetCount()) return FALSE;
  SwapItems(index, index - 1);
  SetCurSel(index - 1);
  return TRUE;
}

BOOL CListBoxEx::MoveItemDown(int index) {
  if (index < 0 || index + 1 >= GetCount()) return FALSE;
  SwapItems(index, index + 1);
  SetCurSel(index + 1);
  return TRUE;
}

void CListBoxEx::NotifyOwner() {
  // Posted rather than sent, so the owner handles it after the current message, with the list
  // already in its new state.
  if (m_hNotifyWnd) ::PostMessage(m_hNotifyWnd, kChangeMessage, 0, 0);
}

BOOL CListBoxEx::CanEditItem(int) { return TRUE; }

BOOL CListBoxEx::EndEditItem(int, BOOL) { return TRUE; }

void CListBoxEx::OnEditItemChange(int) {}

void CListBoxEx::OnLButtonDown(UINT nFlags, CPoint point) {
  const int item = ItemFromPt(point, FALSE);
  if (item != -1) m_nCurrentItem = item;
  CDragListBox::OnLButtonDown(nFlags, point);
}

void CListBoxEx::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CDragListBox::OnLButtonDblClk(nFlags, point);
  if (!m_bCanEdit) return;
  const int item = ItemFromPt(point, FALSE);
  // A double click on empty space passes -1, which BeginEditItem takes as the current item.
  if (CanEditItem(item)) BeginEditItem(item);
}

void CListBoxEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CDragListBox::OnKeyDown(nChar, nRepCnt, nFlags);
  switch (nChar) {
    case VK_F2:
      if (HasCurrentItem() && m_bCanEdit && CanEditItem(m_nCurrentItem)) BeginEditItem(m_nCurrentItem);
      break;
    case VK_DELETE:
      // The edited item stays while its edit is open.
      if (HasCurrentItem() && m_nEditingItem == -1 && DeleteString(static_cast<UINT>(m_nCurrentItem)) != LB_ERR) {
        NotifyOwner();
      }
      break;
    case VK_SPACE:
      // Space appends an empty item and edits it; BeginEditItem itself refuses when editing is off
      // or an edit is open.
      BeginEditItem(GetCount());
      break;
    default:
      break;
  }
}

void CListBoxEx::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int selected = GetCurSel();
  // Alt with Left or Up moves the selected item up one place, with Right or Down down one; the
  // base handler still runs afterwards.
  if (m_bCanReorder && m_nEditingItem == -1 && selected != LB_ERR) {
    const bool up = nChar == VK_LEFT || nChar == VK_UP;
    const bool down = nChar == VK_RIGHT || nChar == VK_DOWN;
    if ((up && MoveItemUp(selected)) || (down && MoveItemDown(selected))) NotifyOwner();
  }
  CDragListBox::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CListBoxEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Answering 0 and TRUE keeps the base drag handling from seeing the step.
  if (message == corvant::mfc::DragListMessage() && lParam && (m_nEditingItem != -1 || !m_bCanReorder)) {
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDragListBox::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CListBoxEx::BeginDrag(CPoint pt) {
  // The entry pressed is the one a drop moves: a click on one entry must
  // not move the entry picked before it to where the click fell.
  const int pressed = ItemFromPt(pt, FALSE);
  if (pressed >= 0) SetCurSel(pressed);
  return TRUE;
}

void CListBoxEx::Dropped(int nSrcIndex, CPoint pt) {
  CDragListBox::Dropped(nSrcIndex, pt);
  // The base class moves the item and selects it at its new place; a selection still at the source
  // index means nothing moved.
  if (GetCurSel() != nSrcIndex) NotifyOwner();
}

void CListBoxEx::InsertMarkRects(const CRect& item, CRect rects[3]) {
  // Example for an item 0..100 wide with top 20: the bar is 5..95 by 18..22 and the posts 2..5 and
  // 95..98 by 14..26.
  rects[0] = CRect(item.left + 5, item.top - 2, item.right - 5, item.top + 2);
  rects[1] = CRect(item.left + 2, item.top - 6, item.left + 5, item.top + 6);
  rects[2] = CRect(item.right - 5, item.top - 6, item.right - 2, item.top + 6);
}

void CListBoxEx::InvertInsertMark(CDC* pDC, const CRect& item) {
  CRect rects[3];
  InsertMarkRects(item, rects);
  for (const CRect& rect : rects) pDC->InvertRect(&rect);
}

void CListBoxEx::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  CClientDC dc(this);
  TEXTMETRIC metrics;
  dc.GetTextMetrics(&metrics);
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
}

void CListBoxEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // Nothing is drawn for an empty list or for a focus-only action; the focus rectangle goes with
  // the selection below.
  if (lpDrawItemStruct->itemID == static_cast<UINT>(-1) ||
      !(lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    return;
  }
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  const CRect item(lpDrawItemStruct->rcItem);
  CRect textRect(item);
  textRect.left += kTextIndent;
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  CBrush brush;
  brush.CreateSysColorBrush(selected ? COLOR_ACTIVECAPTION : COLOR_WINDOW);
  dc->FillRect(&item, &brush);
  const COLORREF previousColour = dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const int previousMode = dc->SetBkMode(TRANSPARENT);
  CString text;
  GetText(static_cast<int>(lpDrawItemStruct->itemID), text);
  dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
  dc->SetBkMode(previousMode);
  dc->SetTextColor(previousColour);
  if (selected) dc->DrawFocusRect(&item);
}
