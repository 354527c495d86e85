#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <filesystem>
#include <string>

#include "core/frame/ZWCustomToolBar.h"
#include "core/frame/ZWToolBarManager.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "core/help/HelpFolder.h"
#include "core/output/ZWOutputWnd.h"
#include "core/tests/MainFrameFixture.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/mfc/MessagePump.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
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
  EXPECT_GE(width, 112) << "wider where the run texts need it (ZWStatusBarTest)";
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
  m_pFrame->DockControlBar(m_pFrame->GetOutputWnd(), AFX_IDW_DOCKBAR_RIGHT);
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
  // The bars' layout the window saved is the one it opens with.
  QWidget* output = m_pFrame->GetOutputWnd()->GetWidget();
  EXPECT_EQ(m_pFrame->GetMainWindow()->dockWidgetArea(qobject_cast<QDockWidget*>(output)), Qt::RightDockWidgetArea);
  CRect rect;
  m_pFrame->GetClientRect(&rect);
  EXPECT_EQ(rect.Width(), 700);
  int kept = 0;
  EXPECT_TRUE(m_pFrame->GetWorkspaceManager()->GetProfileInt("Test", "Kept", &kept, 0));
  EXPECT_EQ(kept, 7);
}

// The sections of bars the window does not make, however many and whatever
// they hold (a broken value, a later section of one of its own bars'
// names), leave its own bars as it saved them.
TEST_F(MainFrameTest, AWorkspaceOfManyOtherBarsOpensWithTheWindowsOwnBarsAsSaved) {
  OpenFrame();
  m_pFrame->MoveWindow(30, 40, 700, 500);
  m_pFrame->ShowControlBar(m_pFrame->GetControlBarManager()->ToolBarFromID(kZoomBar), FALSE, FALSE);
  m_pFrame->DockControlBar(m_pFrame->GetOutputWnd(), AFX_IDW_DOCKBAR_RIGHT);
  CloseFrame();
  const std::string file = WorkspaceFile();
  std::string others;
  for (int id = 1; id <= 2000; ++id) others += "[Workspace.Bar" + std::to_string(70000 + id) + "]\nVisible=no\n";
  others += "[workspace.bar" + std::to_string(kZoomBar) + "]\nVisible=1\n";
  corvant::testing::WriteFile(file, corvant::testing::ReadFile(file) + others);

  OpenFrame();
  ASSERT_TRUE(m_pFrame->GetWorkspaceMgrEx()->OpenWorkspace(file.c_str(), TRUE));
  SECToolBarManager* manager = m_pFrame->GetControlBarManager();
  EXPECT_FALSE(manager->ToolBarFromID(kZoomBar)->IsWindowVisible());
  EXPECT_TRUE(manager->ToolBarFromID(kFileBar)->IsWindowVisible());
  QWidget* output = m_pFrame->GetOutputWnd()->GetWidget();
  EXPECT_EQ(m_pFrame->GetMainWindow()->dockWidgetArea(qobject_cast<QDockWidget*>(output)), Qt::RightDockWidgetArea);
  CRect rect;
  m_pFrame->GetClientRect(&rect);
  EXPECT_EQ(rect.Width(), 700);
}

TEST_F(MainFrameTest, ClosingWithoutAWorkspaceFileSavesNothing) {
  m_app.SetWorkspaceFile("");
  OpenFrame();
  CloseFrame();
  EXPECT_FALSE(std::filesystem::exists(WorkspaceFile()));
}

