#pragma once
// The object a command-update handler (ON_UPDATE_COMMAND_UI) receives: it
// stands for one menu item, toolbar button or control and lets the handler
// enable, check and label it. The base works on a window (m_pOther);
// menus, toolbars and status bars derive to apply the state to their items.

#include "platform/win32/WinDef.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  // Lets the update go on to the next target in the routing.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks target for the item's state. When nobody enabled or disabled the
  // item and bDisableIfNoHandler is set, the item is enabled exactly when the
  // command has a handler. Returns whether an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  UINT m_nIndexMax = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};
