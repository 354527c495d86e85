/*
 * Tests the application's start-up workspace handling and the multi-view document template on a
 * main-window fixture. ZWWinAppTest points the simulator ini variable at a sandbox file, runs
 * InitInstance, and checks three things: the workspace file name built from the ini's folder and
 * the program's file name, that the manager opens that file, and that a stored main-window size
 * comes back. Cases without a menu bar or without an ini expect no workspace at all.
 * MultiViewTemplateTest opens one document through a CZWMultiViewDocTemplate, adds frames to it
 * with CreateViewFrame and counts the document's views after each step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/frame/ZWMultiViewDocTemplate.h"
#include "core/frame/ZWWinApp.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/ini/SimulatorIni.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/testing/Sandbox.h"
#include "platform/toolkit/tests/WorkspaceFrameTest.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Profile.h"

namespace corvant::testing {
namespace {

// The smallest dynamically creatable document; the template makes it through RUNTIME_CLASS, which
// needs the DECLARE/IMPLEMENT_DYNCREATE pair.
class CAppDoc : public CDocument {
  DECLARE_DYNCREATE(CAppDoc)
};
IMPLEMENT_DYNCREATE(CAppDoc, CDocument)

class CFirstView : public CView {
  DECLARE_DYNCREATE(CFirstView)

 protected:
  // Left empty because the tests check only which class a frame's view has, never what it paints.
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CFirstView, CView)

class CSecondView : public CView {
  DECLARE_DYNCREATE(CSecondView)

 protected:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSecondView, CView)

class COtherChildFrame : public CMDIChildWnd {
  // A child frame class distinct from the template's CMDIChildWnd, so a test can see that the
  // class it asked for was used.
  DECLARE_DYNCREATE(COtherChildFrame)
};
IMPLEMENT_DYNCREATE(COtherChildFrame, CMDIChildWnd)

// A main window that has a menu bar, as the program's has.
class CMenuBarFrame : public CMDIFrameWnd {
 public:
  // Any non-null window reports that a menu bar exists. Clearing m_bHasMenuBar makes the frame
  // report none, and start-up then opens no workspace.
  CWnd* GetMenuBar() const override { return m_bHasMenuBar ? const_cast<CMenuBarFrame*>(this) : nullptr; }
  bool m_bHasMenuBar = true;
};

// The base supplies m_app, m_manager, m_pFrame and m_dir, which are used below.
class ZWWinAppTest : public WorkspaceFrameTest<CZWWinApp, CZWWorkspaceManager, CMenuBarFrame> {
 protected:
  // A simulator ini file for GetSimulatorIniPath to find.
  void ProvideSimulatorIni() {
    // Writes an ini with one empty Options section, and the ini-path variable makes it the file
    // that GetSimulatorIniPath finds.
    std::string ini = m_dir.WriteFile("install/Tevra.ini", "[Options]\n").string();
    platform::SetEnv("TEVRAINIPATH", ini);
  }

  ScopedEnvironment m_environment;
};

TEST_F(ZWWinAppTest, TheWorkspaceFileIsNamedAfterTheProgramBesideTheSimulatorIni) {
  ProvideSimulatorIni();
  // Before InitInstance no workspace file name is set.
  EXPECT_EQ(m_app.GetWorkspaceFileName(), "");
  ASSERT_TRUE(m_app.InitInstance());
  std::string ini = CurrentSimulatorIniPath();
  ASSERT_FALSE(ini.empty());
  platform::PathParts parts = platform::SplitPath(ini);
  std::string program = platform::SplitPath(platform::ModuleFileName()).fname;
  EXPECT_EQ(m_app.GetWorkspaceFileName().str(), parts.drive + parts.dir + program + ".wsp");
  // The main window's manager has it open and the store reaches it.
  EXPECT_EQ(m_manager.GetActiveWorkspace(), m_app.GetWorkspaceFileName());
  // The manager adds the ZWWorkspace. prefix to the section; the read below uses default 0, so a
  // result of 1 proves the write reached that file.
  EXPECT_TRUE(m_manager.WriteProfileInt("ZWChildFrame", "ChildFrmMaximized", 1));
  EXPECT_EQ(GetPrivateProfileInt("ZWWorkspace.ZWChildFrame", "ChildFrmMaximized", 0, m_app.GetWorkspaceFileName()),
            1u);
}

TEST_F(ZWWinAppTest, OpeningTheWorkspaceRestoresTheMainWindow) {
  ProvideSimulatorIni();
  std::string program = platform::SplitPath(platform::ModuleFileName()).fname;
  // Called first so that CurrentSimulatorIniPath has a path to return before InitInstance runs;
  // the earlier test gets it through InitInstance.
  GetSimulatorIniPath();
  platform::PathParts parts = platform::SplitPath(CurrentSimulatorIniPath());
  std::string workspace = parts.drive + parts.dir + program + ".wsp";
  // Writes straight into the file, before start-up, the size the main window is expected to take
  // on.
  ASSERT_TRUE(WritePrivateProfileString("Workspace.MainFrame", "Width", "640", workspace.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Workspace.MainFrame", "Height", "420", workspace.c_str()));
  ASSERT_TRUE(m_app.InitInstance());
  CRect client;
  m_pFrame->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 640);
  EXPECT_EQ(client.Height(), 420);
}

TEST_F(ZWWinAppTest, WithoutAMenuOrMenuBarNoWorkspaceIsOpened) {
  ProvideSimulatorIni();
  m_pFrame->m_bHasMenuBar = false;
  ASSERT_TRUE(m_app.InitInstance());
  EXPECT_EQ(m_app.GetWorkspaceFileName(), "");
  EXPECT_EQ(m_manager.GetActiveWorkspace(), "");
}

TEST_F(ZWWinAppTest, WithoutASimulatorIniThereIsNoWorkspaceFile) {
  // Points the variable at a file that is never written, so no ini exists.
  platform::SetEnv("TEVRAINIPATH", (m_dir / "missing.ini").string());
  ASSERT_TRUE(m_app.InitInstance());
  EXPECT_EQ(m_app.GetWorkspaceFileName(), "");
  EXPECT_EQ(m_manager.GetActiveWorkspace(), "");
  // With no workspace file and no file named, a write fails.
  EXPECT_FALSE(m_manager.WriteProfileInt("S", "K", 1));
}

class MultiViewTemplateTest : public ZWWinAppTest {
 protected:
  void SetUp() override {
    // The template's default document, frame and view classes are CAppDoc, CMDIChildWnd and
    // CFirstView.
    m_pTemplate = new CZWMultiViewDocTemplate(1, RUNTIME_CLASS(CAppDoc), RUNTIME_CLASS(CMDIChildWnd),
                                              RUNTIME_CLASS(CFirstView));
    m_app.AddDocTemplate(m_pTemplate);
    // Opens a new, untitled document whose first frame is not made visible; it holds one view,
    // which the counts below start from.
    m_pDocument = m_pTemplate->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(m_pDocument, nullptr);
  }

  int ViewCount() const {
    int count = 0;
    // GetNextView moves pos on to the next view, so the loop counts every view attached to the
    // document.
    for (POSITION pos = m_pDocument->GetFirstViewPosition(); pos; m_pDocument->GetNextView(pos)) ++count;
    return count;
  }

  CZWMultiViewDocTemplate* m_pTemplate = nullptr;
  CDocument* m_pDocument = nullptr;
};

TEST_F(MultiViewTemplateTest, FurtherFramesOpenOnTheSameDocumentWithTheirOwnClasses) {
  // Both classes are given and the frame is made visible; the count goes from 1 to 2.
  CFrameWnd* frame = m_pTemplate->CreateViewFrame(m_pDocument, RUNTIME_CLASS(CSecondView),
                                                  RUNTIME_CLASS(COtherChildFrame), TRUE);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(COtherChildFrame)));
  EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CSecondView)));
  EXPECT_EQ(frame->GetActiveDocument(), m_pDocument);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_EQ(ViewCount(), 2);

  // With null classes the template's defaults are used and FALSE keeps the frame hidden; the count
  // goes to 3.
  CFrameWnd* hidden = m_pTemplate->CreateViewFrame(m_pDocument, nullptr, nullptr, FALSE);
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->GetActiveView()->IsKindOf(RUNTIME_CLASS(CFirstView)));
  EXPECT_FALSE(hidden->IsWindowVisible());
  EXPECT_EQ(ViewCount(), 3);

  // The frames belong to the document and close with it.
  HWND frameWindow = frame->GetSafeHwnd();
  // Closing the document destroys its frames, so the saved handle no longer names a window.
  m_pDocument->OnCloseDocument();
  EXPECT_FALSE(IsWindow(frameWindow));
}

TEST_F(MultiViewTemplateTest, AFrameClassThatIsNoFrameGivesNoFrame) {
  // A frame class that is no frame window gives null and adds no view, so the count stays at 1.
  EXPECT_EQ(m_pTemplate->CreateViewFrame(m_pDocument, nullptr, RUNTIME_CLASS(CAppDoc), TRUE), nullptr);
  EXPECT_EQ(ViewCount(), 1);
}

}  // namespace
}  // namespace corvant::testing
