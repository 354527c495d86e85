#pragma once
// The chart view's tip: one line of text shown at a point of the screen
// until it is hidden or replaced.

#include "platform/mfc/Geometry.h"
#include "platform/mfc/String.h"

class CWnd;

class SRGTipWnd {
 public:
  // Shows the text at the screen point, over the view's window; an empty
  // text hides the tip.
  void Show(const CString& text, const CPoint& screenPoint, CWnd* pOwner);
  void Hide();

  BOOL IsShown() const { return m_bShown; }
  const CString& GetText() const { return m_strText; }
  const CPoint& GetScreenPoint() const { return m_screenPoint; }

 private:
  BOOL m_bShown = FALSE;
  CString m_strText;
  CPoint m_screenPoint;
};