// Help topics come from the help folder, bin/help below the installation
// root: the test's own folder, in a private root.
class DynamicHelpTest : public MainFrameTest {
 protected:
  DynamicHelpTest() {
    platform::SetEnv("CORVANT_INSTALL_ROOT", m_root.Path().string());
    m_root.WriteFile("bin/help/topics.map", "50;home.html\n4711;popup.html;popup\n4712;page.html#place\n");
    for (const char* page : {"home.html", "popup.html", "page.html"})
      m_root.WriteFile(std::string("bin/help/") + page, "<html><body><a name=\"place\"></a>help</body></html>");
    OpenFrame();
    EXPECT_TRUE(m_control.Create(nullptr, "control", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20),
                                 m_pFrame->GetOutputWnd(), 1));
    EXPECT_TRUE(m_inner.Create(nullptr, "inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_control, 2));
  }
  ~DynamicHelpTest() override { helpsys::CloseHelpViewer(); }

  // Half a second of the service clock, and the timers that fell due.
  void Wait() {
    m_interaction.Advance(CZWMainFrame::kHelpTimerPeriod);
    mfc::PumpPendingMessages();
  }
  // The page the help viewer shows, relative to the help folder, with its place.
  std::string Shown() const {
    QTextBrowser* browser = helpsys::HelpViewerBrowser();
    if (!browser || !helpsys::HelpViewerWindow()->isVisible()) return {};
    const std::filesystem::path file = browser->source().toLocalFile().toStdString();
    const std::string place = browser->source().fragment().toStdString();
    return std::filesystem::relative(file, m_root.Path() / "bin" / "help").generic_string() +
           (place.empty() ? "" : "#" + place);
  }

  corvant::testing::ScopedEnvironment m_environment;
  corvant::testing::TempDir m_root;
  CWnd m_control;
  CWnd m_inner;
};

TEST_F(DynamicHelpTest, TheTopicsComeFromTheHelpFolderBelowTheInstallationRoot) {
  EXPECT_EQ(HelpFolder(), (m_root.Path() / "bin" / "help").string());
  EXPECT_EQ(HelpTopicMapFile(), (m_root.Path() / "bin" / "help" / "topics.map").string());
  platform::UnsetEnv("CORVANT_INSTALL_ROOT");
  // The test program lives in the build's bin folder, as the program does.
  EXPECT_EQ(HelpFolder(), (std::filesystem::path(platform::ModuleFileName()).parent_path() / "help").string());
}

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

TEST_F(DynamicHelpTest, WithoutAHelpBrowserTheFocussPageTopicShowsNothingAndIsNotRemembered) {
  m_pFrame->LoadHelpTopics();
  m_control.SetWindowContextHelpId(4712);
  m_control.SetFocus();
  for (int i = 0; i < 2; ++i) Wait();
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  EXPECT_EQ(helpsys::HelpViewerWindow(), nullptr);
  EXPECT_EQ(m_pFrame->LastHelpTopic(), 0);
  EXPECT_EQ(m_pFrame->LastHelpContext(), 0);
  m_pFrame->StopHelpTimer();
}

// A Help button asks for its popup every time it is pressed, even with the
// same topic the last one.
TEST_F(DynamicHelpTest, APopupTopicACommandAsksForOpensEachTime) {
  for (int i = 0; i < 2; ++i) {
    m_interaction.QueueDialogAnswer(IDCANCEL);
    m_pFrame->ShowHelpTopic(4711, &m_control, 9);
  }
  EXPECT_EQ(m_interaction.Dialogs().size(), 2u);
  m_pFrame->StopHelpTimer();
}

// Without the bar, a page topic that a command asks for opens in the help
// viewer, the home topic its contents; asked again while the viewer still
// shows, the viewer is left as the reader has it, and once closed it opens
// again. A topic the map lacks shows nothing.
TEST_F(DynamicHelpTest, WithoutAHelpBrowserAPageTopicACommandAsksForOpensInTheHelpViewer) {
  m_pFrame->ShowHelpTopic(4713, m_pFrame, 0);
  EXPECT_EQ(helpsys::HelpViewerWindow(), nullptr);
  m_pFrame->ShowHelpTopic(4712, m_pFrame, 0);
  EXPECT_EQ(Shown(), "page.html#place");
  EXPECT_EQ(m_pFrame->LastHelpTopic(), 4712);
  for (QAction* tool : helpsys::HelpViewerWindow()->findChild<QToolBar*>()->actions())
    if (tool->text() == "Contents") tool->trigger();
  EXPECT_EQ(Shown(), "home.html");
  m_pFrame->ShowHelpTopic(4712, m_pFrame, 0);
  EXPECT_EQ(Shown(), "home.html");
  helpsys::HelpViewerWindow()->close();
  m_pFrame->ShowHelpTopic(4712, m_pFrame, 0);
  EXPECT_EQ(Shown(), "page.html#place");
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  m_pFrame->StopHelpTimer();
}

}  // namespace
}  // namespace corvant::core::testing
