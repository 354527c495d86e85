// The workbook frame keeps its shown windows as tabs that fill the MDI area
// and gives a hidden window no tab, whatever closes or restores a window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <vector>

#include "platform/mfc/MDIChildWnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECWorkbookWnd.h"

namespace corvant::testing {
namespace {

// A workbook frame built from resource 1, with workbook mode on and shown at 800 by 600, into
// which each test adds MDI children.
class WorkbookTest : public ::testing::Test {
 protected:
  WorkbookTest() {
    EnsureGuiApplication();
    m_pFrame = new SECWorkbookWnd;
    EXPECT_TRUE(m_pFrame->LoadFrame(1));
    m_pFrame->SetWorkbookMode(TRUE);
    m_pFrame->MoveWindow(0, 0, 800, 600);
    m_pFrame->ShowWindow(SW_SHOW);
  }
  ~WorkbookTest() override {
    m_pFrame->DestroyWindow();
    // Runs pending deferred deletions now, so the destroyed frame's Qt objects are gone before the
    // next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CMDIChildWnd* AddChild(const char* title, bool visible) {
    auto* child = new CMDIChildWnd;
    // Leaving out WS_VISIBLE creates a hidden child, which must get no visible tab.
    const DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
    EXPECT_TRUE(child->Create(nullptr, title, style, CFrameWnd::rectDefault, m_pFrame, nullptr));
    child->SetWindowText(title);
    return child;
  }
  static void Settle() {
    // Several rounds are used because events handled in one round can post further events.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  }
  // Yields the first tab bar under the MDI area, or null when there is none.
  QTabBar* Tabs() { return m_pFrame->GetMdiArea()->findChild<QTabBar*>(); }
  // The titles of the tabs the user sees, in their order.
  std::vector<std::string> ShownTabs() {
    std::vector<std::string> titles;
    QTabBar* tabs = Tabs();
    for (int i = 0; tabs && i < tabs->count(); ++i) {
      // A hidden window's tab may exist but be hidden, so only visible tabs count.
      if (tabs->isTabVisible(i)) titles.push_back(tabs->tabText(i).toStdString());
    }
    return titles;
  }
  // Whether the window in front fills the area.
  bool FrontFillsTheArea() {
    QMdiArea* area = m_pFrame->GetMdiArea();
    QMdiSubWindow* front = area->currentSubWindow();
    // The front window must be maximized and match the viewport exactly, not merely cover it.
    return front && front->isMaximized() && front->geometry() == area->viewport()->rect();
  }

  ScriptedInteraction m_interaction;
  SECWorkbookWnd* m_pFrame = nullptr;
};

// One hidden and two shown children give two tabs. Showing the hidden one gives three, and hiding
// it again gives two.
TEST_F(WorkbookTest, AHiddenWindowHasNoTabAndTheShownOnesFillTheArea) {
  CMDIChildWnd* hidden = AddChild("(Untitled)", false);
  AddChild("Optimizer", true);
  AddChild("Monte Carlo", true);
  Settle();
  EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"Optimizer", "Monte Carlo"}));
  EXPECT_TRUE(FrontFillsTheArea());
  hidden->ShowWindow(SW_SHOW);
  Settle();
  EXPECT_EQ(ShownTabs().size(), 3u) << "a window that is shown gets its tab";
  hidden->ShowWindow(SW_HIDE);
  Settle();
  EXPECT_EQ(ShownTabs().size(), 2u);
}

TEST_F(WorkbookTest, TabsThatAreAllHiddenLeaveNoEmptyStripAboveTheArea) {
  CMDIChildWnd* hidden = AddChild("(Untitled)", false);
  Settle();
  QMdiArea* area = m_pFrame->GetMdiArea();
  EXPECT_TRUE(ShownTabs().empty());
  // A viewport top equal to the frame width means no strip is reserved above it for the tab bar.
  EXPECT_EQ(area->viewport()->geometry().top(), area->frameWidth()) << "the strip of a tab bar with no tab shown";
  hidden->ShowWindow(SW_SHOW);
  Settle();
  EXPECT_GT(area->viewport()->geometry().top(), area->frameWidth()) << "a shown window's tab needs its strip";
}

// Of three shown children, closing Smoke must leave Optimizer and Monte Carlo as tabs with one of
// them active. Restoring or switching windows must keep the front one filling the area.
TEST_F(WorkbookTest, ClosingOrRestoringAWindowLeavesTheOthersAsTabs) {
  AddChild("(Untitled)", false);
  CMDIChildWnd* optimizer = AddChild("Optimizer", true);
  CMDIChildWnd* smoke = AddChild("Smoke", true);
  CMDIChildWnd* monteCarlo = AddChild("Monte Carlo", true);
  Settle();
  // Window > Close sends the frame WM_CLOSE.
  smoke->SendMessage(WM_CLOSE);
  Settle();
  EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"Optimizer", "Monte Carlo"}));
  EXPECT_TRUE(FrontFillsTheArea());
  EXPECT_NE(m_pFrame->MDIGetActive(), nullptr);
  // A window put back to its stored normal placement still fills the area.
  monteCarlo->MDIActivate();
  monteCarlo->MDIRestore();
  Settle();
  EXPECT_TRUE(FrontFillsTheArea());
  optimizer->MDIActivate();
  Settle();
  EXPECT_EQ(m_pFrame->GetMdiArea()->currentSubWindow(), optimizer->GetSubWindow());
  EXPECT_TRUE(FrontFillsTheArea());
  EXPECT_EQ(ShownTabs().size(), 2u);
}

// Without workbook mode, SW_RESTORE leaves the child at its own, non-maximized size.
TEST_F(WorkbookTest, WithoutWorkbookModeWindowsKeepTheirOwnSize) {
  m_pFrame->SetWorkbookMode(FALSE);
  CMDIChildWnd* child = AddChild("Optimizer", true);
  child->ShowWindow(SW_RESTORE);
  Settle();
  EXPECT_FALSE(child->GetSubWindow()->isMaximized());
}

}  // namespace
}  // namespace corvant::testing
