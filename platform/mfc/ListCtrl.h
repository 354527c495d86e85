#pragma once
// The list view in report form over a Qt tree widget without branches: rows
// of items with texts per column, an image from the attached image list,
// item data and selection. Without LVS_SINGLESEL several rows can be
// selected; LVS_NOCOLUMNHEADER hides the header. Clicks reach the parent as
// NM_CLICK and NM_DBLCLK notifications. Items keep the system's narrow
// margins, so a column as wide as its text plus the image's room shows the
// text whole.

#include "platform/mfc/Collections.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CListCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Returns the new column's index, -1 on failure. A width of -1 takes a default.
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  // A negative width fits the column to its contents.
  BOOL SetColumnWidth(int nCol, int cx);
  int GetColumnWidth(int nCol) const;

  // Returns the new item's index (an index past the end appends), -1 on failure.
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  CString GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;

  // LVIS_SELECTED and LVIS_FOCUSED; item -1 means every item.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  UINT GetSelectedCount() const;
  // The first item after nItem (-1: from the start) with the states the flags
  // name (LVNI_SELECTED, LVNI_FOCUSED; LVNI_ALL: any); -1 when none.
  int GetNextItem(int nItem, int nFlags) const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  // Reorders the items by the function over their item data; items that
  // compare equal keep their order, and each keeps its selection and focus.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

  // Returns the list attached before; the list is not owned.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;
  // The text's width in the font the list draws with: the one set with
  // WM_SETFONT, else the toolkit's.
  int GetStringWidth(LPCTSTR lpsz) const;
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
