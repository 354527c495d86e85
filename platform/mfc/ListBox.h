#pragma once
// The list box over a Qt list widget: single selection, or several with
// LBS_MULTIPLESEL or LBS_EXTENDEDSEL; sorted with LBS_SORT. It answers the
// LB_ messages, and with LBS_NOTIFY tells its parent when the user changes
// the selection (LBN_SELCHANGE) or double-clicks an item (LBN_DBLCLK);
// changes made through messages are not announced.
//
// A list created with LBS_OWNERDRAWFIXED asks its parent for the item height
// (WM_MEASUREITEM) when it is created and for each item's drawing
// (WM_DRAWITEM, with a context that holds the list's font); the parent's
// default handling hands both back to the list's DrawItem and MeasureItem. Mouse messages, item rectangles and the
// drawing of items are in the list's client coordinates, frame included, as
// everything of a window here. A horizontal extent (LB_SETHORIZONTALEXTENT)
// is the width the list scrolls over; without one, it does not scroll
// sideways. A list made a drag list (see DragList.h) runs the drag protocol
// in its default handling of the mouse. What a client context inverts on the
// list outside its painting (a drag's insertion mark) shows over the items
// (see WindowOverlay.h).

#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CListBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int AddString(LPCTSTR lpszItem);
  int InsertString(int nIndex, LPCTSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  // Adds the names LB_DIR lists (see DirListing.h); the index of the last
  // one added, LB_ERR when none was.
  int Dir(UINT attr, LPCTSTR lpszWildCard);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // Several selected items (multiple-selection list boxes only; LB_ERR otherwise).
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, int* rgIndex) const;
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  // The item's rectangle in client coordinates, as wide as the client area
  // (or the horizontal extent when that is wider); LB_ERR for a bad index.
  int GetItemRect(int nIndex, LPRECT lpRect) const;
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int cxExtent);

  // Owner drawing: what an item looks like and how high items are.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Asks the parent for the item height of an owner-drawn list.
  void MeasureOwnerDrawnItems();
};

namespace corvant::mfc {

// Puts the text and data in place of the item, with the list's redrawing
// held back meanwhile; the item's index, LB_ERR for a bad one.
int ReplaceListItem(CListBox& list, int index, LPCTSTR text, DWORD_PTR data);
// Exchanges the texts and data of two items, the lower index first.
void SwapListItems(CListBox& list, int a, int b);

}  // namespace corvant::mfc
