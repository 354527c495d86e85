/*
 * Tests the help browser bar, a dockable control bar that shows a page under a navigation toolbar.
 * The fixture writes three small HTML pages to a temp folder, creates the bar on a main frame with
 * one page as home, docks it at the right and stores it in the frame's help-browser member. The
 * tests drive the bar through its toolbar actions and check the shown page's plain text, the
 * layout, the frozen state, floating, printing through a scripted print dialog, and showing and
 * hiding.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QTextDocument>
#include <filesystem>
#include <memory>
#include <string>

#include "core/help/ZWDocumentPrintDialog.h"
#include "core/help/ZWInternetBrowserWnd.h"
#include "core/tests/MainFrameFixture.h"
#include "platform/testing/Sandbox.h"

namespace corvant::core::testing {
namespace {

// Reaches the frame's help-browser member the way a derived frame sets it.
struct HelpBrowserMember : CZWMainFrame {
  // Naming m_pHelpBrowser through a class derived from CZWMainFrame yields a pointer to a
  // CZWMainFrame member, which the fixture applies to m_pFrame with ->*.
  static constexpr CZWInternetBrowserWnd* CZWMainFrame::*kMember = &HelpBrowserMember::m_pHelpBrowser;
};

// A main frame with the help-browser bar docked at its right, its home page
// shown.
class InternetBrowserWndTest : public MainFrameTest {
 protected:
  InternetBrowserWndTest() {
    home_ = pages_.WriteFile("home.htm", "<html><body>Home page</body></html>");
    topic_ = pages_.WriteFile("topic.htm", "<html><body>Topic page</body></html>");
    other_ = pages_.WriteFile("other.htm", "<html><body>Other page</body></html>");
    OpenFrame();
    // The bar starts on home.htm.
    bar_ = std::make_unique<CZWInternetBrowserWnd>(home_.string().c_str());
    EXPECT_TRUE(bar_->Create(m_pFrame, "Help", WS_CHILD | WS_VISIBLE | CBRS_RIGHT, 0,
                             SECControlBar::GetUniqueBarID(m_pFrame, 100)));
    bar_->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(bar_.get(), AFX_IDW_DOCKBAR_RIGHT);
    m_pFrame->*HelpBrowserMember::kMember = bar_.get();
    // Lets queued Qt events run before a test reads the page.
    QCoreApplication::processEvents();
  }
  ~InternetBrowserWndTest() override {
    // Clears the frame's member before bar_ is destroyed, since the frame, owned by the base
    // fixture, outlives it.
    if (m_pFrame) m_pFrame->*HelpBrowserMember::kMember = nullptr;
  }

  std::string Page() {
    QTextDocument* document = bar_->GetBrowserWnd()->GetDocument();
    // Tests compare this text, so a bar with no document reads as "<no document>".
    return document ? document->toPlainText().toStdString() : "<no document>";
  }
  // Presses a toolbar button as the user does.
  void Press(UINT command) {
    SECCustomToolBar* toolBar = bar_->GetToolBar();
    SECStdBtn* button = toolBar->GetButton(toolBar->CommandToIndex(command));
    // The ASSERT ends only Press; the calling test carries on and records the failure.
    ASSERT_TRUE(button && button->m_pAction);
    button->m_pAction->trigger();
  }

  corvant::testing::TempDir pages_;
  std::filesystem::path home_;
  std::filesystem::path topic_;
  std::filesystem::path other_;
  std::unique_ptr<CZWInternetBrowserWnd> bar_;
};

TEST_F(InternetBrowserWndTest, OpensOnItsHomePageUnderItsNavigationToolbar) {
  ASSERT_TRUE(bar_->IsBrowserReady());
  EXPECT_EQ(Page(), "Home page");
  SECCustomToolBar* toolBar = bar_->GetToolBar();
  ASSERT_NE(toolBar, nullptr);
  // Every command from back to freeze is expected on the toolbar, as the loop walks the ids as one
  // contiguous range.
  for (UINT command = CZWInternetBrowserWnd::ID_HELP_BACK; command <= CZWInternetBrowserWnd::ID_HELP_FREEZE; ++command)
    EXPECT_GE(toolBar->CommandToIndex(command), 0) << command;
  EXPECT_FALSE(bar_->IsFrozen());
  EXPECT_NE(bar_->GetBrowserWnd()->GetDlgCtrlID(), 0);

  // The toolbar spans the top, at least a button and two pixels high; the
  // page fills the rest, two pixels lower (compared on the screen).
  CRect inside;
  bar_->GetInsideRect(inside);
  CRect button;
  toolBar->GetItemRect(0, &button);
  CRect toolBarRect;
  toolBar->GetWindowRect(&toolBarRect);
  CRect pageRect;
  bar_->GetBrowserWnd()->GetWindowRect(&pageRect);
  EXPECT_GE(toolBarRect.Height(), button.Height() + 2);
  EXPECT_EQ(toolBarRect.Width(), inside.Width());
  // Page top is 2 pixels below the toolbar bottom, and toolbar plus page fill the inside height.
  EXPECT_EQ(pageRect.top, toolBarRect.bottom + 2);
  EXPECT_EQ(pageRect.bottom - toolBarRect.top, inside.Height());
  EXPECT_EQ(pageRect.Width(), inside.Width());
}

TEST_F(InternetBrowserWndTest, NavigatesOnlyToNonEmptyAddressesAndBackAndForthWithItsButtons) {
  // Empty and null addresses are refused, whatever the second argument, and leave the home page.
  EXPECT_FALSE(bar_->Navigate("", TRUE));
  EXPECT_FALSE(bar_->Navigate(nullptr, FALSE));
  EXPECT_EQ(Page(), "Home page");
  EXPECT_TRUE(bar_->Navigate(topic_.string().c_str(), TRUE));
  EXPECT_EQ(Page(), "Topic page");
  Press(CZWInternetBrowserWnd::ID_HELP_BACK);
  EXPECT_EQ(Page(), "Home page");
  Press(CZWInternetBrowserWnd::ID_HELP_FORWARD);
  EXPECT_EQ(Page(), "Topic page");
  pages_.WriteFile("topic.htm", "<html><body>Edited topic</body></html>");
  // Refresh reads the file again, so the edited text shows.
  Press(CZWInternetBrowserWnd::ID_HELP_REFRESH);
  EXPECT_EQ(Page(), "Edited topic");
  Press(CZWInternetBrowserWnd::ID_HELP_STOP);
  EXPECT_EQ(Page(), "Edited topic");
}

TEST_F(InternetBrowserWndTest, AFrozenTopicRefusesTheDynamicHelpButHomeStillWorks) {
  bar_->Navigate(topic_.string().c_str(), TRUE);
  Press(CZWInternetBrowserWnd::ID_HELP_FREEZE);
  EXPECT_TRUE(bar_->IsFrozen());
  // The toolbar's update leaves the button usable, and down.
  bar_->GetToolBar()->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_TRUE(bar_->IsFrozen());
  // While frozen, Navigate with TRUE is refused and the topic stays; with FALSE it still goes
  // through.
  EXPECT_FALSE(bar_->Navigate(other_.string().c_str(), TRUE));
  EXPECT_EQ(Page(), "Topic page");
  Press(CZWInternetBrowserWnd::ID_HELP_HOME);
  EXPECT_EQ(Page(), "Home page");
  EXPECT_TRUE(bar_->Navigate(other_.string().c_str(), FALSE));
  EXPECT_EQ(Page(), "Other page");

  // Pressing freeze again unfreezes, after which Navigate with TRUE works again.
  Press(CZWInternetBrowserWnd::ID_HELP_FREEZE);
  EXPECT_FALSE(bar_->IsFrozen());
  EXPECT_TRUE(bar_->Navigate(topic_.string().c_str(), TRUE));
}

TEST_F(InternetBrowserWndTest, AFloatingBarsToolbarWorksThroughTheMainWindow) {
  bar_->Navigate(topic_.string().c_str(), TRUE);
  auto* dock = qobject_cast<QDockWidget*>(bar_->GetWidget());
  ASSERT_NE(dock, nullptr);
  dock->setFloating(true);
  QCoreApplication::processEvents();
  // Once floating, the toolbar sends its commands to the main frame, and back still works.
  EXPECT_EQ(bar_->GetToolBar()->GetCommandTarget(), m_pFrame);
  Press(CZWInternetBrowserWnd::ID_HELP_BACK);
  EXPECT_EQ(Page(), "Home page");
}

TEST_F(InternetBrowserWndTest, PrintsThePageThroughThePrintDialog) {
  const auto pdf = pages_ / "printed.pdf";
  // The first print is cancelled: one dialog captioned "Print" and no file.
  m_interaction.QueueDialogAnswer(IDCANCEL);
  Press(CZWInternetBrowserWnd::ID_HELP_PRINT);
  ASSERT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_interaction.Dialogs()[0].caption, "Print");
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // The second answer sets the printer's output file before OK, so the page is printed to a PDF in
  // the temp folder.
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& dialog) {
    static_cast<CZWDocumentPrintDialog&>(dialog).Printer().setOutputFileName(QString::fromStdString(pdf.string()));
  });
  Press(CZWInternetBrowserWnd::ID_HELP_PRINT);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST_F(InternetBrowserWndTest, PrintWithoutAPageDoesNothing) {
  // With an empty home address the bar has no document.
  CZWInternetBrowserWnd empty("");
  ASSERT_TRUE(empty.Create(m_pFrame, "Empty help", WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0,
                           SECControlBar::GetUniqueBarID(m_pFrame, 100)));
  EXPECT_EQ(empty.GetBrowserWnd()->GetDocument(), nullptr);
  empty.SendMessage(WM_COMMAND, CZWInternetBrowserWnd::ID_HELP_PRINT, 0);
  // Printing with no document shows no dialog at all.
  EXPECT_TRUE(m_interaction.Dialogs().empty());
}

TEST_F(InternetBrowserWndTest, ShowPaneShowsAndHidesTheBarThroughTheMainWindow) {
  // Hiding a shown bar is expected to return TRUE and showing a hidden one FALSE.
  EXPECT_TRUE(bar_->ShowPane(SW_HIDE));
  EXPECT_FALSE(bar_->IsWindowVisible());
  EXPECT_FALSE(bar_->ShowPane(SW_SHOW));
  EXPECT_TRUE(bar_->IsWindowVisible());

  // A bar that was never created shows nothing, is not ready and navigates nowhere.
  CZWInternetBrowserWnd uncreated(home_.string().c_str());
  EXPECT_FALSE(uncreated.ShowPane(SW_SHOW));
  EXPECT_FALSE(uncreated.IsBrowserReady());
  EXPECT_FALSE(uncreated.Navigate(home_.string().c_str(), FALSE));
}

}  // namespace
}  // namespace corvant::core::testing
