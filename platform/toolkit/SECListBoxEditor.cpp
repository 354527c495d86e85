/*
 * Implements the list-box editor. Two nested window classes pass the list's keys and double
 * clicks, and the in-place edit's Enter, Escape and focus loss, on to the editor. EditItem opens
 * the edit over an item and records its index, its old text and whether it is new. EndEditing
 * reads the text, hides the edit and hands the text to ApplyEdit, which renames, adds or deletes
 * through ReplaceListItem or DeleteItem. Renames, additions and deletions run their virtual hook
 * before the list's parent is told through NotifyLine and NotifySelectionMoved. The button
 * handlers close any open edit before they act on the selection.
 */
#include "platform/toolkit/SECListBoxEditor.h"

#include <algorithm>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/DragList.h"
#include "platform/mfc/Edit.h"

IMPLEMENT_DYNAMIC(SECListBoxEditor, CWnd)

// The list: its keys and double clicks open, end and delete.
class SECListBoxEditor::EditorList : public CListBox {
 public:
  explicit EditorList(SECListBoxEditor& editor) : editor_(editor) {}

 protected:
  // The editor sees the key before the list's default handling runs.
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    editor_.OnListKey(nChar);
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  // The base handler runs first, so the click's own selection is in place before the edit opens.
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) {
    CListBox::OnLButtonDblClk(nFlags, point);
    editor_.OnListDoubleClick(point);
  }
  DECLARE_MESSAGE_MAP()

 private:
  SECListBoxEditor& editor_;
};

BEGIN_MESSAGE_MAP(SECListBoxEditor::EditorList, CListBox)
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

// The in-place edit: Enter takes its text, Escape leaves the item, and so
// does leaving it for another window (which takes the text).
class SECListBoxEditor::EditorEdit : public CEdit {
 public:
  explicit EditorEdit(SECListBoxEditor& editor) : editor_(editor) {}

  BOOL PreTranslateMessage(MSG* pMsg) override {
    // Enter and Escape are consumed here, before dispatch, so neither the edit nor the windows
    // above it handle them.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
      editor_.EndEditing(pMsg->wParam == VK_RETURN);
      return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
  }

 protected:
  // Losing the focus takes the text. When EndEditing itself moves the focus, this fires again and
  // is turned away by its m_bEnding guard.
  afx_msg void OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    editor_.EndEditing(TRUE);
  }
  DECLARE_MESSAGE_MAP()

 private:
  SECListBoxEditor& editor_;
};

BEGIN_MESSAGE_MAP(SECListBoxEditor::EditorEdit, CEdit)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(SECListBoxEditor, CWnd)
  ON_BN_CLICKED(kNewButtonId, OnNewButton)
  ON_BN_CLICKED(kDeleteButtonId, OnDeleteButton)
  ON_BN_CLICKED(kMoveUpButtonId, OnMoveUpButton)
  ON_BN_CLICKED(kMoveDownButtonId, OnMoveDownButton)
  ON_WM_SIZE()
END_MESSAGE_MAP()

SECListBoxEditor::SECListBoxEditor()
    : m_pList(std::make_unique<EditorList>(*this)), m_pEdit(std::make_unique<EditorEdit>(*this)) {}

SECListBoxEditor::~SECListBoxEditor() = default;

BOOL SECListBoxEditor::Initialize(UINT nID, CWnd* pParentWnd, int nFlags) {
  if (!pParentWnd || GetListBoxPtr()) return FALSE;
  HWND control = ::GetDlgItem(pParentWnd->m_hWnd, static_cast<int>(nID));
  // Refuses unless the parent's control is already wrapped by a permanent CListBox object; the
  // editor's own list then subclasses the handle.
  if (!dynamic_cast<CListBox*>(CWnd::FromHandlePermanent(control)) || !m_pList->SubclassWindow(control)) return FALSE;
  return Attach(pParentWnd, nFlags);
}

BOOL SECListBoxEditor::Initialize(CWnd* pWnd, UINT nID, int nFlags) {
  if (!pWnd || GetListBoxPtr()) return FALSE;
  CRect client;
  pWnd->GetClientRect(&client);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  if (!m_pList->Create(style, client, pWnd, nID)) return FALSE;
  return Attach(pWnd, nFlags);
}

