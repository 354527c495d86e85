#pragma once
// The toolkit's MDI menu bar: a control bar over QMenuBar that shows a menu
// (HMENU) as the frame's menu row. Its buttons are the menu's titles: a
// title opens its menu, a command item sends its command to the frame.

#include "platform/toolkit/SECCustomToolBar.h"

// The menu bar's bar id.
#define SEC_IDW_MENUBAR 0xE850u

class SECMDIMenuBar : public SECCustomToolBar {
  DECLARE_DYNCREATE(SECMDIMenuBar)

 public:
  SECMDIMenuBar() = default;

  // Shows the menu; the caller keeps it and it must outlive its showing.
  void SetMenu(HMENU hMenu);
  HMENU GetMenu() const { return m_hMenu; }
  // The number of titles in the bar.
  int GetTitleCount() const;

  // The position of the title under the point, or -1.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;

 private:
  HMENU m_hMenu = nullptr;
};
