#pragma once
// The toolbar customisation page (dialog 43100): the manager's toolbars,
// the shown ones selected, and the tooltip, cool-look and large-button
// settings of all of them. OK or Apply puts the choices into effect.

#include "platform/mfc/PropertyPage.h"

class SECToolBarManager;

// The page's controls.
#define IDC_TOOLBAR_LIST 43101
#define IDC_TOOLBAR_TOOLTIPS 43102
#define IDC_TOOLBAR_LARGEBUTTONS 43103
#define IDC_TOOLBAR_COOLLOOK 43104

class SECToolBarsPage : public CPropertyPage {
  DECLARE_DYNAMIC(SECToolBarsPage)

 public:
  static constexpr UINT kTemplateId = 43100;

  explicit SECToolBarsPage(SECToolBarManager* pManager = nullptr);
  void SetManager(SECToolBarManager* pManager) { m_pManager = pManager; }

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;

 private:
  SECToolBarManager* m_pManager;
};
