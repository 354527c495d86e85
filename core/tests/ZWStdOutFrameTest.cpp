/*
 * Tests the application's output router, g_pStdOut, against a real main frame. Output levels
 * become rows in the output window's list, each with the icon of its kind. Status-pane texts go
 * whole to pane 0 of the status bar. Output from another thread, or while the main window is not
 * the main frame, is dropped, yet Print still returns 1. KindOfRow names a row's kind by comparing
 * its rendered icon with each candidate icon at 16 by 16 ARGB. A last test without the fixture
 * ties the router's lifetime to TestApp.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <string>
#include <thread>
#include <vector>

#include "core/output/ZWOutputWnd.h"
#include "core/output/ZWStdOut.h"
#include "core/tests/MainFrameFixture.h"
#include "platform/mfc/Icon.h"

namespace corvant::core::testing {
namespace {

// The router of the application object, routing into a real main frame.
class StdOutFrameTest : public MainFrameTest {
 protected:
  StdOutFrameTest() { OpenFrame(); }

  CZWListCtrl& List() { return m_pFrame->GetOutputWnd()->GetList(); }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // Only column 0 is read, which holds the row's text.
    for (int i = 0; i < List().GetItemCount(); ++i) rows.push_back(List().GetItemText(i, 0).str());
    return rows;
  }
  // The output kind whose icon the row shows; -1 when it shows none of them.
  int KindOfRow(int row) {
    // Icons are compared as pixels, not handles: both the row's icon and each candidate are
    // brought to 16 by 16 ARGB32 first. Kind k is looked for under icon ID 26800 + k for k from 0
    // to 4, and the first match wins.
    auto* tree = qobject_cast<QTreeWidget*>(List().GetWidget());
    const QImage shown =
        tree->topLevelItem(row)->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int kind = 0; kind <= 4; ++kind) {
      const QImage icon = mfc::IconImage(LoadIcon(nullptr, MAKEINTRESOURCE(26800 + kind)));
      if (!icon.isNull() && icon.scaled(16, 16).convertToFormat(QImage::Format_ARGB32) == shown) return kind;
    }
    return -1;
  }
  std::string StatusText() { return m_pFrame->GetStatusBar()->GetPaneText(0).str(); }
};

TEST_F(StdOutFrameTest, TheApplicationObjectOwnsTheRouter) { EXPECT_NE(g_pStdOut, nullptr); }

TEST_F(StdOutFrameTest, OutputLevelsBecomeLinesOfTheirKindByExactValue) {
  // Each pair is a level and the kind its row should show. Values without a name, as well as
  // OutputInfo and OutputProgress, are expected to land as kind 0.
  const std::vector<std::pair<int, int>> levels = {{OutputInfo, 0},     {0x600, 0},       {OutputNote, 1},
                                                   {OutputWarning, 2},  {OutputError, 3}, {OutputSevere, 4},
                                                   {OutputProgress, 0}, {0x3FFF, 0},      {0x401, 0}};
  // The format prints the level itself in hex, so every row's text tells which level made it.
  for (const auto& [level, kind] : levels) EXPECT_EQ(g_pStdOut->Print(level, "level %x", level), 1);
  ASSERT_EQ(List().GetItemCount(), static_cast<int>(levels.size()));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(Rows()[i], "level " + FormatChecked("%x", levels[i].first));
    EXPECT_EQ(KindOfRow(static_cast<int>(i)), levels[i].second) << "level " << std::hex << levels[i].first;
  }
  // None of these levels may fall through to a message box.
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

TEST_F(StdOutFrameTest, StatusTextsGoToPaneZeroAsOneTextAndOutputTextsSplitIntoLines) {
  EXPECT_EQ(g_pStdOut->Print(OutputStatusPane, "Loading %s\nstep %d", "design", 2), 1);
  // A status-pane text keeps its newline and is not split.
  EXPECT_EQ(StatusText(), "Loading design\nstep 2");
  g_pStdOut->Print(OutputError, "%s", "first\nsecond 100%");
  // An output text is split at each newline. Continuation lines are indented by ten spaces, and
  // the "100%" that came in through an argument appears as it is.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"first", "          second 100%"}));
  EXPECT_EQ(KindOfRow(0), 3);
}

TEST_F(StdOutFrameTest, AnotherThreadReachesNeitherTheStatusBarNorTheOutputPane) {
  g_pStdOut->Print(OutputStatusPane, "before");
  int results[2] = {};
  std::thread worker([&] {
    // A worker's calls still report 1, but the checks below show that they reach neither the bar
    // nor the list.
    results[0] = g_pStdOut->Print(OutputStatusPane, "from the worker");
    results[1] = g_pStdOut->Print(OutputSevere, "from the worker");
  });
  worker.join();
  EXPECT_EQ(results[0], 1);
  EXPECT_EQ(results[1], 1);
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(StdOutFrameTest, AMainWindowThatIsNoMainFrameDropsOutputAndStatusTexts) {
  const std::string statusBefore = StatusText();
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  // The main window is switched to a plain CWnd for the two prints. It is switched back before
  // that window is destroyed, so the application never points at a dead window.
  m_app.m_pMainWnd = &other;
  g_pStdOut->Print(OutputWarning, "dropped");
  g_pStdOut->Print(OutputStatusPane, "dropped");
  m_app.m_pMainWnd = m_pFrame;
  other.DestroyWindow();
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(StatusText(), statusBefore);
}

TEST(StdOutLifetime, TheApplicationObjectCreatesTheRouterAndDeletesIt) {
  {
    TestApp app;
    // TestApp's constructor sets the router, and Print works even before any window exists;
    // leaving the scope resets g_pStdOut to null.
    ASSERT_NE(g_pStdOut, nullptr);
    EXPECT_EQ(g_pStdOut->Print(OutputInfo, "before any window"), 1);
  }
  EXPECT_EQ(g_pStdOut, nullptr);
}

}  // namespace
}  // namespace corvant::core::testing
