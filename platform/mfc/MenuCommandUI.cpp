/*
 * Fills a popup menu's items from a window's command handlers. UpdateMenuItems sends
 * WM_INITMENUPOPUP, then walks the item positions with one MenuItemCmdUI, whose overrides write
 * Enable, SetCheck and SetText straight into the item at m_nIndex by position.
 */
#include "platform/mfc/MenuCommandUI.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Message.h"

namespace corvant::mfc {

namespace {

// A command update that lands in the menu's item.
class MenuItemCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override {
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  }
  void SetText(LPCTSTR lpszText) override {
    // The item is removed and reinserted at the same position with the same id, keeping only its
    // grayed, disabled and checked bits.
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    m_pMenu->RemoveMenu(m_nIndex, MF_BYPOSITION);
    m_pMenu->InsertMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
  }
};

}  // namespace

void UpdateMenuItems(CWnd* target, CMenu* popup, UINT index) {
  if (!target || !popup || !::IsMenu(popup->GetSafeHmenu())) return;
  target->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, FALSE));
  MenuItemCmdUI state;
  state.m_pMenu = popup;
  state.m_nIndexMax = popup->GetMenuItemCount();
  for (UINT i = 0; i < state.m_nIndexMax; ++i) {
    state.m_nID = popup->GetMenuItemID(static_cast<int>(i));
    // Id 0 (separators) and -1 (a sub-menu's position) get no command update.
    if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
    state.m_nIndex = i;
    // Reset for each item so that one item's Enable call does not carry over to the next.
    state.m_bEnableChanged = FALSE;
    state.DoUpdate(target, TRUE);
  }
}

}  // namespace corvant::mfc
