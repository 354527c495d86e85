#pragma once
// The framework's menu object over an HMENU (see platform/win32/Menu.h).
// A CMenu made with CreateMenu, CreatePopupMenu or LoadMenu destroys its
// menu with itself unless the menu was detached. FromHandle gives a
// temporary object for a handle no CMenu holds, which never destroys it.

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/win32/Menu.h"

class CWnd;

class CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)

 public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }  // NOLINT: converts like the framework's
  HMENU GetSafeHmenu() const { return m_hMenu; }

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // The menu of a MENU resource (see MenuResource.h).
  BOOL LoadMenu(UINT nIDResource);
  BOOL DestroyMenu();
  BOOL Attach(HMENU hMenu);
  HMENU Detach();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  // The sub-menu at the position, as a temporary object; null when none.
  CMenu* GetSubMenu(int nPos) const;
  // The object that holds the menu, else a temporary one kept while the menu
  // exists; null for null.
  static CMenu* FromHandle(HMENU hMenu);
  // Shows the popup menu at the screen point for the window; see ::TrackPopupMenu.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
