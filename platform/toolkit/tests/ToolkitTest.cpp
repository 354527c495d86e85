/*
 * A fixture that builds a frame with two docking bars, ids 100 and 101, docks them, shows the
 * frame and attaches a workspace manager to it. The tests check bar lookup and docking, immediate
 * show and hide, closing and destroying bars, and workspace files. For workspace files they check
 * that saving keeps the program's own sections, that opening restores placement and bar
 * visibility, that broken files are ignored, and that a placement off every screen is pulled back
 * onto one. Setup finishes before any test body runs, and teardown detaches the manager before the
 * frame closes.
 */
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMainWindow>

#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/ScreenPlacement.h"
#include "platform/testing/FrameTest.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECControlBar.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/win32/Profile.h"

namespace corvant::testing {
namespace {

// A main window with two docking bars and a workspace manager, shown on the
// offscreen platform.
class ToolkitTest : public FrameTest<> {
 protected:
  // Docking is enabled on the frame before the bars are docked. The frame is moved and shown
  // before the manager is attached, so the manager starts from a laid-out frame.
  ToolkitTest() {
    MakeFrame();
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    // The trailing 100 and 101 are the bar ids that GetControlBar looks up and that name the
    // Workspace.Bar100 and Workspace.Bar101 sections of a saved file.
    EXPECT_TRUE(m_output.Create(m_pFrame, "Output Window", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0, 100));
    EXPECT_TRUE(m_shell.Create(m_pFrame, "Shell", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0, 101));
    m_output.EnableDocking(CBRS_ALIGN_ANY);
    m_shell.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    m_pFrame->DockControlBar(&m_output, AFX_IDW_DOCKBAR_BOTTOM);
    // No side is given here, so the frame picks one of the sides the shell allows.
    m_pFrame->DockControlBar(&m_shell);
    m_pFrame->MoveWindow(10, 20, 800, 600);
    m_pFrame->ShowWindow(SW_SHOW);
    m_manager.SetFrame(m_pFrame);
  }

  // The manager lets go of the frame first, so it holds no frame pointer once the frame is closed.
  ~ToolkitTest() override {
    m_manager.SetFrame(nullptr);
    CloseFrame();
  }

  // Yields null when the bar's widget is not a QDockWidget, as qobject_cast does.
  QDockWidget* Dock(SECControlBar& bar) { return qobject_cast<QDockWidget*>(bar.GetWidget()); }

