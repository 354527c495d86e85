// A popup menu that a frame owns reads as the frame's command routing
// decides, sub-menus included, as the menu bar's drop-downs do; one that
// another window owns shows its items as they are.

#include <gtest/gtest.h>

#include "platform/mfc/Menu.h"
#include "platform/mfc/tests/DocViewFixture.h"

namespace corvant::testing::docview {
namespace {

// A popup with a command everyone handles, one nobody handles, and a
// sub-menu with a command of the application's and nobody's again.
void FillPopup(CMenu& popup) {
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, kCmdEveryone, "Everyone");
  popup.AppendMenu(MF_STRING, kCmdNobody, "Nobody");
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, kCmdAppOnly, "Application");
  sub.AppendMenu(MF_STRING, kCmdNobody, "Nobody");
  popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "More");
}

std::vector<bool> EnabledStates(const std::vector<platform::PopupMenuItem>& items) {
  std::vector<bool> states;
  for (const auto& item : items) {
    if (!item.items.empty()) {
      for (bool state : EnabledStates(item.items)) states.push_back(state);
    } else {
      states.push_back(item.enabled);
    }
  }
  return states;
}

TEST_F(DocViewTest, AFramesPopupMenuIsEnabledByItsCommandRoutingAndAnotherWindowsIsLeftAlone) {
  CDocument* document = OpenNew();
  ASSERT_NE(document, nullptr);
  CMenu owned;
  FillPopup(owned);
  owned.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, m_pMainFrame);
  ASSERT_EQ(m_interaction.PopupMenus().size(), 1u);
  EXPECT_EQ(EnabledStates(m_interaction.PopupMenus()[0].items), (std::vector<bool>{true, false, true, false}));

  CMenu viewOwned;
  FillPopup(viewOwned);
  viewOwned.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, 10, 10, FirstView(document));
  ASSERT_EQ(m_interaction.PopupMenus().size(), 2u);
  EXPECT_EQ(EnabledStates(m_interaction.PopupMenus()[1].items), (std::vector<bool>{true, true, true, true}));
}

}  // namespace
}  // namespace corvant::testing::docview
