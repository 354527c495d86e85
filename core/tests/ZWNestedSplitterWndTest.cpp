/*
 * Checks which pane a nested splitter reports as active. With no active view on the frame it falls
 * back to the pane that has the focus, and once the frame has an active view that view wins. The
 * row and column out-parameters are left as the caller passed them. A bare view class with an
 * empty draw supplies the two panes.
 */
#include <gtest/gtest.h>

#include "core/frame/ZWNestedSplitterWnd.h"
#include "core/tests/FrameworkTestSupport.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::core::testing {
namespace {

// Smallest dynamically creatable view, so the splitter can make its panes from the runtime class.
class CPaneView : public CView {
  DECLARE_DYNCREATE(CPaneView)

 protected:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

TEST(CZWNestedSplitterWnd, TheActivePaneIsTheFramesActiveViewElseTheFocus) {
  EnsureGui();
  corvant::testing::ScriptedInteraction interaction;
  // An MFC frame deletes itself when its window is destroyed, so it is made with new and never
  // deleted here.
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->LoadFrame(1));
  CZWNestedSplitterWnd splitter;
  ASSERT_TRUE(splitter.CreateStatic(frame, 1, 2));
  CCreateContext context;
  ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(100, 100), &context));
  ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CPaneView), CSize(100, 100), &context));
  auto* right = static_cast<CView*>(splitter.GetPane(0, 1));

  frame->SetActiveView(nullptr, FALSE);
  splitter.GetPane(0, 0)->SetFocus();
  EXPECT_EQ(splitter.GetActivePane(), splitter.GetPane(0, 0));
  frame->SetActiveView(right, FALSE);
  EXPECT_EQ(splitter.GetActivePane(), right);
  // Starting at -7 shows whether the call writes to them at all.
  int row = -7;
  int col = -7;
  splitter.GetActivePane(&row, &col);
  EXPECT_EQ(row, -7) << "the row and column are not filled";
  EXPECT_EQ(col, -7);

  corvant::testing::CloseTestWindow(frame->GetSafeHwnd());
}

}  // namespace
}  // namespace corvant::core::testing