  // These members are built before the constructor body creates the bars, and they are destroyed
  // after the destructor body has closed the frame.
  ScriptedInteraction m_interaction;
  TempDir m_dir;
  SECControlBar m_output;
  SECControlBar m_shell;
  SECWorkspaceManagerEx m_manager;
};

TEST_F(ToolkitTest, BarsRegisterWithTheirFrameByIdAndDockWhereBothAllow) {
  EXPECT_EQ(m_pFrame->GetControlBar(100), &m_output);
  EXPECT_EQ(m_pFrame->GetControlBar(101), &m_shell);
  EXPECT_EQ(m_pFrame->GetControlBar(102), nullptr);
  EXPECT_EQ(m_output.GetDockingFrame(), m_pFrame);
  QMainWindow* window = m_pFrame->GetMainWindow();
  EXPECT_EQ(window->dockWidgetArea(Dock(m_output)), Qt::BottomDockWidgetArea);
  // The shell allows only the sides: the first of them in the framework's order.
  EXPECT_EQ(window->dockWidgetArea(Dock(m_shell)), Qt::LeftDockWidgetArea);
  EXPECT_FALSE(m_output.IsFloating());
  // With 100 and 101 taken, the first id asked for is 102; an explicit 50 is unused and comes back
  // unchanged.
  EXPECT_EQ(SECControlBar::GetUniqueBarID(m_pFrame), 102u);
  EXPECT_EQ(SECControlBar::GetUniqueBarID(m_pFrame, 50), 50u);
  CString title;
  m_output.GetWindowText(title);
  EXPECT_EQ(title, "Output Window");
  // Renaming the bar must carry through to the dock widget's title.
  m_output.SetWindowText("Output");
  EXPECT_EQ(Dock(m_output)->windowTitle(), "Output");
}

TEST_F(ToolkitTest, ShowAndHideTakeEffectAtOnceWithoutADelay) {
  ASSERT_TRUE(m_output.IsWindowVisible());
  // The last FALSE asks for no delay, so visibility is checked without processing any events.
  m_pFrame->ShowControlBar(&m_output, FALSE, FALSE);
  EXPECT_FALSE(m_output.IsWindowVisible());
  EXPECT_FALSE(Dock(m_output)->isVisible());
  m_pFrame->ShowControlBar(&m_output, TRUE, FALSE);
  EXPECT_TRUE(m_output.IsWindowVisible());
  EXPECT_TRUE(Dock(m_output)->isVisible());
  CRect inside;
  m_output.GetInsideRect(inside);
  EXPECT_GT(inside.Width(), 0);
}

TEST_F(ToolkitTest, ClosingABarOnlyHidesIt) {
  // The handle stays valid, so the bar can be shown again later.
  m_output.SendMessage(WM_CLOSE);
  EXPECT_TRUE(IsWindow(m_output.GetSafeHwnd()));
  EXPECT_FALSE(m_output.IsWindowVisible());
}

TEST_F(ToolkitTest, ABarLeavesItsFrameWhenItGoes) {
  m_shell.DestroyWindow();
  EXPECT_EQ(m_pFrame->GetControlBar(101), nullptr);
  // Only the output bar is left in the frame's list.
  EXPECT_EQ(m_pFrame->m_listControlBars.GetCount(), 1);
}

// The file starts with a comment and two of the program's own sections. The save must add its
// sections without reordering or rewriting any of them.
TEST_F(ToolkitTest, SavingTheWorkspaceKeepsEverySectionTheProgramWrote) {
  std::string file = m_dir.WriteFile("app.wsp",
                                     "; the program's own settings\r\n"
                                     "[ZWWorkspace.ZWChildFrame]\r\n"
                                     "FrmLeft=10\r\n"
                                     "ChildFrmMaximized=1\r\n"
                                     "\r\n"
                                     "[ZWWorkspace.Grid]\r\n"
                                     "ColumnInfo=1,2,3\r\n")
                         .string();
  std::string before = ReadFile(file);
  ASSERT_TRUE(m_manager.SaveWorkspace(file.c_str()));
  EXPECT_EQ(m_manager.GetActiveWorkspace(), file);
  std::string afterFirst = ReadFile(file);
  // The original text is still the file's prefix, so the save only appended.
  EXPECT_EQ(afterFirst.substr(0, before.size()), before);
  EXPECT_NE(afterFirst.find("[Workspace.MainFrame]"), std::string::npos);

  // The program writes between two saves; the second save rewrites nothing of it.
  ASSERT_TRUE(WritePrivateProfileString("ZWWorkspace.Grid", "LastSortCol", "2", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("CorvantWorkspace.VersionInfo", "FileVersion", "21", file.c_str()));
  std::string programmed = ReadFile(file);
  // Hiding the shell gives the second save a change to write: Bar101 must end up with Visible=0.
  m_pFrame->ShowControlBar(&m_shell, FALSE, FALSE);
  // Without a name, the save goes to the workspace named by the first save.
  ASSERT_TRUE(m_manager.SaveWorkspace());
  std::string afterSecond = ReadFile(file);
  for (const char* kept : {"[ZWWorkspace.ZWChildFrame]\r\nFrmLeft=10\r\nChildFrmMaximized=1\r\n",
                           "ColumnInfo=1,2,3\r\nLastSortCol=2\r\n", "[CorvantWorkspace.VersionInfo]\r\nFileVersion=21\r\n",
                           "; the program's own settings\r\n"})
    EXPECT_NE(afterSecond.find(kept), std::string::npos) << kept;
  EXPECT_EQ(afterSecond.substr(0, before.size()), before);
  EXPECT_EQ(GetPrivateProfileInt("Workspace.Bar101", "Visible", -1, file.c_str()), 0u);
}

// Saves a 700 by 500 frame with the shell hidden, then changes both size and visibility, and reads
// the file back through a second manager.
TEST_F(ToolkitTest, OpeningTheWorkspaceRestoresPlacementAndBars) {
  std::string file = (m_dir / "restore.wsp").string();
  m_pFrame->MoveWindow(30, 40, 700, 500);
  m_pFrame->ShowControlBar(&m_shell, FALSE, FALSE);
  ASSERT_TRUE(m_manager.SaveWorkspace(file.c_str()));
  EXPECT_EQ(GetPrivateProfileInt("Workspace.MainFrame", "Width", 0, file.c_str()), 700u);

  m_pFrame->MoveWindow(0, 0, 300, 200);
  m_pFrame->ShowControlBar(&m_shell, TRUE, FALSE);
  SECWorkspaceManagerEx reader;
  reader.SetFrame(m_pFrame);
  // Attaching the reader makes it the manager the frame maps to, in place of the fixture's
  // manager.
  EXPECT_EQ(SECWorkspaceManagerEx::ForFrame(m_pFrame), &reader);
  ASSERT_TRUE(reader.OpenWorkspace(file.c_str(), TRUE));
  CRect client;
  m_pFrame->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 700);
  EXPECT_EQ(client.Height(), 500);
  EXPECT_FALSE(m_shell.IsWindowVisible());
  EXPECT_FALSE(Dock(m_shell)->isVisible());
  EXPECT_TRUE(m_output.IsWindowVisible());
  // Hands the frame back to the fixture's manager, which the destructor detaches; the reader goes
  // out of scope at the end of the test.
  m_manager.SetFrame(m_pFrame);
}

// Deleting the whole Bar101 section, as a null key does, leaves only the saved docking layout to
// say the shell is hidden. Opening must honour that, and the next save must write Visible=0 for
// the shell and 1 for the output bar.
TEST_F(ToolkitTest, ABarHiddenByTheLayoutAloneIsSavedHidden) {
  const std::string file = (m_dir / "layout.wsp").string();
  m_pFrame->ShowControlBar(&m_shell, FALSE, FALSE);
  ASSERT_TRUE(m_manager.SaveWorkspace(file.c_str()));
  // A file that keeps the layout but not the shell's visibility.
  ASSERT_TRUE(WritePrivateProfileString("Workspace.Bar101", nullptr, nullptr, file.c_str()));
  m_pFrame->ShowControlBar(&m_shell, TRUE, FALSE);

  ASSERT_TRUE(m_manager.OpenWorkspace(file.c_str(), TRUE));
  EXPECT_FALSE(Dock(m_shell)->isVisible());
  EXPECT_FALSE(m_shell.IsWindowVisible());
  ASSERT_TRUE(m_manager.SaveWorkspace(file.c_str()));
  EXPECT_EQ(GetPrivateProfileInt("Workspace.Bar101", "Visible", -1, file.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileInt("Workspace.Bar100", "Visible", -1, file.c_str()), 1u);
}

// Each case is a file that is unreadable or has a bad value. Opening it still succeeds, but the
// bars keep the visibility the fixture gave them even where the file says hidden.
TEST_F(ToolkitTest, ABrokenWorkspaceLeavesTheLayoutAsTheFrameMadeIt) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string placement = "[Workspace.MainFrame]\nLeft=30\nTop=40\nWidth=700\nHeight=500\n";
  const Case cases[] = {
      {"garbage", "\x7f\x01" "ELF\n=\n[[]]\n\xff\xfe garbage == [Workspace.Bar100\n"},
      {"a visibility that is no number", placement + "[Workspace.Bar100]\nVisible=no\n[Workspace.Bar101]\nVisible=0\n"},
      {"a docking state that is no saved state",
       placement + "DockState=AAAA/w==\n[Workspace.Bar100]\nVisible=0\n[Workspace.Bar101]\nVisible=0\n"},
      {"a docking state that is not base 64", placement + "DockState=%%%%\n[Workspace.Bar101]\nVisible=0\n"},
      // Qt would read two thousand million toolbar lines from it.
      {"a docking state whose toolbar lines run past its end",
       placement + "DockState=AAAA/wAAAAD8f////w==\n[Workspace.Bar101]\nVisible=0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = m_dir.WriteFile("broken.wsp", c.text).string();
    // The same path is rewritten for every case, so each open sees only that case's text.
    EXPECT_TRUE(m_manager.OpenWorkspace(file.c_str(), TRUE));
    EXPECT_TRUE(m_output.IsWindowVisible());
    EXPECT_TRUE(Dock(m_output)->isVisible());
    EXPECT_TRUE(m_shell.IsWindowVisible());
  }
  // A placement with a broken value is not used either.
  m_pFrame->MoveWindow(10, 20, 800, 600);
  const std::string file =
      m_dir.WriteFile("placement.wsp", "[Workspace.MainFrame]\nLeft=30\nTop=forty\nWidth=700\nHeight=500\n").string();
  EXPECT_TRUE(m_manager.OpenWorkspace(file.c_str(), TRUE));
  CRect client;
  m_pFrame->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 800);
}

// The saved left edge lies 5000 pixels past the first screen's right edge and the top lies at
// -3000. The size of 500 by 400 must survive while the rectangle moves wholly inside that screen.
TEST_F(ToolkitTest, APlacementOffEveryScreenComesBackOntoTheNearest) {
  const std::vector<RECT> areas = mfc::AvailableScreenAreas();
  ASSERT_FALSE(areas.empty());
  const RECT& screen = areas.front();
  const std::string file = m_dir
                               .WriteFile("away.wsp", "[Workspace.MainFrame]\nLeft=" + std::to_string(screen.right + 5000) +
                                                          "\nTop=-3000\nWidth=500\nHeight=400\n")
                               .string();
  ASSERT_TRUE(m_manager.OpenWorkspace(file.c_str(), TRUE));
  WINDOWPLACEMENT placement;
  ASSERT_TRUE(m_pFrame->GetWindowPlacement(&placement));
  const RECT& placed = placement.rcNormalPosition;
  EXPECT_EQ(placed.right - placed.left, 500);
  EXPECT_EQ(placed.bottom - placed.top, 400);
  EXPECT_TRUE(placed.left >= screen.left && placed.right <= screen.right && placed.top >= screen.top &&
              placed.bottom <= screen.bottom)
      << "on the screen";
}

// Shrinking to 120 by 90 and growing back to 900 by 700 must leave the bottom pane at least four
// text lines tall once pending events have run.
TEST_F(ToolkitTest, ADockedPaneKeepsAUsableSizeWhenItsFrameShrinksAndGrows) {
  m_pFrame->MoveWindow(10, 20, 120, 90);
  m_pFrame->MoveWindow(10, 20, 900, 700);
  ProcessPending();
  CRect inside;
  m_output.GetInsideRect(inside);
  EXPECT_GE(inside.Height(), 4 * Dock(m_output)->widget()->fontMetrics().lineSpacing());
}

// An empty or null name fails, a save fails before any workspace has been named, and a manager
// with no frame cannot open.
TEST_F(ToolkitTest, AWorkspaceNeedsAFileAndAFrame) {
  EXPECT_FALSE(m_manager.OpenWorkspace("", TRUE));
  EXPECT_FALSE(m_manager.OpenWorkspace(nullptr, TRUE));
  EXPECT_FALSE(m_manager.SaveWorkspace());
  SECWorkspaceManagerEx lonely;
  EXPECT_FALSE(lonely.OpenWorkspace((m_dir / "x.wsp").string().c_str(), TRUE));
  // Opening without restoring only names the file.
  std::string file = (m_dir / "named.wsp").string();
  // With FALSE the file is only named as active; nothing is read, and no file is created.
  EXPECT_TRUE(m_manager.OpenWorkspace(file.c_str(), FALSE));
  EXPECT_EQ(m_manager.GetActiveWorkspace(), file);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace corvant::testing
