/*
 * Checks the animation control: opening a frame strip by resource id, stepping one frame per frame
 * period of a scripted clock, looping, playing a counted range and seeking. The fixture makes a
 * parent window with the control as its child. Time moves only when Tick advances the scripted
 * clock and pumps the messages that fell due.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/mfc/AnimateCtrl.h"
#include "platform/mfc/MessagePump.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {
namespace {

constexpr UINT kBusyAnimation = 26833;
// -1 as UINT: Play(0, kAll, kAll) plays to the end and loops, and Seek(kAll) goes to the last
// frame, 7 of 8.
constexpr UINT kAll = static_cast<UINT>(-1);

class AnimateCtrlTest : public ::testing::Test {
 protected:
  AnimateCtrlTest() {
    TestApplication();
    EXPECT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_TRUE(m_animation.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, CRect(0, 0, 32, 20), &m_parent, 1));
  }
  ~AnimateCtrlTest() override {
    m_parent.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // One frame period of the service clock, then the timers that fell due.
  void Tick(int periods = 1) {
    for (int i = 0; i < periods; ++i) {
      m_interaction.Advance(CAnimateCtrl::kFramePeriod);
      mfc::PumpPendingMessages();
    }
  }

  ScriptedInteraction m_interaction;
  CWnd m_parent;
  CAnimateCtrl m_animation;
};

TEST_F(AnimateCtrlTest, OpensTheFrameStripAndShowsItsFirstFrame) {
  ASSERT_TRUE(m_animation.Open(kBusyAnimation));
  EXPECT_EQ(m_animation.GetFrameCount(), 8);
  EXPECT_EQ(m_animation.GetCurrentFrame(), 0);
  // A failed Open leaves no frames, so Play then fails.
  EXPECT_FALSE(m_animation.Open(1));
  EXPECT_EQ(m_animation.GetFrameCount(), 0);
  EXPECT_FALSE(m_animation.Play(0, kAll, kAll));
}

TEST_F(AnimateCtrlTest, StepsOneFrameEachPeriodOfTheClockAndLoops) {
  ASSERT_TRUE(m_animation.Open(kBusyAnimation));
  ASSERT_TRUE(m_animation.Play(0, kAll, kAll));
  EXPECT_EQ(m_animation.GetCurrentFrame(), 0);
  mfc::PumpPendingMessages();
  EXPECT_EQ(m_animation.GetCurrentFrame(), 0) << "no time has passed";
  Tick(3);
  EXPECT_EQ(m_animation.GetCurrentFrame(), 3);
  // 3 + 5 = 8 steps over 8 frames wraps back to frame 0.
  Tick(5);
  EXPECT_EQ(m_animation.GetCurrentFrame(), 0) << "after the last frame comes the first";
  EXPECT_TRUE(m_animation.IsPlaying());
  m_animation.Stop();
  Tick(2);
  EXPECT_EQ(m_animation.GetCurrentFrame(), 0);
  EXPECT_FALSE(m_animation.IsPlaying());
}

TEST_F(AnimateCtrlTest, ACountedPlayEndsOnItsLastFrame) {
  ASSERT_TRUE(m_animation.Open(kBusyAnimation));
  // Frames 2 to 4, twice: two ticks reach 4, three more go 2, 3, 4, and the play stops on 4.
  ASSERT_TRUE(m_animation.Play(2, 4, 2));
  Tick(2);
  EXPECT_EQ(m_animation.GetCurrentFrame(), 4);
  Tick(3);
  EXPECT_EQ(m_animation.GetCurrentFrame(), 4);
  EXPECT_FALSE(m_animation.IsPlaying());
  EXPECT_TRUE(m_animation.Seek(kAll));
  EXPECT_EQ(m_animation.GetCurrentFrame(), 7);
}

}  // namespace
}  // namespace corvant::testing
