/*
 * Exercises multiple-document child frames and splitter windows on top of the DocViewTest fixture,
 * which supplies the main frame, a document template and helpers that open documents and find
 * their frames and views. The MDI tests open documents, then drive activation, maximising and
 * hiding through the main frame. Two child-frame classes build their client area in
 * OnCreateClient: one as a static two-row splitter of views, the other with a second splitter
 * placed in the first one's top pane. SplitterTest registers a template for the two-row frame,
 * opens one document and sizes its frame to 400 by 300 before each test reads panes, sizes and
 * focus.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/SplitterWnd.h"
#include "platform/mfc/tests/DocViewFixture.h"

namespace corvant::testing::docview {
namespace {

TEST_F(DocViewTest, ChildFramesLiveInTheMdiAreaAndTakeTurnsBeingActive) {
  CDocument* first = OpenNew();
  CDocument* second = OpenNew();
  auto* firstFrame = dynamic_cast<CMDIChildWnd*>(FrameOf(first));
  auto* secondFrame = dynamic_cast<CMDIChildWnd*>(FrameOf(second));
  ASSERT_TRUE(firstFrame && secondFrame);
  // Each open document adds one sub-window to the Qt MDI area of the main frame.
  EXPECT_EQ(m_pMainFrame->GetMdiArea()->subWindowList().size(), 2);
  EXPECT_EQ(firstFrame->GetMDIFrame(), m_pMainFrame);
  EXPECT_EQ(firstFrame->GetParentFrame(), m_pMainFrame);
  EXPECT_EQ(firstFrame->GetTopLevelFrame(), m_pMainFrame);
  // The frame opened last is the active child.
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), secondFrame);
  EXPECT_EQ(m_pMainFrame->GetActiveFrame(), secondFrame);
  // With two children, MDINext moves to the other one, and a second call moves back.
  m_pMainFrame->MDINext();
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), firstFrame);
  m_pMainFrame->MDINext();
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), secondFrame);
  // Destroying the active child hands activation to the remaining one.
  secondFrame->MDIDestroy();
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), firstFrame);
  firstFrame->MDIDestroy();
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), nullptr);
  // With no child left, GetActiveFrame falls back to the main frame itself.
  EXPECT_EQ(m_pMainFrame->GetActiveFrame(), m_pMainFrame);
}

TEST_F(DocViewTest, ANewChildOpensMaximisedWhenTheActiveOneIs) {
  auto* first = dynamic_cast<CMDIChildWnd*>(FrameOf(OpenNew()));
  ASSERT_NE(first, nullptr);
  // Maximising the first child is checked both through MDIGetActive's out flag and on the Qt
  // sub-window.
  first->MDIMaximize();
  BOOL maximized = FALSE;
  EXPECT_EQ(m_pMainFrame->MDIGetActive(&maximized), first);
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(first->GetSubWindow()->isMaximized());
  auto* second = dynamic_cast<CMDIChildWnd*>(FrameOf(OpenNew()));
  ASSERT_NE(second, nullptr);
  // A child opened while the active one is maximised starts maximised too.
  EXPECT_TRUE(second->IsZoomed());
  second->MDIRestore();
  EXPECT_FALSE(second->IsZoomed());
  // Cascading and tiling after a restore must not zoom the restored child again.
  m_pMainFrame->MDICascade();
  m_pMainFrame->MDITile(MDITILE_VERTICAL);
  EXPECT_FALSE(second->IsZoomed());
}

TEST_F(DocViewTest, AHiddenChildFrameStaysOutOfTheWay) {
  // Passing FALSE as the second argument opens the document without making its frame visible.
  CDocument* document = m_pTemplate->OpenDocumentFile(nullptr, FALSE);
  ASSERT_NE(document, nullptr);
  CFrameWnd* frame = FrameOf(document);
  EXPECT_FALSE(frame->IsWindowVisible());
  // Without the visible start its views got no initial update.
  EXPECT_EQ(FirstView(document)->m_nInitialUpdates, 0);
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), nullptr);
  // Activating the frame both shows it and makes it the active child; before that it was not
  // counted as active.
  frame->ActivateFrame();
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), frame);
}

// A child frame with two views of its document, one above the other.
class CSplitChildFrame : public CMDIChildWnd {
  // Lets the document template create this frame from its runtime class.
  DECLARE_DYNCREATE(CSplitChildFrame)

 public:
  // Public so tests can reach the panes and row sizes directly.
  CSplitterWnd m_wndSplitter;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
    // The chain stops at the first step that fails and returns FALSE. Both views get pContext,
    // which ties them to the document being opened; 120 and 60 are the ideal heights of the two
    // rows.
    return m_wndSplitter.CreateStatic(this, 2, 1) &&
           m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTestView), CSize(0, 120), pContext) &&
           m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CTestView), CSize(0, 60), pContext);
  }
};
IMPLEMENT_DYNCREATE(CSplitChildFrame, CMDIChildWnd)

class SplitterTest : public DocViewTest {
 protected:
  void SetUp() override {
    // Uses the fixture's template id, but this frame class builds its own two panes in place of
    // the single view.
    auto* splitTemplate = new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CSplitChildFrame),
                                                RUNTIME_CLASS(CTestView));
    m_app->AddDocTemplate(splitTemplate);
    // Opened visibly, so the views get their initial update.
    m_pDocument = splitTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(m_pDocument, nullptr);
    m_pFrame = dynamic_cast<CSplitChildFrame*>(FrameOf(m_pDocument));
    ASSERT_NE(m_pFrame, nullptr);
    // Gives the splitter a real size so row heights can be laid out and read.
    m_pFrame->MoveWindow(0, 0, 400, 300);
  }

  CDocument* m_pDocument = nullptr;
  CSplitChildFrame* m_pFrame = nullptr;
};

TEST_F(SplitterTest, PanesAreViewsOfTheDocumentWithTheirIds) {
  CSplitterWnd& splitter = m_pFrame->m_wndSplitter;
  EXPECT_EQ(splitter.GetRowCount(), 2);
  EXPECT_EQ(splitter.GetColumnCount(), 1);
  auto* top = dynamic_cast<CTestView*>(splitter.GetPane(0, 0));
  auto* bottom = dynamic_cast<CTestView*>(splitter.GetPane(1, 0));
  ASSERT_TRUE(top && bottom);
  // Row 2 does not exist in a two-row splitter, so no pane is found.
  EXPECT_EQ(splitter.GetPane(2, 0), nullptr);
  // Pane ids step by 16 per row here: row 1, column 0 is AFX_IDW_PANE_FIRST + 16, and the view
  // created there carries that id.
  EXPECT_EQ(splitter.IdFromRowCol(1, 0), AFX_IDW_PANE_FIRST + 16);
  EXPECT_EQ(bottom->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16);
  // Both panes were created with the document's context, so the document sees two views.
  EXPECT_EQ(ViewCount(m_pDocument), 2);
  EXPECT_EQ(top->GetParentFrame(), m_pFrame);
  // The frame's first pane is the top view, through the splitter with the same id.
  EXPECT_EQ(m_pFrame->GetActiveView(), top);
  // Each view got exactly one initial update, not one per view of the document.
  EXPECT_EQ(top->m_nInitialUpdates, 1);
  EXPECT_EQ(bottom->m_nInitialUpdates, 1);
  int row = -1;
  int col = -1;
  EXPECT_EQ(splitter.GetActivePane(&row, &col), top);
  EXPECT_EQ(row, 0);
  // Setting the splitter's active pane also moves the frame's active view.
  splitter.SetActivePane(1, 0);
  EXPECT_EQ(m_pFrame->GetActiveView(), bottom);
  EXPECT_EQ(splitter.GetActivePane(&row, &col), bottom);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
}

TEST_F(SplitterTest, AClickMakesAViewActiveAndGivesItTheKeyboard) {
  CSplitterWnd& splitter = m_pFrame->m_wndSplitter;
  auto* top = dynamic_cast<CTestView*>(splitter.GetPane(0, 0));
  auto* bottom = dynamic_cast<CTestView*>(splitter.GetPane(1, 0));
  ASSERT_TRUE(top && bottom);
  m_pFrame->ActivateFrame();
  // The top view holds the keyboard before the click.
  top->SetFocus();
  // A click inside the bottom view, 5 pixels from its corner.
  QTest::mouseClick(bottom->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(m_pFrame->GetActiveView(), bottom);
  EXPECT_EQ(CWnd::GetFocus(), bottom);
  // The active view that lost the keyboard to another window takes it back.
  top->SetFocus();
  // FALSE makes the bottom view active without moving the keyboard, so it stays in the top view;
  // the click must still take it.
  m_pFrame->SetActiveView(bottom, FALSE);
  QTest::mouseClick(bottom->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(CWnd::GetFocus(), bottom);
}

TEST_F(SplitterTest, RowInfoKeepsTheMinimumAndReportsTheCurrentSize) {
  CSplitterWnd& splitter = m_pFrame->m_wndSplitter;
  // Ideal 100 and minimum 30 for row 0; row 1 gets ideal 100 and minimum 40.
  splitter.SetRowInfo(0, 100, 30);
  splitter.SetRowInfo(1, 100, 40);
  // The new sizes take effect only when the layout is recalculated.
  splitter.RecalcLayout();
  int current = 0;
  int minimum = 0;
  splitter.GetRowInfo(0, current, minimum);
  EXPECT_EQ(minimum, 30);
  EXPECT_GT(current, 0);
  EXPECT_EQ(current, 100) << "the first row gets its ideal";
  int other = 0;
  splitter.GetRowInfo(1, other, minimum);
  EXPECT_EQ(minimum, 40);
  CRect client;
  splitter.GetClientRect(&client);
  // The 10 is a margin for the space the splitter keeps between rows, so the test does not fix
  // that width.
  EXPECT_GT(other, client.Height() - 100 - 10) << "the last row gets the rest";
  // The one column keeps the minimum of 10 given for it.
  splitter.SetColumnInfo(0, 250, 10);
  splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(minimum, 10);
  // Row 5 is past the two rows, and both values come back as 0.
  splitter.GetRowInfo(5, current, minimum);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(minimum, 0);
}

// A frame made hidden gets its size only later: the ideal sizes given
// before then apply once it has one.
TEST_F(SplitterTest, IdealSizesGivenBeforeTheSplitterHasASizeApplyWhenItGetsOne) {
  CSplitterWnd& splitter = m_pFrame->m_wndSplitter;
  // A zero-sized frame leaves the splitter with no room to lay out rows.
  m_pFrame->MoveWindow(0, 0, 0, 0);
  // Ideal heights 70 and 200 are given while there is no room for either.
  splitter.SetRowInfo(0, 70, 0);
  splitter.SetRowInfo(1, 200, 0);
  splitter.RecalcLayout();
  // Once the frame has a size, the kept ideal of 70 applies to the first row.
  m_pFrame->MoveWindow(0, 0, 400, 300);
  int current = 0;
  int minimum = 0;
  splitter.GetRowInfo(0, current, minimum);
  EXPECT_EQ(current, 70);
}

// A splitter in the top pane, split in two columns of views.
class CNestedChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CNestedChildFrame)

 public:
  // Holds the two rows: the inner splitter in the top pane and a view in the bottom one.
  CSplitterWnd m_wndOuter;
  // Two columns of views, placed in the outer splitter's top pane.
  CSplitterWnd m_wndInner;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
    // The outer splitter is made first, so the inner one can be its child with the id of pane (0,
    // 0), which puts it in that pane. Views use CSize(0, 0); the test sets the sizes afterwards.
    return m_wndOuter.CreateStatic(this, 2, 1) &&
           m_wndInner.CreateStatic(&m_wndOuter, 1, 2, WS_CHILD | WS_VISIBLE, m_wndOuter.IdFromRowCol(0, 0)) &&
           m_wndInner.CreateView(0, 0, RUNTIME_CLASS(CTestView), CSize(0, 0), pContext) &&
           m_wndInner.CreateView(0, 1, RUNTIME_CLASS(CTestView), CSize(0, 0), pContext) &&
           m_wndOuter.CreateView(1, 0, RUNTIME_CLASS(CTestView), CSize(0, 0), pContext);
  }
};
IMPLEMENT_DYNCREATE(CNestedChildFrame, CMDIChildWnd)

TEST_F(DocViewTest, ASplitterInAPaneOfAnotherFillsThatPane) {
  auto* nestedTemplate = new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CNestedChildFrame),
                                               RUNTIME_CLASS(CTestView));
  m_app->AddDocTemplate(nestedTemplate);
  CDocument* document = nestedTemplate->OpenDocumentFile(nullptr);
  ASSERT_NE(document, nullptr);
  auto* frame = dynamic_cast<CNestedChildFrame*>(FrameOf(document));
  ASSERT_NE(frame, nullptr);
  // The frame is sized before the outer row and inner column are set, so there is room for 120 and
  // 150.
  frame->MoveWindow(0, 0, 400, 300);
  frame->m_wndOuter.SetRowInfo(0, 120, 0);
  frame->m_wndOuter.RecalcLayout();
  frame->m_wndInner.SetColumnInfo(0, 150, 0);
  frame->m_wndInner.RecalcLayout();
  // The outer splitter finds the inner one as its pane (0, 0) through the id it was given.
  EXPECT_EQ(frame->m_wndOuter.GetPane(0, 0), &frame->m_wndInner);
  CRect inner;
  frame->m_wndInner.GetClientRect(&inner);
  EXPECT_EQ(inner.Height(), 120) << "the inner splitter fills the top pane";
  int current = 0;
  int minimum = 0;
  frame->m_wndInner.GetColumnInfo(0, current, minimum);
  // The inner splitter keeps its own column size of 150 inside the 120-high pane.
  EXPECT_EQ(current, 150);
  CRect right;
  frame->m_wndInner.GetPane(0, 1)->GetClientRect(&right);
  EXPECT_GT(right.Width(), 0);
  // Two inner views and one outer view, all attached to the one document.
  EXPECT_EQ(ViewCount(document), 3);
}

TEST_F(SplitterTest, ClosingTheFrameTakesBothViewsAndTheDocument) {
  // SetUp opened exactly one document.
  ASSERT_EQ(CTestDoc::s_alive, 1);
  // Closing the frame destroys both pane views, and with no views left the document goes too.
  m_pFrame->SendMessage(WM_CLOSE);
  EXPECT_EQ(CTestDoc::s_alive, 0);
}

}  // namespace
}  // namespace corvant::testing::docview