BOOL SECListBoxEditor::Attach(CWnd* pParentWnd, int nFlags) {
  CRect place;
  m_pList->GetWindowRect(&place);
  pParentWnd->ScreenToClient(&place);
  // The row is at most kButtonSize high and never taller than the list. A list 150 high keeps 130
  // below a 20-pixel row, and one 12 high gives its whole place to the row. Without LBE_BUTTONS
  // the row is 0 and the editor's window stays hidden.
  const int row = (nFlags & LBE_BUTTONS) ? std::min(kButtonSize, place.Height()) : 0;
  const DWORD style = WS_CHILD | (row > 0 ? WS_VISIBLE : 0);
  if (!CreateEx(0, nullptr, nullptr, style, CRect(place.left, place.top, place.right, place.top + row), pParentWnd, 0)) {
    return FALSE;
  }
  m_pList->MoveWindow(place.left, place.top + row, place.Width(), place.Height() - row);
  // Each AddButton puts its button at the left end, so adding them in reverse gives New, Delete,
  // Up, Down from the left.
  AddButton(kMoveDownButtonId, "\u2193");
  AddButton(kMoveUpButtonId, "\u2191");
  AddButton(kDeleteButtonId, "\u00D7");
  AddButton(kNewButtonId, "+");
  // The edit is a child of the list, so the list's item rectangles place it without conversion.
  if (!m_pEdit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), m_pList.get(), 1)) return FALSE;
  if (CFont* font = m_pList->GetFont()) m_pEdit->SetFont(font);
  return TRUE;
}

// The list object exists from construction, so the window handle, not the pointer, shows whether
// Initialize succeeded.
CListBox* SECListBoxEditor::GetListBoxPtr() const { return m_pList->m_hWnd ? m_pList.get() : nullptr; }

void SECListBoxEditor::AddButton(UINT nID, LPCTSTR lpszCaption) {
  auto button = std::make_unique<CButton>();
  if (!button->Create(lpszCaption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, kButtonSize, kButtonSize), this,
                      nID)) {
    return;
  }
  m_buttons.insert(m_buttons.begin(), std::move(button));
  LayoutButtons();
}

void SECListBoxEditor::LayoutButtons() {
  CRect client;
  GetClientRect(&client);
  // Buttons are packed against the right edge. Four buttons in a client 200 wide sit at 120, 140,
  // 160 and 180.
  int left = client.right - static_cast<int>(m_buttons.size()) * kButtonSize;
  for (const auto& button : m_buttons) {
    button->MoveWindow(left, 0, kButtonSize, kButtonSize);
    left += kButtonSize;
  }
}

void SECListBoxEditor::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutButtons();
}

BOOL SECListBoxEditor::EditItem(int nIndex) {
  CListBox* list = GetListBoxPtr();
  if (!list || m_bEditing || nIndex < 0) return FALSE;
  // An index at or past the count appends an empty item and records an empty old text, so
  // ApplyEdit can tell an addition from a rename.
  m_bNewItem = nIndex >= list->GetCount();
  if (m_bNewItem) {
    nIndex = list->InsertString(-1, "");
    m_strOldText.Empty();
  } else {
    list->GetText(nIndex, m_strOldText);
  }
  list->SetCurSel(nIndex);
  m_nEditIndex = nIndex;
  // The flag is set before the hook runs, so OnEditingJustStarted already sees IsEditing as TRUE.
  m_bEditing = TRUE;
  OnEditingJustStarted();
  CRect rect;
  list->GetItemRect(nIndex, &rect);
  m_pEdit->SetWindowText(m_strOldText);
  m_pEdit->MoveWindow(&rect);
  m_pEdit->ShowWindow(SW_SHOW);
  m_pEdit->SetSel(0, -1);
  m_pEdit->SetFocus();
  return TRUE;
}

void SECListBoxEditor::SetEditText(LPCTSTR lpszText) {
  if (m_bEditing) m_pEdit->SetWindowText(lpszText);
}

void SECListBoxEditor::EndEditing(BOOL bTakeText) {
  if (!m_bEditing || m_bEnding) return;
  // Blocks the nested call that the edit's focus loss makes while this call hides the edit and
  // moves the focus.
  m_bEnding = TRUE;
  CString text;
  m_pEdit->GetWindowText(text);
  // The focus returns to the list only if the edit held it, so a loss of focus to another window
  // leaves the focus there.
  const bool hadFocus = CWnd::GetFocus() == m_pEdit.get();
  m_pEdit->ShowWindow(SW_HIDE);
  if (hadFocus) m_pList->SetFocus();
  // ApplyEdit runs while m_bEditing and the index are still set; they are cleared afterwards,
  // before OnEditingStopped.
  ApplyEdit(text, bTakeText);
  m_nEditIndex = -1;
  m_bNewItem = FALSE;
  m_bEditing = FALSE;
  m_bEnding = FALSE;
  OnEditingStopped();
}

void SECListBoxEditor::ApplyEdit(const CString& text, BOOL bTakeText) {
  CListBox& list = *m_pList;
  const int index = m_nEditIndex;
  if (!bTakeText || text.IsEmpty()) {
    // A new item that gets no text goes again; an old one emptied is deleted.
    if (m_bNewItem) {
      // A discarded new item is removed directly, with no hook and no notification, because none
      // announced it.
      list.DeleteString(static_cast<UINT>(index));
    } else if (bTakeText) {
      // Going through DeleteItem lets OnItemDelete refuse; the item then keeps its old text.
      DeleteItem(index);
    }
    return;
  }
  if (!m_bNewItem && text == m_strOldText) return;
  // ReplaceListItem keeps the item's data and returns where the text now stands, which the
  // selection, hooks and notification then use.
  const int at = corvant::mfc::ReplaceListItem(list, index, text, list.GetItemData(index));
  list.SetCurSel(at);
  if (m_bNewItem) {
    OnItemAdded(at, text);
    NotifySelectionMoved();
  } else {
    OnItemRenamed(at, m_strOldText, text);
    NotifyLine(LBEN_LINERENAMED, at);
  }
}

