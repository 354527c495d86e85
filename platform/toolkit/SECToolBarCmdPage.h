#pragma once
// The toolbar customisation's Commands page (dialog 43110): the manager's
// buttons grouped per toolbar, one group at a time. Dragging a button out
// of the page and dropping it on one of the manager's toolbars puts the
// button into that toolbar at the place it was dropped. The drag follows
// the mouse from the page itself, so it works while the sheet is modal.

#include <memory>

#include "platform/mfc/PropertyPage.h"

class SECToolBarManager;
class QPoint;
class QWidget;

// The page's controls.
#define IDC_TOOLBAR_CATEGORIES 43111
#define IDC_TOOLBAR_BUTTONS 43112

namespace corvant::toolkit {
class CommandPalette;
}

class SECToolBarCmdPage : public CPropertyPage {
  DECLARE_DYNAMIC(SECToolBarCmdPage)

 public:
  static constexpr UINT kTemplateId = 43110;

  explicit SECToolBarCmdPage(SECToolBarManager* pManager = nullptr);
  ~SECToolBarCmdPage() override;

  BOOL OnInitDialog() override;

  // The box of the shown group's buttons; null before the page is made.
  QWidget* GetButtonBox() const;
  // Drops the command at the screen point: it joins the manager's toolbar
  // there, before the button under the point or after the last. FALSE when
  // no toolbar of the manager is there or it has the command already.
  BOOL DropCommand(UINT nID, const QPoint& globalPos);

 protected:
  afx_msg void OnCategoryChanged();

 private:
  void ShowGroup(int index);

  SECToolBarManager* m_pManager;
  corvant::toolkit::CommandPalette* m_pPalette = nullptr;

  DECLARE_MESSAGE_MAP()
};
