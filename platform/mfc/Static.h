#pragma once
// The static control over a Qt label: text (its "&" marks dropped unless
// SS_NOPREFIX), an icon (SS_ICON) or a picture (SS_BITMAP), or an etched or
// filled frame. An icon or picture control of a dialog template names its
// resource in its text as "#<id>".

#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CStatic() = default;
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

  // Each returns the previous picture of its kind.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