BOOL SECListBoxEditor::DeleteItem(int nIndex) {
  CListBox* list = GetListBoxPtr();
  if (!list || nIndex < 0 || nIndex >= list->GetCount()) return FALSE;
  CString text;
  list->GetText(nIndex, text);
  if (!OnItemDelete(nIndex, text)) return FALSE;
  list->DeleteString(static_cast<UINT>(nIndex));
  const int count = list->GetCount();
  // The item that took the deleted one's place is selected, or else the new last item: deleting
  // index 4 of 5 selects 3. An emptied list gets no selection, yet the parent still gets both
  // notifications.
  if (count > 0) list->SetCurSel(std::min(nIndex, count - 1));
  NotifyLine(LBEN_LINEDELETED, nIndex);
  NotifySelectionMoved();
  return TRUE;
}

BOOL SECListBoxEditor::MoveItem(int nIndex, int nDelta) {
  CListBox* list = GetListBoxPtr();
  const int target = nIndex + nDelta;
  // Both places must lie inside the list. Index 0 with delta -1 gives target -1 and FALSE, and a
  // zero delta also gives FALSE.
  if (!list || nDelta == 0 || nIndex < 0 || target < 0 || nIndex >= list->GetCount() || target >= list->GetCount()) {
    return FALSE;
  }
  corvant::mfc::SwapListItems(*list, nIndex, target);
  list->SetCurSel(target);
  NotifyLine(LBEN_LINEMOVED, nIndex, target);
  NotifySelectionMoved();
  return TRUE;
}

void SECListBoxEditor::NotifyLine(UINT code, int nLine, int nOtherLine) {
  LBENOTIFY notify;
  notify.hdr.code = code;
  notify.iLine = nLine;
  notify.iOtherLine = nOtherLine;
  // Goes out from the list's handle, so the parent hears it as a notification of the list, not of
  // the editor.
  corvant::mfc::NotifyParent(m_pList->m_hWnd, notify.hdr);
}

// Sent explicitly because selecting in code with SetCurSel sends no LBN_SELCHANGE of its own.
void SECListBoxEditor::NotifySelectionMoved() { corvant::mfc::NotifyParent(m_pList->m_hWnd, LBN_SELCHANGE); }

void SECListBoxEditor::OnListKey(UINT nChar) {
  CListBox* list = GetListBoxPtr();
  switch (nChar) {
    case VK_F2:
      // With no selection GetCurSel gives -1, which EditItem and DeleteItem refuse.
      EditItem(list->GetCurSel());
      break;
    case VK_INSERT:
      EditItem(list->GetCount());
      break;
    case VK_DELETE:
      DeleteItem(list->GetCurSel());
      break;
    default:
      break;
  }
}

void SECListBoxEditor::OnListDoubleClick(CPoint point) {
  m_pList->ClientToScreen(&point);
  // LBItemFromPt takes screen coordinates, hence the conversion. A point below the last item gives
  // -1 and no edit.
  const int index = LBItemFromPt(m_pList->m_hWnd, point, FALSE);
  if (index >= 0) EditItem(index);
}

void SECListBoxEditor::OnNewButton() {
  // The open edit is taken first; otherwise EditItem would refuse to open, and the edit might move
  // or delete the item before the selection is read.
  EndEditing(TRUE);
  if (CListBox* list = GetListBoxPtr()) EditItem(list->GetCount());
}

void SECListBoxEditor::OnDeleteButton() {
  EndEditing(TRUE);
  if (CListBox* list = GetListBoxPtr()) DeleteItem(list->GetCurSel());
}

void SECListBoxEditor::OnMoveUpButton() {
  EndEditing(TRUE);
  if (CListBox* list = GetListBoxPtr()) MoveItem(list->GetCurSel(), -1);
}

void SECListBoxEditor::OnMoveDownButton() {
  EndEditing(TRUE);
  if (CListBox* list = GetListBoxPtr()) MoveItem(list->GetCurSel(), 1);
}

void SECListBoxEditor::OnEditingJustStarted() {}

void SECListBoxEditor::OnEditingStopped() {}

void SECListBoxEditor::OnItemRenamed(int, CString, CString) {}

void SECListBoxEditor::OnItemAdded(int, CString) {}

// Every deletion goes through unless a derived editor refuses it.
BOOL SECListBoxEditor::OnItemDelete(int, CString) { return TRUE; }
