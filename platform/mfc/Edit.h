#pragma once
// The edit control over a Qt line edit, or a plain-text editor with
// ES_MULTILINE. It answers the edit messages (EM_SETSEL, EM_REPLACESEL,
// EM_LIMITTEXT, ...) and WM_SETTEXT/WM_GETTEXT, and tells its parent about
// changes with EN_CHANGE (not for text a multi-line control is given through
// WM_SETTEXT, as the system does) and about losing the focus with
// EN_KILLFOCUS. Positions count characters. Mouse
// messages of a multi-line control come in client coordinates.

#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CEdit() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // start -1 removes the selection; end -1 selects to the end.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  // The left margin in the low word, the right one in the high word (EM_SETMARGINS sets them).
  DWORD GetMargins() const;
  // 0 lifts the limit. Only a single-line control holds typing to it (at most
  // 32767 characters either way); a multi-line control keeps the limit for
  // GetLimitText but takes text of any length.
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
