/*
 * Runs the whole program in this process through RunCorvant, which returns only once its main
 * window has closed. Each test gives it a callback that gets the main window once it is up, checks
 * the frame, and posts WM_CLOSE so the run can end. Each test also holds a ScriptedInteraction for
 * the whole run. The first test checks the window's bars and panes, saves a picture of it, and
 * afterwards checks the exit code, the local-server activator and the number locale. The second
 * test compares every toolbar button's prompt and tooltip with the XML texts.
 */
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <clocale>
#include <cstdio>
#include <filesystem>

#include "app/start/CorvantApp.h"
#include "app/start/CorvantMain.h"
#include "app/frame/MainFrame.h"
#include "platform/com/activation/ClassTable.h"
#include "core/output/ZWOutputWnd.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/toolkit/SECToolBarManager.h"
#include "platform/uixml/ZkPrmUIIntegration.h"
#include "platform/win32/FileSystem.h"

namespace {

// Where a picture of the main window is kept for people to look at: beside
// the test program, in the build tree.
std::filesystem::path ScreenshotFile() {
  // Two levels up from the executable file is the parent of its folder: for /b/tests/app it gives
  // /b/test-output/corvant-main-window.png.
  return std::filesystem::path(corvant::platform::ModuleFileName()).parent_path().parent_path() / "test-output" /
         "corvant-main-window.png";
}

TEST(CorvantProgram, ShowsTheMainWindowAndEndsWhenItCloses) {
  corvant::testing::ScriptedInteraction interaction;
  std::setlocale(LC_ALL, "C.UTF-8");
  char arg0[] = "corvant";
  char* argv[] = {arg0, nullptr};
  bool shown = false;
  // The flag shows that the callback ran at all; without it, a run that never showed the window
  // could still pass on its exit code.
  const int code = RunCorvant(1, argv, [&shown](CWnd& mainWindow) {
    shown = true;
    auto* frame = dynamic_cast<CMainFrame*>(&mainWindow);
    ASSERT_NE(frame, nullptr);
    QMainWindow* window = frame->GetMainWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Corvant");
    // File, Edit, View, Analysis and Help: the Window menu comes with a profile.
    EXPECT_EQ(window->menuBar()->actions().size(), 5);
    EXPECT_EQ(frame->GetControlBarManager()->GetToolBarCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame->GetControlBarManager()->GetToolBar(i)->IsWindowVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_EQ(frame->GetStatusBar()->GetCount(), 6);
    ASSERT_NE(frame->GetOutputWnd(), nullptr);
    EXPECT_TRUE(frame->GetOutputWnd()->IsWindowVisible());
    // The output and status panes get text before the grab, so the picture shows them filled.
    frame->GetOutputWnd()->AddMessage(0, "Corvant is ready.");
    frame->GetOutputWnd()->AddMessage(2, "A warning line.");
    frame->GetStatusBar()->SetPaneText(0, "Ready");

    const std::filesystem::path picture = ScreenshotFile();
    std::filesystem::create_directories(picture.parent_path());
    EXPECT_TRUE(window->grab().save(QString::fromStdString(picture.string()), "PNG"));
    // Posting queues the close, so the window closes only after this callback has returned.
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(code, 0);
  // The call returns the activator it replaces, so nullptr here means the ended run had already
  // cleared it.
  EXPECT_EQ(corvant::com::SetLocalServerActivator(nullptr), nullptr)
      << "an ended program leaves no way to start a viewer behind";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  // Under "C.UTF-8", this checks that numbers are still printed with a '.' decimal point after the
  // run.
  EXPECT_STREQ(text, "2.5") << "numbers stay in the C locale";
}

// A toolbar command's status-bar prompt and tooltip come from its string
// with the old menus and from the XML texts otherwise: both must have them,
// and say the same.
TEST(CorvantProgram, EveryToolbarCommandHasItsPromptAndTooltipInEitherMenuMode) {
  corvant::testing::ScriptedInteraction interaction;
  char arg0[] = "corvant";
  char* argv[] = {arg0, nullptr};
  int commands = 0;
  RunCorvant(1, argv, [&commands](CWnd& mainWindow) {
    auto* frame = dynamic_cast<CMainFrame*>(&mainWindow);
    auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(app, nullptr);
    const zk::CZkPrmUIIntegration* xml = app->GetPrmUIIntegration();
    ASSERT_NE(xml, nullptr);
    SECToolBarManager* manager = frame->GetControlBarManager();
    for (int bar = 0; bar < manager->GetToolBarCount(); ++bar) {
      const SECCustomToolBar* toolBar = manager->GetToolBar(bar);
      for (int index = 0; index < toolBar->GetBtnCount(); ++index) {
        const UINT id = toolBar->GetItemID(index);
        // Separators carry no command and are not counted.
        if (id == ID_SEPARATOR) continue;
        ++commands;
        CString prompt;
        frame->GetMessageString(id, prompt);
        TOOLINFO tool;
        tool.uId = id;
        const CString tip = toolBar->GetToolTipText(tool);
        EXPECT_FALSE(prompt.IsEmpty()) << id;
        EXPECT_FALSE(tip.IsEmpty()) << id;
        const char* xmlPrompt = xml->GetStatusMsg(id);
        const char* xmlTip = xml->GetToolTipMassage(id);
        // A missing XML text becomes "", so with the non-empty checks above, a button with no XML
        // text fails.
        EXPECT_EQ(prompt.str(), xmlPrompt ? xmlPrompt : "") << id;
        EXPECT_EQ(tip.str(), xmlTip ? xmlTip : "") << id;
      }
    }
    CString enginePrompt;
    frame->GetMessageString(32802, enginePrompt);
    EXPECT_EQ(enginePrompt.str(), "Select the optimizer engine");
    mainWindow.PostMessage(WM_CLOSE);
  });
  // At least one button must have been checked, or the loop proved nothing.
  EXPECT_GT(commands, 0);
}

}  // namespace
