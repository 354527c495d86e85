// The profile document's generic frame and view: always there, never shown,
// never in the main window's title, and never in the workspace's placements.

#include "app/document/GenericQXFrame.h"
#include "app/document/GenericQXView.h"
#include "app/tests/AppTestSupport.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"

namespace corvant::app::testing {
namespace {

// Gets m_pFrame, m_pTemplate, Open and WriteFile from AppTest.
class GenericFrameTest : public AppTest {};

TEST_F(GenericFrameTest, OpeningAProfileAddsTheHiddenFrameWithItsViewAndLeavesTheTitleAlone) {
  CString titleBefore;
  m_pFrame->GetWindowText(titleBefore);
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  CView* view = document->FindViewOfClass(RUNTIME_CLASS(CGenericQXView));
  ASSERT_NE(view, nullptr);
  auto* frame = dynamic_cast<CGenericQXFrame*>(view->GetParentFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(frame->GetStyle() & FWS_ADDTOTITLE);
  // Even an explicit show request must leave the frame hidden.
  frame->ActivateFrame(SW_SHOW);
  EXPECT_FALSE(frame->GetStyle() & WS_VISIBLE) << "asked to show, it stays hidden";
  CString titleAfter;
  m_pFrame->GetWindowText(titleAfter);
  EXPECT_EQ(titleAfter, titleBefore);
}

TEST_F(GenericFrameTest, ClosingAProfileWritesNoPlacementForTheFrame) {
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  m_pTemplate->CloseAllDocuments(FALSE);
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  ASSERT_NE(workspace, nullptr);
  for (const char* key : {CZWChildFrame::kLeftKey, CZWChildFrame::kWidthKey}) {
    int value = -1;
    // Passes when the key is absent or reads back as the default -1, so only a written value
    // fails.
    EXPECT_FALSE(workspace->GetProfileInt("QXGenericFrame", key, &value, -1) && value != -1) << key;
  }
  int maximized = -1;
  // The maximized state shared by child frames must not be written by closing this frame either.
  EXPECT_FALSE(workspace->GetProfileInt(CZWChildFrame::kSharedSection, CZWChildFrame::kMaximizedKey, &maximized, -1) &&
               maximized != -1);
}

}  // namespace
}  // namespace corvant::app::testing
