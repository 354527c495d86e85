#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/frame/ZWCustomToolBar.h"
#include "core/frame/ZWToolBarManager.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "core/output/ZWOutputWnd.h"
#include "core/tests/MainFrameFixture.h"
#include "platform/mfc/MessagePump.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/Profile.h"

namespace corvant::core::testing {
namespace {

TEST_F(MainFrameTest, OpensWithMenuRowToolBarsStatusBarAndOutputPane) {
  OpenFrame();
  EXPECT_EQ(DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd()), m_pFrame);
  EXPECT_TRUE(m_pFrame->IsKindOf(CZWMainFrame::GetThisClass()));
  QMainWindow* window = m_pFrame->GetMainWindow();
  ASSERT_NE(window, nullptr);

  // The XML-driven interface has no toolkit menu bar: the default menu is the window's own row.
  EXPECT_EQ(m_pFrame->GetMenuBar(), nullptr);
  ASSERT_FALSE(window->menuBar()->actions().isEmpty());
  EXPECT_EQ(window->menuBar()->actions().first()->text(), "&File");
  auto* lineButton = qobject_cast<QLabel*>(window->menuBar()->cornerWidget(Qt::TopRightCorner));
  ASSERT_NE(lineButton, nullptr) << "the branding line button";

  auto* manager = dynamic_cast<CZWToolBarManager*>(m_pFrame->GetControlBarManager());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->GetToolBarCount(), 2);
  EXPECT_TRUE(manager->GetToolBar(0)->IsKindOf(RUNTIME_CLASS(CZWCustomToolBar)));
  EXPECT_TRUE(manager->GetToolBar(0)->IsWindowVisible());

