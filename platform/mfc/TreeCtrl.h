#pragma once
// The tree view over a Qt tree widget: items with a text, an image from the
// attached image list (one for the plain and one for the selected look) and
// item data, walked by parent, child and sibling. An HTREEITEM stays valid
// until its item is deleted. Clicks reach the parent as NM_CLICK, NM_DBLCLK
// and NM_RCLICK notifications; a handler finds the item under the cursor
// with HitTest, in client coordinates.

#include "platform/mfc/ImageList.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CTreeCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Inserts below hParent (TVI_ROOT: at the top level) after hInsertAfter
  // (TVI_FIRST, TVI_LAST or a child of hParent); null on failure.
  HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  // Deletes the item with everything below it.
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems();
  UINT GetCount() const;

  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  // The related item by the TVGN_ code; null when there is none.
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
  BOOL ItemHasChildren(HTREEITEM hItem) const;

  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  // TVIS_SELECTED and TVIS_EXPANDED.
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;

  BOOL Expand(HTREEITEM hItem, UINT nCode);
  BOOL SelectItem(HTREEITEM hItem);
  HTREEITEM GetSelectedItem() const;
  BOOL EnsureVisible(HTREEITEM hItem);
  // The item's rectangle in client coordinates: the whole row, or its text
  // only; false when the item is hidden below a collapsed parent.
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
  // The item at the client point, null when none; the flags say where the
  // point lies (TVHT_ codes).
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;

  // TVSIL_NORMAL; returns the list attached before. The list is not owned.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
