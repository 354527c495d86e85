#pragma once
// The list box over a Qt list widget: single selection, or several with
// LBS_MULTIPLESEL or LBS_EXTENDEDSEL; sorted with LBS_SORT. It answers the
// LB_ messages, and with LBS_NOTIFY tells its parent when the user changes
// the selection (LBN_SELCHANGE) or double-clicks an item (LBN_DBLCLK);
// changes made through messages are not announced.

#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  CListBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int AddString(LPCTSTR lpszItem);
  int InsertString(int nIndex, LPCTSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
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

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
