/*
 * Tests the progress dialog: its caption and text from string resources or defaults, Show and Hide
 * acting on a window made once, and the Cancel button, which runs the callback, then hides and
 * destroys the window. PumpMessages serves pending messages while the work runs, and after a stop
 * it reports the stop and handles nothing. A preferred string table supplies the texts, the
 * scripted interaction's clock fires the timers, and a hidden ticker window stands in for the
 * work.
 */
#include "core/dialogs/ZWProgressDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tests/FrameworkTestSupport.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/testing/PreferredResources.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

// 31961 and 31962 are in the test's string table; 31969 is not, so it yields the default texts.
constexpr UINT kCaptionId = 31961;
constexpr UINT kTextId = 31962;
constexpr UINT kMissingId = 31969;
// A private message id above WM_USER, counted by the ticker.
constexpr UINT kPing = WM_USER + 17;

std::string Caption(const CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text.str();
}

std::string ProgressItemText(const CWnd& window, int id) {
  CString text;
  window.GetDlgItemText(id, text);
  return text.str();
}

// A hidden window whose timer stands for the work's steps and whose posted
// pings count what was handled.
class CTicker : public CWnd {
 public:
  int ticks = 0;
  int pings = 0;
  // Called with the running count after each tick, so a test can act at a given step.
  std::function<void(int)> onTick;

 protected:
  afx_msg void OnTimer(UINT_PTR) {
    ++ticks;
    if (onTick) onTick(ticks);
  }
  afx_msg LRESULT OnPing(WPARAM, LPARAM) {
    ++pings;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTicker, CWnd)
  ON_WM_TIMER()
  ON_MESSAGE(kPing, OnPing)
END_MESSAGE_MAP()

class ZWProgressDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { corvant::core::testing::EnsureGui(); }

  corvant::testing::PreferredResources resources_{
      {"STRINGTABLE", "test", "31961 \"Loading the profile\"\n31962 \"Reading the measurements\"\n"}};
  corvant::testing::ScriptedInteraction ui_;
};

TEST_F(ZWProgressDlgTest, CaptionAndTextComeFromTheirStringsOrTheDefaults) {
  struct Case {
    UINT captionId, textId;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {kCaptionId, kTextId, "Loading the profile", "Reading the measurements"},
      {kMissingId, kMissingId, "Current Progress...", "Working..."},
      {0, kTextId, "Current Progress...", "Reading the measurements"},
  };
  for (const Case& c : cases) {
    CZWProgressDlg dialog(nullptr, c.captionId, c.textId, nullptr);
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_FALSE(dialog.IsWindowVisible()) << "shown only by Show";
    EXPECT_EQ(Caption(dialog), c.caption);
    // CZWProgressDlg::kTextId is the dialog's control id, not the string id of the same name
    // above.
    EXPECT_EQ(ProgressItemText(dialog, CZWProgressDlg::kTextId), c.text);
    CWnd* bar = dialog.GetDlgItem(CZWProgressDlg::kProgressId);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, &dialog.m_wndProgress);
    EXPECT_EQ(dialog.m_wndProgress.GetExtendedStyle(), SEC_PBS_EX_PERCENT);
  }
}

TEST_F(ZWProgressDlgTest, HideResetsTheBarAndShowAndHideAlternate) {
  CZWProgressDlg dialog(nullptr, kCaptionId, kTextId, nullptr);
  const HWND window = dialog.m_hWnd;
  dialog.Show();
  EXPECT_TRUE(dialog.IsWindowVisible());
  dialog.m_wndProgress.SetPos(40);
  dialog.Hide();
  EXPECT_FALSE(dialog.IsWindowVisible());
  // Hiding puts the bar back to 0 from 40.
  EXPECT_EQ(dialog.m_wndProgress.GetPos(), 0);
  dialog.Show();
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_EQ(dialog.m_hWnd, window) << "a window that exists is shown again, not made again";
  // Not stopped yet, so pumping reports false.
  EXPECT_FALSE(dialog.PumpMessages());
}

TEST_F(ZWProgressDlgTest, StopCallsTheCallbackThenHidesAndDestroysTheWindow) {
  std::vector<CZWProgressDlg*> calls;
  bool visibleDuringCallback = false;
  CZWProgressDlg dialog(nullptr, kCaptionId, kTextId, [&](CZWProgressDlg* stopped) {
    calls.push_back(stopped);
    visibleDuringCallback = stopped->IsWindowVisible() != FALSE;
  });
  dialog.Show();
  dialog.m_wndProgress.SetPos(70);
  corvant::mfc::PressButton(dialog, IDCANCEL);
  EXPECT_EQ(calls, std::vector<CZWProgressDlg*>{&dialog});
  EXPECT_TRUE(visibleDuringCallback) << "the callback runs before the dialog goes";
  // Both the dialog's and the bar's windows are gone after the stop.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.m_wndProgress.m_hWnd, nullptr);
  EXPECT_TRUE(dialog.PumpMessages());
  corvant::core::testing::ProcessPending();

  // Show makes the window again, with its texts and its bar at 0.
  dialog.Show();
  ASSERT_NE(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_EQ(Caption(dialog), "Loading the profile");
  EXPECT_EQ(dialog.GetDlgItem(CZWProgressDlg::kProgressId), &dialog.m_wndProgress);
  EXPECT_EQ(dialog.m_wndProgress.GetPos(), 0);
  EXPECT_TRUE(dialog.PumpMessages()) << "the stop stands for the dialog's life";
}

TEST_F(ZWProgressDlgTest, StopWithoutCallbackStillCancelsAndHides) {
  CZWProgressDlg dialog(nullptr, kCaptionId, kTextId, nullptr);
  dialog.Show();
  corvant::mfc::PressButton(dialog, IDCANCEL);
  EXPECT_TRUE(dialog.PumpMessages());
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  dialog.Hide();  // nothing left to hide
  corvant::core::testing::ProcessPending();
}

TEST_F(ZWProgressDlgTest, PumpingServesTheWorkUntilStopAndNothingAfter) {
  CZWProgressDlg dialog(nullptr, kCaptionId, kTextId, nullptr);
  dialog.Show();
  CTicker ticker;
  ASSERT_TRUE(ticker.CreateEx(0, nullptr, "ticker", 0, CRect(), nullptr, 0));
  ticker.onTick = [&](int tick) {
    dialog.m_wndProgress.StepIt();
    if (tick == 3) corvant::mfc::PressButton(dialog, IDCANCEL);
  };
  ASSERT_NE(ticker.SetTimer(1, 100, nullptr), 0u);

  int turns = 0;
  // Each turn advances the clock 100 ms, so the 100 ms timer fires once; the pump that handles
  // tick 3 presses Cancel and returns true, leaving turns at 3, and the cap of 20 ends the loop if
  // no stop comes.
  while (!dialog.PumpMessages() && turns < 20) {
    ui_.Advance(100);
    ++turns;
  }
  EXPECT_EQ(turns, 3);
  EXPECT_EQ(ticker.ticks, 3);

  // Once stopped, pumping handles nothing: the work's messages wait for the
  // thread's own loop.
  ticker.PostMessage(kPing);
  ui_.Advance(100);
  EXPECT_TRUE(dialog.PumpMessages());
  // The posted ping waits unhandled after the stop.
  EXPECT_EQ(ticker.pings, 0);
  EXPECT_EQ(ticker.ticks, 3);
  // The timer is killed first, so no further ticks arrive while pending messages are processed.
  ticker.KillTimer(1);
  corvant::core::testing::ProcessPending();
  EXPECT_EQ(ticker.pings, 1);
  ticker.DestroyWindow();
}

}  // namespace
