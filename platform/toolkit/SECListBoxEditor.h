#pragma once
// An editor laid over a list box of texts: a row of small buttons above the
// list (New, Delete, Move Up, Move Down, and what a derived editor adds) and
// in-place editing of the items. A double click, F2 or New opens an edit over
// the item (New and Insert over a new empty item at the end); Enter or
// leaving the edit takes its text, Escape leaves the item as it was and a new
// item goes again. An edit taken empty deletes the item. Delete (the key or
// the button) removes the selected item; Move Up and Move Down swap it with
// its neighbour.
//
// The virtual hooks tell a derived editor what happened; OnItemDelete may
// refuse a deletion. Items are renamed, added and deleted while the editing
// flag (IsEditing) is still set when an in-place edit causes it; the flag is
// down again when OnEditingStopped runs.
//
// The list's parent hears of the changes too, after the hooks: a line
// deleted, moved or renamed comes as WM_NOTIFY from the list (LBENOTIFY,
// naming the line), and wherever the editor itself moves the selection (to
// a line it added, past a deleted line, with a moved line) the parent gets
// the list's LBN_SELCHANGE, as if the user had clicked there. A parent that
// keeps data beside the lines follows them with these alone.

#include <memory>
#include <vector>

#include "platform/mfc/Button.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"

// Initialize flags: the row of buttons above the list.
#define LBE_BUTTONS 0x0001
#define LBE_DEFAULT LBE_BUTTONS

// The notification codes of the list's parent.
#define LBEN_LINEDELETED 10
#define LBEN_LINEMOVED 11
#define LBEN_LINERENAMED 12

struct LBENOTIFY {
  NMHDR hdr;
  // The line deleted or renamed (its place after the rename), or the line
  // that moved, at the place it left.
  int iLine = -1;
  // A moved line's new place, where its neighbour was; -1 otherwise.
  int iOtherLine = -1;
};

class SECListBoxEditor : public CWnd {
  DECLARE_DYNAMIC(SECListBoxEditor)

 public:
  // The ids of the buttons in the row, as children of the editor's window.
  static constexpr UINT kNewButtonId = 1;
  static constexpr UINT kDeleteButtonId = 2;
  static constexpr UINT kMoveUpButtonId = 3;
  static constexpr UINT kMoveDownButtonId = 4;
  // The row's height; the buttons are square.
  static constexpr int kButtonSize = 20;

  SECListBoxEditor();
  ~SECListBoxEditor() override;

  // Takes over the parent's list box nID; the button row takes the top of
  // its place. FALSE when there is no such control or the editor already
  // has a list.
  virtual BOOL Initialize(UINT nID, CWnd* pParentWnd, int nFlags = LBE_DEFAULT);
  // Makes its list box, with the control id nID, filling the client area of
  // pWnd below the button row.
  virtual BOOL Initialize(CWnd* pWnd, UINT nID, int nFlags = LBE_DEFAULT);

  // The list the editor works on; null before Initialize.
  CListBox* GetListBoxPtr() const;
  // Whether an in-place edit is open.
  BOOL IsEditing() const { return m_bEditing; }

  // Opens the in-place edit over the item; an index at or past the end adds
  // a new empty item to edit. FALSE while an edit is open.
  BOOL EditItem(int nIndex);
  // Closes the in-place edit, taking its text or leaving the item as it was.
  void EndEditing(BOOL bTakeText);
  // Removes the item when OnItemDelete lets it go.
  BOOL DeleteItem(int nIndex);
  // Swaps the item with the one delta places away and selects it.
  BOOL MoveItem(int nIndex, int nDelta);

 protected:
  virtual void OnEditingJustStarted();
  virtual void OnEditingStopped();
  virtual void OnItemRenamed(int nIndex, CString strOldText, CString strNewText);
  virtual void OnItemAdded(int nIndex, CString strText);
  // TRUE lets the item go; it is still in the list while this runs.
  virtual BOOL OnItemDelete(int nIndex, CString strText);

  // Puts the text into the open in-place edit.
  void SetEditText(LPCTSTR lpszText);
  // Adds a button to the left end of the row.
  void AddButton(UINT nID, LPCTSTR lpszCaption);

  afx_msg void OnNewButton();
  afx_msg void OnDeleteButton();
  afx_msg void OnMoveUpButton();
  afx_msg void OnMoveDownButton();
  afx_msg void OnSize(UINT nType, int cx, int cy);

  BOOL m_bEditing = FALSE;

  DECLARE_MESSAGE_MAP()

 private:
  class EditorList;
  class EditorEdit;

  // Makes the button row over the top of the list's place and the edit.
  BOOL Attach(CWnd* pParentWnd, int nFlags);
  void LayoutButtons();
  void OnListKey(UINT nChar);
  void OnListDoubleClick(CPoint point);
  // Applies what the closed edit leaves: rename, add, delete or nothing.
  void ApplyEdit(const CString& text, BOOL bTakeText);
  // Tells the list's parent about a changed line, and that the selection moved.
  void NotifyLine(UINT code, int nLine, int nOtherLine = -1);
  void NotifySelectionMoved();

  std::unique_ptr<EditorList> m_pList;
  std::unique_ptr<EditorEdit> m_pEdit;
  std::vector<std::unique_ptr<CButton>> m_buttons;
  int m_nEditIndex = -1;
  BOOL m_bNewItem = FALSE;
  BOOL m_bEnding = FALSE;
  CString m_strOldText;
};
