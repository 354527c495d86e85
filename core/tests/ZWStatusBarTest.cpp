/*
 * Tests the main frame's status bar: run-status text in its pane, the run pane's width against
 * each run text, and the busy animation. The bar creates the animation only once the frame reports
 * a loaded workspace. The fixture opens a main frame and keeps its bar. Tick moves the scripted
 * clock on by whole animation frame periods and pumps messages after each one, so every timer that
 * came due fires before the test checks frame numbers, visibility or placement.
 */
#include <gtest/gtest.h>

#include "core/tests/MainFrameFixture.h"
#include "platform/mfc/AnimateCtrl.h"
#include "platform/mfc/MessagePump.h"

namespace corvant::core::testing {
namespace {

class ZWStatusBarTest : public MainFrameTest {
 protected:
  ZWStatusBarTest() {
    OpenFrame();
    m_bar = m_pFrame->GetStatusBar();
  }
  // Frame periods of the service clock, and the timers that fell due.
  void Tick(int periods) {
    // Pumping after every single period, not once at the end, lets each due timer fire in its own
    // turn, so Tick(3) should leave the animation on frame 3.
    for (int i = 0; i < periods; ++i) {
      m_interaction.Advance(CAnimateCtrl::kFramePeriod);
      mfc::PumpPendingMessages();
    }
  }
  CZWStatusBar* m_bar = nullptr;
};

TEST_F(ZWStatusBarTest, TheRunStatusGoesToPaneFour) {
  m_bar->SetRunStatusText("Optimizer running");
  EXPECT_EQ(m_bar->GetPaneText(CZWStatusBar::kRunStatusPane), "Optimizer running");
  m_bar->SetRunStatusText("");
  EXPECT_EQ(m_bar->GetPaneText(CZWStatusBar::kRunStatusPane), "");
}

// Every text the run pane shows fits in it, in the bar's own font: none
// reads "Monte Carlo runnir". The pane is never below its 112 pixels.
TEST_F(ZWStatusBarTest, TheRunPaneHoldsEachOfItsTextsWhole) {
  UINT id = 0;
  UINT style = 0;
  int width = 0;
  m_bar->GetPaneInfo(CZWStatusBar::kRunStatusPane, id, style, width);
  EXPECT_GE(width, CZWStatusBar::kRunStatusWidth);
  // The string ID range is inclusive at both ends. ASSERT stops the loop at a string that fails to
  // load, so no width is checked against an empty text.
  for (UINT textId = CZWStatusBar::kFirstRunTextId; textId <= CZWStatusBar::kLastRunTextId; ++textId) {
    CString text;
    ASSERT_TRUE(text.LoadString(textId)) << textId;
    SCOPED_TRACE(text.str());
    EXPECT_GE(width, m_bar->GetTextWidth(text));
  }
}

TEST_F(ZWStatusBarTest, BeforeTheWorkspaceLoadsStartAndStopDoNothing) {
  EXPECT_EQ(m_bar->GetRunAnimation(), nullptr);
  m_bar->StartRunAnimation();
  m_bar->StopRunAnimation();
  EXPECT_EQ(m_bar->GetRunAnimation(), nullptr);
}

TEST_F(ZWStatusBarTest, TheBusyAnimationStepsWithTheClockInPaneFive) {
  ASSERT_TRUE(m_pFrame->OnWorkspaceLoaded());
  CAnimateCtrl* animation = m_bar->GetRunAnimation();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->GetDlgCtrlID(), 26835);
  EXPECT_EQ(animation->GetParent(), m_bar);
  EXPECT_FALSE(animation->IsWindowVisible()) << "nothing runs: no busy picture";
  m_bar->StartRunAnimation();
  EXPECT_TRUE(animation->IsWindowVisible());
  Tick(3);
  EXPECT_EQ(animation->GetCurrentFrame(), 3);
  // Together with the earlier Tick(3) this makes exactly GetFrameCount() periods: with 12 frames,
  // 3 + 9 = 12 wraps back to frame 0.
  Tick(animation->GetFrameCount() - 3);
  EXPECT_EQ(animation->GetCurrentFrame(), 0) << "it repeats without end";
  Tick(2);
  // The clock has just left the animation on frame 2, so the checks below show that stopping
  // rewinds it to frame 0 rather than pausing it.
  m_bar->StopRunAnimation();
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(animation->GetCurrentFrame(), 0) << "stopped on its first frame";
  EXPECT_FALSE(animation->IsWindowVisible()) << "which does not show";
  Tick(2);
  EXPECT_EQ(animation->GetCurrentFrame(), 0);
}

TEST_F(ZWStatusBarTest, TheRunningAnimationFollowsTheBarsVisibilityAtTheNextLayout) {
  m_pFrame->OnWorkspaceLoaded();
  CAnimateCtrl* animation = m_bar->GetRunAnimation();
  ASSERT_NE(animation, nullptr);
  m_bar->StartRunAnimation();
  m_bar->ShowWindow(SW_HIDE);
  // The animation's visibility is checked only after the bar handles WM_SIZE, because the test
  // expects it to follow the bar's visibility at that layout and not at ShowWindow.
  m_bar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 22));
  EXPECT_FALSE(animation->IsWindowVisible());
  m_bar->ShowWindow(SW_SHOW);
  m_bar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 22));
  EXPECT_TRUE(animation->IsWindowVisible());
  CRect pane;
  m_bar->GetItemRect(CZWStatusBar::kAnimationPane, &pane);
  RECT placed;
  WINDOWPLACEMENT placement;
  ASSERT_TRUE(animation->GetWindowPlacement(&placement));
  placed = placement.rcNormalPosition;
  // Inside the pane's border, which stays in sight around it.
  EXPECT_EQ(placed.left, pane.left + SECStatusBar::kPaneBorder);
  EXPECT_EQ(placed.right, pane.right - SECStatusBar::kPaneBorder);
  EXPECT_EQ(placed.top, pane.top + SECStatusBar::kPaneBorder);
  EXPECT_EQ(placed.bottom, pane.bottom - SECStatusBar::kPaneBorder);

  // A second load replaces the animation with a new one.
  m_pFrame->OnWorkspaceLoaded();
  ASSERT_NE(m_bar->GetRunAnimation(), nullptr);
  EXPECT_EQ(m_bar->GetRunAnimation()->GetParent(), m_bar);
}

}  // namespace
}  // namespace corvant::core::testing
