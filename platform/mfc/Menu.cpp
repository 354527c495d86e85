#include "platform/mfc/Menu.h"

#include <map>
#include <memory>

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MenuCommandUI.h"
#include "platform/mfc/MenuResource.h"
#include "platform/mfc/Wnd.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

// The objects that hold a menu, by handle.
thread_local std::map<HMENU, CMenu*> t_holders;

// Objects made by FromHandle; they are detached before they go, so they never destroy their menu.
struct TemporaryMenus {
  std::map<HMENU, std::unique_ptr<CMenu>> menus;
  ~TemporaryMenus() {
    for (auto& [handle, menu] : menus) menu->Detach();
  }
};
thread_local TemporaryMenus t_temporaries;

}  // namespace

CMenu::~CMenu() {
  if (!m_hMenu) return;
  // A temporary object only lends its handle.
  auto temporary = t_temporaries.menus.find(m_hMenu);
  if (temporary != t_temporaries.menus.end() && temporary->second.get() == this) {
    Detach();
    return;
  }
  DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  if (auto holder = t_holders.find(hMenu); holder != t_holders.end()) return holder->second;
  // Temporary objects of menus that are gone go now.
  for (auto it = t_temporaries.menus.begin(); it != t_temporaries.menus.end();) {
    if (::IsMenu(it->first)) {
      ++it;
      continue;
    }
    it->second->Detach();
    it = t_temporaries.menus.erase(it);
  }
  std::unique_ptr<CMenu>& temporary = t_temporaries.menus[hMenu];
  if (!temporary) {
    temporary = std::make_unique<CMenu>();
    temporary->m_hMenu = hMenu;
  }
  return temporary.get();
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource))); }

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
  HMENU menu = Detach();
  return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (m_hMenu || !hMenu) return FALSE;
  m_hMenu = hMenu;
  t_holders[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  if (auto holder = t_holders.find(menu); holder != t_holders.end() && holder->second == this) t_holders.erase(holder);
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }

UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  ::GetMenuString(m_hMenu, nIDItem, rString.GetBuffer(length), length + 1, nFlags);
  rString.ReleaseBuffer(length);
  return length;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }

namespace {

// The popup and each of its sub-menus, as the frame's handlers decide them.
void UpdateMenuTree(CWnd* frame, CMenu* popup, UINT index) {
  corvant::mfc::UpdateMenuItems(frame, popup, index);
  const UINT count = popup->GetMenuItemCount();
  for (UINT i = 0; i < count; ++i) {
    if (CMenu* sub = popup->GetSubMenu(static_cast<int>(i))) UpdateMenuTree(frame, sub, i);
  }
}

}  // namespace

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // A frame's popup (a context menu) reads as the menu row reads: the
  // frame's command routing decides its items before it shows, sub-menus
  // included, since it shows whole.
  if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) UpdateMenuTree(pWnd, this, 0);
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
