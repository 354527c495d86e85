#pragma once
// The combo box over a Qt combo box: editable for CBS_DROPDOWN and
// CBS_SIMPLE, a fixed list for CBS_DROPDOWNLIST, sorted with CBS_SORT. It
// answers the CB_ messages and WM_SETTEXT/WM_GETTEXT (the edit text, or the
// selected item's text for a fixed list), and tells its parent when it gets
// or loses the focus (CBN_SETFOCUS, CBN_KILLFOCUS), when the user picks
// an item (CBN_SELCHANGE) or types (CBN_EDITCHANGE); changes made through
// messages are not announced. Its list announces that it drops down
// (CBN_DROPDOWN, before it shows) and closes (CBN_CLOSEUP).

#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CComboBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  BOOL LimitText(int nMaxChars);

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
