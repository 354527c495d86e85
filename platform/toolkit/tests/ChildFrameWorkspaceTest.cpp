/*
 * Tests the document-window part of SECWorkspaceManagerEx, using an application with one
 * multi-document template of plain documents and views. One test saves two windows, closes them,
 * opens the file again and checks both documents and the maximized state come back, and that a
 * later save of fewer windows drops the stale section. The other feeds window counts outside the
 * accepted range and checks that nothing opens and the next save writes the true count.
 */
#include <gtest/gtest.h>

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/toolkit/tests/WorkspaceFrameTest.h"
#include "platform/win32/Profile.h"

namespace corvant::testing {
namespace {

class CPlainDoc : public CDocument {
  DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)

class CPlainView : public CView {
  DECLARE_DYNCREATE(CPlainView)

 protected:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

class ChildFrameWorkspaceTest : public WorkspaceFrameTest<CWinApp, SECWorkspaceManagerEx> {
 protected:
  ChildFrameWorkspaceTest() : WorkspaceFrameTest("ChildFrameWorkspaceTests") {
    // With this template, each OpenDocumentFile makes a CMDIChildWnd holding a CPlainView.
    m_app.AddDocTemplate(new CMultiDocTemplate(1, RUNTIME_CLASS(CPlainDoc), RUNTIME_CLASS(CMDIChildWnd),
                                               RUNTIME_CLASS(CPlainView)));
  }
};

TEST_F(ChildFrameWorkspaceTest, DocumentWindowsAreSavedAndOpenedAgain) {
  std::string first = m_dir.WriteFile("first.tst", "1").string();
  std::string second = m_dir.WriteFile("second.tst", "2").string();
  ASSERT_NE(m_app.OpenDocumentFile(first.c_str()), nullptr);
  ASSERT_NE(m_app.OpenDocumentFile(second.c_str()), nullptr);
  // Maximizing the active window before the save lets the open be checked for the maximized state.
  m_pFrame->MDIGetActive()->MDIMaximize();
  std::string file = (m_dir / "children.wsp").string();
  ASSERT_TRUE(m_manager.SaveWorkspace(file.c_str()));
  // One window per open document, so the count is 2.
  EXPECT_EQ(GetPrivateProfileInt("Workspace.ChildFrames", "Count", 0, file.c_str()), 2u);

  // Closing everything first means any window found after the open can only come from the file.
  m_app.CloseAllDocuments(TRUE);
  ASSERT_EQ(m_pFrame->MDIGetActive(), nullptr);
  ASSERT_TRUE(m_manager.OpenWorkspace(file.c_str(), TRUE));
  BOOL maximized = FALSE;
  CMDIChildWnd* active = m_pFrame->MDIGetActive(&maximized);
  ASSERT_NE(active, nullptr);
  EXPECT_TRUE(maximized);
  int open = 0;
  POSITION pos = m_app.GetFirstDocTemplatePosition();
  CDocTemplate* docTemplate = m_app.GetNextDocTemplate(pos);
  // GetNextDoc advances doc, so it serves as the loop step; this counts the documents of the only
  // template.
  for (POSITION doc = docTemplate->GetFirstDocPosition(); doc; docTemplate->GetNextDoc(doc)) ++open;
  EXPECT_EQ(open, 2);

  // A later save with fewer windows leaves no stale window behind.
  m_app.CloseAllDocuments(TRUE);
  ASSERT_NE(m_app.OpenDocumentFile(first.c_str()), nullptr);
  // With no name, the save goes to the active workspace, the file the previous open set.
  ASSERT_TRUE(m_manager.SaveWorkspace());
  EXPECT_EQ(GetPrivateProfileInt("Workspace.ChildFrames", "Count", 0, file.c_str()), 1u);
  char buffer[16];
  // The section of the second window from the first save must be gone, so nothing is read back.
  EXPECT_EQ(GetPrivateProfileString("Workspace.ChildFrame2", "Document", "", buffer, sizeof buffer, file.c_str()), 0u);
}

// The count of windows comes from the file: a damaged one (once a count of
// millions made every open and save read the file that many times) opens
// none, and the next save writes the true count.
TEST_F(ChildFrameWorkspaceTest, ABrokenWindowCountOpensNoWindow) {
  const std::string document = m_dir.WriteFile("first.tst", "1").string();
  // 300 lies above 256, 2000000000 far above it, -1 below 0, and "2x" is no number; each must be
  // refused even though ChildFrame1 names a real document.
  for (const char* count : {"300", "2000000000", "-1", "2x"}) {
    const std::string file = m_dir.WriteFile("broken.wsp", std::string("[Workspace.ChildFrames]\nCount=") + count +
                                                               "\n[Workspace.ChildFrame1]\nDocument=" + document + "\n")
                                 .string();
    // The result of the open is not checked; the test requires only that no window opens.
    m_manager.OpenWorkspace(file.c_str(), TRUE);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr) << count;
    ASSERT_TRUE(m_manager.SaveWorkspace(file.c_str()));
    // The default of 7 keeps a missing Count key from passing as 0.
    EXPECT_EQ(GetPrivateProfileInt("Workspace.ChildFrames", "Count", 7, file.c_str()), 0u) << count;
  }
}

}  // namespace
}  // namespace corvant::testing
