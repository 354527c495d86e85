/*
 * These tests run LayoutStatusPanes on its own as a function of pane widths. They then build an
 * SECStatusBar on a ToolkitFrameTest frame with four indicators. The bar must become the main
 * window's QStatusBar, and pane 0 must carry both the bar's window text and the frame's message
 * text. The lock-key panes follow a fixed key state on each idle update.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>

#include "platform/toolkit/SECStatusBar.h"
#include "platform/toolkit/tests/ToolkitFrame.h"
#include "platform/win32/InputState.h"

namespace corvant::testing {
namespace {

using toolkit::LayoutStatusPanes;
using toolkit::StatusPane;

// Compares all four edges of the plain RECT structs.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(StatusPaneLayout, TheStretchingPaneTakesWhatTheOthersLeave) {
  // At width 200 each fixed pane takes its width plus 8 (28 and 38 wide), with 2 at each outer
  // edge and between panes, so the stretching pane gets 200-2-28-2-38-2-2=126, from 2 to 128;
  // every pane runs from 2 to 18 in a height of 20.
  const std::vector<StatusPane> panes = {{ID_SEPARATOR, SBPS_STRETCH, 0, ""},
                                         {1, SBPS_NORMAL, 20, ""},
                                         {2, SBPS_NORMAL, 30, ""}};
  // In the narrow case the stretching pane keeps its least width of 8 and the last pane, due from
  // 42 to 80, ends at 50.
  const struct {
    int width;
    RECT expected[3];
  } cases[] = {
      {200, {{2, 2, 128, 18}, {130, 2, 158, 18}, {160, 2, 198, 18}}},
      // Too narrow: nothing stretches and the last pane is cut at the edge.
      {50, {{2, 2, 10, 18}, {12, 2, 40, 18}, {42, 2, 50, 18}}},
  };
  for (const auto& c : cases) {
    const std::vector<RECT> rects = LayoutStatusPanes(panes, c.width, 20);
    ASSERT_EQ(rects.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(SameRect(rects[i], c.expected[i])) << c.width << " pane " << i;
  }
}

class StatusBarTest : public ToolkitFrameTest {
 protected:
  StatusBarTest() {
    Open();
    EXPECT_TRUE(m_bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    // A message pane, the caps and num lock panes, and 4242, which has no string of its own.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, 4242};
    EXPECT_TRUE(m_bar.SetIndicators(indicators, 4));
  }
  SECStatusBar m_bar;
};

TEST_F(StatusBarTest, IsTheFramesStatusBarWithOnePanePerIndicator) {
  EXPECT_EQ(m_pFrame->GetMainWindow()->statusBar(), m_bar.GetWidget());
  EXPECT_EQ(m_bar.GetCount(), 4);
  EXPECT_EQ(m_bar.GetPaneText(1), "CAP");
  EXPECT_EQ(m_bar.GetPaneText(3), "") << "an indicator without a string starts empty";
  EXPECT_EQ(m_bar.CommandToIndex(ID_INDICATOR_NUM), 2);
  // A command that has no pane gives -1.
  EXPECT_EQ(m_bar.CommandToIndex(99), -1);
  UINT id = 0;
  UINT style = 0;
  int width = 0;
  m_bar.GetPaneInfo(0, id, style, width);
  EXPECT_TRUE(style & SBPS_STRETCH);
  m_bar.SetPaneInfo(3, 4242, SBPS_NORMAL, 112);
  CRect last;
  m_bar.GetItemRect(3, &last);
  // The item rectangle adds a text margin on each side of the width just set.
  EXPECT_EQ(last.Width(), 112 + 2 * SECStatusBar::kTextMargin);
}

TEST_F(StatusBarTest, TheMessagePaneIsTheBarsTextAndTheFramesMessageText) {
  EXPECT_TRUE(m_bar.SetPaneText(0, "Ready"));
  CString text;
  m_bar.GetWindowText(text);
  EXPECT_EQ(text, "Ready");
  // The % in the message reaches the pane unchanged.
  m_pFrame->SetMessageText("Loading 100% of it");
  EXPECT_EQ(m_bar.GetPaneText(0), "Loading 100% of it");
  // An index past the four panes is refused.
  EXPECT_FALSE(m_bar.SetPaneText(9, "nowhere"));
}

TEST_F(StatusBarTest, LockKeyIndicatorsShowTheirTextOnlyWhileTheKeyIsOn) {
  EXPECT_TRUE(m_bar.GetPaneStyle(1) & SBPS_DISABLED) << "from the start";
  // Replaces the real key state for this scope, so the result does not depend on the machine's
  // keyboard.
  platform::ScopedFixedInputState keys;
  keys.SetKeyToggled(VK_CAPITAL, true);
  // The idle update is what reads the key state; Caps on enables pane 1, while Num, left off,
  // keeps pane 2 disabled.
  m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(m_bar.GetPaneStyle(1) & SBPS_DISABLED);
  EXPECT_TRUE(m_bar.GetPaneStyle(2) & SBPS_DISABLED);
  keys.SetKeyToggled(VK_CAPITAL, false);
  m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_TRUE(m_bar.GetPaneStyle(1) & SBPS_DISABLED);
  EXPECT_EQ(m_bar.GetPaneText(1), "CAP") << "the text stays; it is only not shown";
}

}  // namespace
}  // namespace corvant::testing
