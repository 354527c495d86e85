#pragma once
// The grid window's tooltip: texts by tool id, shown at the mouse pointer
// while the tooltip is active. Its delays (TTDT_INITIAL, TTDT_AUTOPOP,
// TTDT_RESHOW) are kept; TTDT_AUTOMATIC sets them back to their defaults.

#include <map>

#include "platform/mfc/String.h"
#include "platform/win32/CommCtrl.h"

class CWnd;

class CGXToolTip {
 public:
  CGXToolTip();

  void Activate(BOOL bActivate);
  BOOL IsActive() const { return m_bActive; }
  // Hides the tip that shows.
  void Pop();
  BOOL IsShown() const { return m_bShown; }
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetDelayTime(DWORD dwDuration) const;
  // Sets the text of a tool of the window; while the tooltip is active the
  // text shows at once at the mouse pointer.
  void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT nIDTool);
  CString GetText(UINT nIDTool) const;

 private:
  BOOL m_bActive = TRUE;
  BOOL m_bShown = FALSE;
  int m_delays[4];
  std::map<UINT, CString> m_texts;
};
