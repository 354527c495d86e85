/*
 * Tests the help browser window and its popup dialog against HTML pages written to a temporary
 * folder. HelpPagesTest makes sure a GUI exists and writes two pages, one of them in a subfolder.
 * BrowserWndTest also creates a host window with the browser as its child and destroys the host in
 * TearDown. The tests navigate by program path with either slash, by file URL and with a fragment,
 * walk history, refresh from disk, and run the popup modally through scripted answers that inspect
 * it while it is open.
 */
#include <gtest/gtest.h>

#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <string>

#include "core/help/ZWWebBrowserPopupDlg.h"
#include "core/help/ZWWebBrowserWnd.h"
#include "core/tests/FrameworkTestSupport.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

using corvant::testing::ScriptedInteraction;
using corvant::testing::TempDir;

std::string PageText(const CZWWebBrowserWnd& browser) {
  QTextDocument* document = browser.GetDocument();
  // "<no document>" keeps a missing document apart from an empty page.
  return document ? document->toPlainText().toStdString() : "<no document>";
}

std::string FileUrl(const std::filesystem::path& path) {
  // The expected location string is built with Qt's fromLocalFile, so it matches the browser's
  // form of a file URL.
  return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
}

class HelpPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::core::testing::EnsureGui();
    first_ = pages_.WriteFile("first.htm", "<html><body><p>First page</p></body></html>");
    second_ = pages_.WriteFile("sub/second.htm", "<html><body><p>Second page</p></body></html>");
  }

  TempDir pages_;
  std::filesystem::path first_;
  std::filesystem::path second_;
  ScriptedInteraction interaction_;
};

class BrowserWndTest : public HelpPagesTest {
 protected:
  void SetUp() override {
    HelpPagesTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(
        browser_.Create(nullptr, "Help Browser Window", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent_, 26857));
  }
  void TearDown() override { parent_.DestroyWindow(); }

  CWnd parent_;
  CZWWebBrowserWnd browser_;
};

TEST_F(BrowserWndTest, ShowsPagesNamedByProgramPathsAndWalksTheirHistory) {
  ASSERT_TRUE(browser_.HasBrowser());
  // Before the first navigation there is no document and the location is empty.
  EXPECT_EQ(browser_.GetDocument(), nullptr);
  EXPECT_EQ(browser_.GetLocationURL(), "");

  browser_.Navigate(first_.string().c_str());
  EXPECT_EQ(PageText(browser_), "First page");
  // A program path may use backslashes.
  std::string windowsStyle = second_.string();
  // Each '/' becomes '\\', so the same file is named in Windows style.
  std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
  browser_.Navigate(windowsStyle.c_str());
  EXPECT_EQ(PageText(browser_), "Second page");
  EXPECT_EQ(browser_.GetLocationURL(), FileUrl(second_));

  // History holds first then second: back shows the first page and forward the second again.
  browser_.GoBack();
  EXPECT_EQ(PageText(browser_), "First page");
  browser_.GoForward();
  EXPECT_EQ(PageText(browser_), "Second page");

  // A file URL is accepted in place of a path.
  browser_.Navigate(FileUrl(first_).c_str());
  EXPECT_EQ(PageText(browser_), "First page");

  // A place on a page, as the help topics name them.
  browser_.Navigate((windowsStyle + "#part").c_str());
  EXPECT_EQ(PageText(browser_), "Second page");
  EXPECT_EQ(browser_.GetLocationURL(), FileUrl(second_) + "#part");
}

TEST_F(BrowserWndTest, RefreshReadsThePageAgain) {
  browser_.Navigate(first_.string().c_str());
  // The file is rewritten on disk, and after Refresh the new text shows, so the page is read again
  // rather than reused.
  pages_.WriteFile("first.htm", "<html><body>Edited</body></html>");
  browser_.Refresh();
  EXPECT_EQ(PageText(browser_), "Edited");
}

// The popup stands beside the window that asked for it, level with it,
// where the screen has room: the page and the window can be read together.
TEST_F(HelpPagesTest, ThePopupShowsItsPageBesideItsParent) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 120, 100, nullptr, nullptr));
  CRect parentRect;
  parent.GetWindowRect(&parentRect);

  interaction_.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& modal) {
    // The callback runs while the dialog is modal. ModalWindow gives its window, which this test
    // treats as the popup.
    auto* dialog = static_cast<CZWWebBrowserPopupDlg*>(corvant::mfc::ModalWindow(modal));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(PageText(dialog->GetBrowserWnd()), "Second page");
    CRect rect;
    dialog->GetWindowRect(&rect);
    // The popup must not overlap its parent: it lies right of the parent's right edge, with its
    // top level with the parent's top.
    EXPECT_FALSE(CRect().IntersectRect(&rect, &parentRect)) << "the popup covers none of its parent";
    EXPECT_GT(rect.left, parentRect.right) << "on its right, where the room is";
    EXPECT_EQ(rect.top, parentRect.top);
  });
  CZWWebBrowserPopupDlg popup(&parent, second_.string().c_str());
  EXPECT_EQ(popup.DoModal(), IDOK);
  ASSERT_EQ(interaction_.Dialogs().size(), 1u);
  // Exactly one dialog ran, built from the popup's template and captioned "Help".
  EXPECT_EQ(interaction_.Dialogs()[0].templateId, CZWWebBrowserPopupDlg::IDD);
  EXPECT_EQ(interaction_.Dialogs()[0].caption, "Help");
  parent.DestroyWindow();
}

TEST_F(HelpPagesTest, APopupForAMissingPageOpensEmpty) {
  interaction_.QueueDialogAnswer(IDCANCEL, [&](corvant::platform::ModalDialog& modal) {
    auto* dialog = static_cast<CZWWebBrowserPopupDlg*>(corvant::mfc::ModalWindow(modal));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetBrowserWnd().HasBrowser());
    EXPECT_EQ(PageText(dialog->GetBrowserWnd()), "");
  });
  // With no parent and a missing page, the browser still exists and PageText gives "" rather than
  // "<no document>", so an empty document is shown.
  CZWWebBrowserPopupDlg popup(nullptr, (pages_ / "missing.htm").string().c_str());
  EXPECT_EQ(popup.DoModal(), IDCANCEL);
}

}  // namespace
