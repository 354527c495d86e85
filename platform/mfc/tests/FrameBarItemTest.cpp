// The frame's bar items (View > Status Bar) with a child window in front:
// the child, first on the command route, has no such bar and passes the
// item on to the main window, whose bar it shows.

#include <gtest/gtest.h>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/tests/DocViewFixture.h"
#include "platform/testing/CommandState.h"

namespace corvant::testing::docview {
namespace {

class TestBar : public CControlBar {};

TEST_F(DocViewTest, TheBarItemFollowsTheMainWindowsBarWithAChildInFront) {
  TestBar bar;
  ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), m_pMainFrame, AFX_IDW_STATUS_BAR));
  ASSERT_NE(OpenNew(), nullptr);
  ASSERT_NE(m_pMainFrame->MDIGetActive(), nullptr);
  CommandState state = UpdateCommand(*m_pMainFrame, ID_VIEW_STATUS_BAR, TRUE);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.checked, 1);
  m_pMainFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(bar.IsWindowVisible());
  state = UpdateCommand(*m_pMainFrame, ID_VIEW_STATUS_BAR, TRUE);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.checked, 0);
}

}  // namespace
}  // namespace corvant::testing::docview
