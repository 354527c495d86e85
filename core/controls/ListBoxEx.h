#pragma once
// A list of engineering numbers that the user edits in place, reorders by
// dragging or with Alt and the arrow keys, extends and shortens. Every value
// is an engineering number: an edit that leaves no number removes the item,
// and a value that another item already has (however it is written) is not
// taken twice. Each change of the list is posted to the notify window as
// kChangeMessage (WM_USER + 77, both parameters 0); nothing is posted when
// nothing changed.
//
// Editing: BeginEditItem lays the in-place edit over the item; Enter or
// leaving the edit takes the text, Escape restores the item's text, and an
// item added for the edit (New, Space) goes again when its edit is cancelled
// or left without a value.

#include <memory>

#include "core/controls/InPlaceEdit.h"
#include "platform/mfc/DragListBox.h"

class CListBoxEx : public CDragListBox {
  DECLARE_DYNCREATE(CListBoxEx)

 public:
  static constexpr UINT kChangeMessage = WM_USER + 77;

  CListBoxEx() = default;

  // Creates the in-place edit once, as a child with the list's font.
  void CreateEditor();
  // Starts editing: -1 means the current item, an index past the last item
  // appends a new empty one. Nothing while an item is being edited, when
  // editing is off or when there is no such item.
  void BeginEditItem(int index);
  // Ends editing. With keepOldText the item keeps the text it had (a new
  // one goes); otherwise the typed text, trimmed, replaces it as typed.
  void FinishEditItem(BOOL keepOldText);
  // Move the item by one place and select it; FALSE when it cannot move.
  BOOL MoveItemUp(int index);
  BOOL MoveItemDown(int index);
  void SwapItems(int a, int b);
  void ReplaceItemText(int index, const char* text, DWORD_PTR data);
  // Posts kChangeMessage to the notify window when there is one.
  void NotifyOwner();
  void SetNotifyWindow(CWnd* pWnd) { m_hNotifyWnd = pWnd ? pWnd->m_hWnd : nullptr; }

  int GetEditingItem() const { return m_nEditingItem; }
  int GetCurrentItem() const { return m_nCurrentItem; }
  int GetInsertMark() const { return m_nLast; }
  CInPlaceEdit* GetEditor() const { return m_pEditor.get(); }

  // Whether the item may be edited in place; TRUE.
  virtual BOOL CanEditItem(int index);
  // Asked when an edit ends: TRUE lets the typed text replace the item's.
  virtual BOOL EndEditItem(int index, BOOL cancelled);
  // The owner's hook for a record of code kIpcItemChanged; nothing here.
  virtual void OnEditItemChange(int index);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  // A drag starts without a mark; the first move shows it.
  BOOL BeginDrag(CPoint pt) override;
  // A drop that moves the item notifies the owner.
  void Dropped(int nSrcIndex, CPoint pt) override;

  // The mark before an item with that rectangle: a bar over the item's top
  // edge and a post at each of its ends, all drawn by inverting.
  static void InsertMarkRects(const CRect& item, CRect rects[3]);

 protected:
  void PreSubclassWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Drag steps are refused while an item is edited or reordering is off.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void InvertInsertMark(CDC* pDC, const CRect& item) override;
  // The item other than `except` that reads as the same value as the text
  // (however either is written); -1 when none does or the text is no number.
  int FindSameValue(const CString& text, int except) const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnCtrlMsg(WPARAM wParam, LPARAM lParam);

  // The style word the edit is made with; its bit 0x4000 leaves room at the
  // right of the edited item.
  DWORD m_dwEditStyle = 0x4000;
  BOOL m_bCanEdit = TRUE;
  BOOL m_bCanReorder = TRUE;

  DECLARE_MESSAGE_MAP()

 private:
  bool HasCurrentItem() const;

  std::unique_ptr<CInPlaceEdit> m_pEditor;
  int m_nCurrentItem = -1;
  int m_nEditingItem = -1;
  BOOL m_bEditingNewItem = FALSE;
  HWND m_hNotifyWnd = nullptr;
};