  CZWStatusBar* statusBar = m_pFrame->GetStatusBar();
  EXPECT_EQ(static_cast<QWidget*>(window->statusBar()), statusBar->GetWidget());
  EXPECT_EQ(statusBar->GetDlgCtrlID(), 59393);
  const UINT ids[] = {0, 59137, 59138, 59139, 59146, 59147};
  ASSERT_EQ(statusBar->GetCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(statusBar->GetItemID(i), ids[i]);
  UINT id = 0;
  UINT style = 0;
  int width = 0;
  statusBar->GetPaneInfo(4, id, style, width);
  EXPECT_EQ(width, 112);
  statusBar->GetPaneInfo(5, id, style, width);
  EXPECT_EQ(width, 32);

  CZWOutputWnd* output = m_pFrame->GetOutputWnd();
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(output->IsWindowVisible());
  EXPECT_EQ(window->dockWidgetArea(qobject_cast<QDockWidget*>(output->GetWidget())), Qt::BottomDockWidgetArea);

  EXPECT_NE(m_pFrame->GetWorkspaceManager(), nullptr);
  EXPECT_TRUE(m_pFrame->GetWorkbookMode());
  EXPECT_EQ(m_pFrame->GetMdiArea()->viewMode(), QMdiArea::TabbedView);
}

TEST_F(MainFrameTest, TheWorkspaceSurvivesClosingAndReopeningTheMainWindow) {
  OpenFrame();
  m_pFrame->MoveWindow(30, 40, 700, 500);
  SECToolBarManager* manager = m_pFrame->GetControlBarManager();
  m_pFrame->ShowControlBar(manager->ToolBarFromID(kZoomBar), FALSE, FALSE);
  m_pFrame->GetWorkspaceManager()->WriteProfileInt("Test", "Kept", 7);
  CloseFrame();
  ASSERT_FALSE(IsWindow(m_hFrame));
  const std::string file = WorkspaceFile();
  EXPECT_EQ(GetPrivateProfileInt("Workspace.MainFrame", "Width", 0, file.c_str()), 700u);

  OpenFrame();
  ASSERT_TRUE(m_pFrame->GetWorkspaceMgrEx()->OpenWorkspace(file.c_str(), TRUE));
  manager = m_pFrame->GetControlBarManager();
  EXPECT_FALSE(manager->ToolBarFromID(kZoomBar)->IsWindowVisible());
  EXPECT_TRUE(manager->ToolBarFromID(kFileBar)->IsWindowVisible());
  CRect rect;
  m_pFrame->GetClientRect(&rect);
  EXPECT_EQ(rect.Width(), 700);
  int kept = 0;
  EXPECT_TRUE(m_pFrame->GetWorkspaceManager()->GetProfileInt("Test", "Kept", &kept, 0));
  EXPECT_EQ(kept, 7);
}

TEST_F(MainFrameTest, ClosingWithoutAWorkspaceFileSavesNothing) {
  m_app.SetWorkspaceFile("");
  OpenFrame();
  CloseFrame();
  EXPECT_FALSE(std::filesystem::exists(WorkspaceFile()));
}

// Help topics live beside the program, in its help folder: the test program's here.
// The build installs the program's help there, so the test's topics join the
// installed map for the test's time (each change of the file a rename, so
// that a reader never sees half a map) and the map is put back after.
class DynamicHelpTest : public MainFrameTest {
 protected:
  DynamicHelpTest() {
    const std::filesystem::path program = platform::ModuleFileName();
    m_helpFolder = program.parent_path() / "help";
    m_createdFolder = std::filesystem::create_directories(m_helpFolder);
    const std::filesystem::path map = m_helpFolder / "topics.map";
    m_installed = std::filesystem::exists(map) ? corvant::testing::ReadFile(map) : std::string();
    ReplaceMap(m_installed + "\n4711;popup.html;popup\n4712;page.html\n");
    OpenFrame();
    EXPECT_TRUE(m_control.Create(nullptr, "control", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20),
                                 m_pFrame->GetOutputWnd(), 1));
    EXPECT_TRUE(m_inner.Create(nullptr, "inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_control, 2));
  }
  ~DynamicHelpTest() override {
    std::error_code ignored;
    if (m_installed.empty()) {
      std::filesystem::remove(m_helpFolder / "topics.map", ignored);
    } else {
      ReplaceMap(m_installed);
    }
    if (m_createdFolder) std::filesystem::remove(m_helpFolder, ignored);
  }

  void ReplaceMap(const std::string& text) const {
    const std::filesystem::path next = m_helpFolder / ("topics.map." + std::to_string(::getpid()));
    std::ofstream(next) << text;
    std::filesystem::rename(next, m_helpFolder / "topics.map");
  }

  // Half a second of the service clock, and the timers that fell due.
  void Wait() {
    m_interaction.Advance(CZWMainFrame::kHelpTimerPeriod);
    mfc::PumpPendingMessages();
  }

  std::filesystem::path m_helpFolder;
  std::string m_installed;
  bool m_createdFolder = false;
  CWnd m_control;
  CWnd m_inner;
};

TEST_F(DynamicHelpTest, TheFocusChainGivesTheFirstContextHelpId) {
  m_control.SetWindowContextHelpId(4711);
  m_inner.SetFocus();
  EXPECT_EQ(CZWMainFrame::GetContextHelpIdOfFocus(), 4711);
  m_inner.SetWindowContextHelpId(4712);
  EXPECT_EQ(CZWMainFrame::GetContextHelpIdOfFocus(), 4712);
}

TEST_F(DynamicHelpTest, APopupTopicOpensOnceWhileTheFocusStaysOnItsControl) {
  m_pFrame->LoadHelpTopics();
  m_control.SetWindowContextHelpId(4711);
  m_control.SetFocus();
  m_interaction.QueueDialogAnswer(IDCANCEL);
  for (int i = 0; i < 4; ++i) {
    // The closed popup gives the focus back to the control.
    m_control.SetFocus();
    Wait();
  }
  ASSERT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_interaction.Dialogs()[0].templateId, 26830u);
  EXPECT_EQ(m_pFrame->LastHelpTopic(), 4711);
}

TEST_F(DynamicHelpTest, WithoutAHelpBrowserAPageTopicShowsNothingAndIsNotRemembered) {
  m_pFrame->LoadHelpTopics();
  m_control.SetWindowContextHelpId(4712);
  m_control.SetFocus();
  for (int i = 0; i < 2; ++i) Wait();
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  EXPECT_EQ(m_pFrame->LastHelpTopic(), 0);
  EXPECT_EQ(m_pFrame->LastHelpContext(), 0);
  m_pFrame->StopHelpTimer();
}

}  // namespace
}  // namespace corvant::core::testing
