// The splash window: shown only when enabled, once at a time, for 2500 ms of
// the clock whatever the user does meanwhile.

#include "app/splash/SplashWnd.h"

#include "app/tests/AppTestSupport.h"
#include "platform/mfc/MessagePump.h"

namespace corvant::app::testing {
namespace {

class SplashWndTest : public AppTest {
 protected:
  // Destroys any splash still showing and turns splashing off, so each test starts with no window
  // and with the switch off.
  ~SplashWndTest() override {
    if (CSplashWnd* splash = CSplashWnd::Current()) splash->DestroyWindow();
    CSplashWnd::EnableSplash(FALSE);
  }
  // Moves the test clock forward, then pumps pending messages, so whatever the advance set off is
  // handled before the next check.
  void Wait(std::uint64_t milliseconds) {
    m_interaction.Advance(milliseconds);
    mfc::PumpPendingMessages();
  }
};

TEST_F(SplashWndTest, AStartByAutomationShowsNoSplash) {
  CSplashWnd::EnableSplash(FALSE);
  CSplashWnd::ShowSplash(m_pFrame);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(SplashWndTest, TheSplashShowsThePictureOnceAndClosesAfter2500MsEvenWhenClicked) {
  CSplashWnd::EnableSplash(TRUE);
  CSplashWnd::ShowSplash(m_pFrame);
  CSplashWnd* splash = CSplashWnd::Current();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->IsWindowVisible());
  CRect rect;
  splash->GetWindowRect(&rect);
  // The window takes the picture's fixed size of 460 by 300.
  EXPECT_EQ(rect.Size(), CSize(460, 300));

  CSplashWnd::ShowSplash(m_pFrame);
  EXPECT_EQ(CSplashWnd::Current(), splash) << "one splash at a time";

  // Neither clicks nor Escape shorten the time: at 2499 ms the splash is still up, and one more
  // millisecond closes it.
  splash->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
  splash->SendMessage(WM_LBUTTONUP, 0, 0);
  splash->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Wait(2499);
  EXPECT_EQ(CSplashWnd::Current(), splash);
  Wait(1);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

}  // namespace
}  // namespace corvant::app::testing
