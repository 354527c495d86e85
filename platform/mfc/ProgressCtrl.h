#pragma once
// The progress bar over a Qt progress bar: a range (0 to 100 at first), a
// position kept inside it and a step (10 at first). Stepping past the end
// starts again from the beginning, as the system's bar does.

#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CProgressCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  // Each returns the previous position.
  int SetPos(int nPos);
  int OffsetPos(int nPos);
  int StepIt();
  int GetPos() const;
  int SetStep(int nStep);

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
