#pragma once
// The button control: push buttons, check boxes, radio buttons and group
// boxes over the matching Qt widgets, by style. A click tells the parent
// with BN_CLICKED. Automatic check boxes and radio buttons change their own
// state (an automatic radio button clears the others of its group); the
// others keep it until the program sets it.

#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CButton() = default;
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCheck() const;
  void SetCheck(int nCheck);
  // The picture shown instead of the text; each returns the previous one.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFFu; }

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
