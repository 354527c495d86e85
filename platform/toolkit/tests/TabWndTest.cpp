// The tab windows: tabs made from view classes in a frame, which tab is
// shown, the selection notice to the parent, clicks on the strip, the strip's
// place and icons, and what goes with the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/testing/FrameTest.h"
#include "platform/toolkit/SEC3DTabWnd.h"

namespace corvant::testing {
namespace {

// With auto-delete off, the document, a fixture member, outlives the views that close with the
// frame.
class TabTestDoc : public CDocument {
 public:
  TabTestDoc() { m_bAutoDelete = FALSE; }
};

// s_alive counts live views so TheTabsGoWithTheWindow can see the tab window destroy them.
class TabTestView : public CView {
  DECLARE_DYNCREATE(TabTestView)

 public:
  static int s_alive;
  TabTestView() { ++s_alive; }
  ~TabTestView() override { --s_alive; }

 protected:
  void OnDraw(CDC*) override {}
};
// Lets the tab window make views from RUNTIME_CLASS(TabTestView).
IMPLEMENT_DYNCREATE(TabTestView, CView)
int TabTestView::s_alive = 0;

// A window that is no view: the tab window deletes what it made of it.
class TabTestPane : public CWnd {
  DECLARE_DYNCREATE(TabTestPane)

 public:
  static int s_alive;
  TabTestPane() { ++s_alive; }
  ~TabTestPane() override { --s_alive; }
};
IMPLEMENT_DYNCREATE(TabTestPane, CWnd)
int TabTestPane::s_alive = 0;

// A frame whose client area is a tab window (tabs along the top, or the
// bottom) with two views of the document and a plain pane; it notes each
// selection notice with what the tab window said at that moment.
class TabFrame : public CFrameWnd {
 public:
  // bottom picks SEC3DTabWnd, otherwise SECTabWndBase; the unique_ptr frees the tab object with
  // the frame object.
  TabFrame(CDocument* document, bool bottom)
      : m_pTabs(bottom ? new SEC3DTabWnd : new SECTabWndBase), m_pDocument(document) {}

  // index is the notice's wParam and window the handle in its lParam; activeThen and shownThen
  // hold the tab window's state while the notice is handled.
  struct Notice {
    WPARAM index;
    HWND window;
    int activeThen;
    bool shownThen;
  };
  std::unique_ptr<SECTabWndBase> m_pTabs;
  std::vector<Notice> notices;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override {
    // The context carries the document, so the views made from classes attach to it.
    CCreateContext context;
    context.m_pCurrentDoc = m_pDocument;
    if (!m_pTabs->Create(this, WS_CHILD | WS_VISIBLE | 0x420, AFX_IDW_PANE_FIRST)) return FALSE;
    // && stops at the first failed AddTab, so any failed tab fails client creation and with it the
    // frame.
    return m_pTabs->AddTab(RUNTIME_CLASS(TabTestView), "First", &context) &&
           m_pTabs->AddTab(RUNTIME_CLASS(TabTestView), "Second", &context) &&
           m_pTabs->AddTab(RUNTIME_CLASS(TabTestPane), "Pane", &context);
  }
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    // Keeps the tab window filling the client area; the handle check skips frames whose tab window
    // has no window yet.
    if (m_pTabs->m_hWnd) m_pTabs->MoveWindow(0, 0, cx, cy);
  }
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam) {
    int active = -1;
    m_pTabs->GetActiveTab(active);
    // FromHandle may give null for a bad handle, so shownThen is false then.
    CWnd* window = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    notices.push_back({wParam, reinterpret_cast<HWND>(lParam), active, window && window->IsWindowVisible()});
    return 1;
  }

 private:
  CDocument* m_pDocument;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TabFrame, CFrameWnd)
  ON_WM_SIZE()
  ON_MESSAGE(WM_TABSELECTED, OnTabSelected)
END_MESSAGE_MAP()

// Run with the tabs along the top (false) and along the bottom (true).
class TabWndTest : public FrameTest<TabFrame>, public ::testing::WithParamInterface<bool> {
 protected:
  TabWndTest() {
    // The frame is sized and shown, and events are run, so that the strip and windows have their
    // geometry before any test measures.
    MakeFrame(&m_document, GetParam());
    m_pFrame->MoveWindow(0, 0, 400, 300);
    m_pFrame->ShowWindow(SW_SHOW);
    QApplication::processEvents();
  }
  // The views leave the document as the frame goes.
  ~TabWndTest() override { CloseFrame(); }

  SECTabWndBase& Tabs() { return *m_pFrame->m_pTabs; }
  // Null for an index GetTabInfo refuses.
  CWnd* TabWindow(int index) {
    CString label;
    BOOL selected = FALSE;
    CWnd* window = nullptr;
    return Tabs().GetTabInfo(index, label, selected, window) ? window : nullptr;
  }
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    // Uses TabWindow without a null check, so every tab index must have a window.
    for (int i = 0; i < Tabs().GetTabCount(); ++i) shown.push_back(TabWindow(i)->IsWindowVisible() != FALSE);
    return shown;
  }
  // The first QTabBar under the tab window's widget.
  QTabBar* Strip() { return Tabs().GetWidget()->findChild<QTabBar*>(); }
  // The rectangle of a child window in the tab window's client coordinates.
  CRect Placement(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    Tabs().ScreenToClient(&rect);
    return rect;
  }

  TabTestDoc m_document;
};

// Names the two instances Top and Bottom after the parameter.
INSTANTIATE_TEST_SUITE_P(Strip, TabWndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Bottom" : "Top"; });

TEST_P(TabWndTest, TabsMadeFromClassesAreChildrenAndViewsOfTheDocument) {
  SECTabWndBase& tabs = Tabs();
  EXPECT_EQ(tabs.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
  EXPECT_EQ(tabs.GetStyle() & 0x420u, 0x420u);
  ASSERT_EQ(tabs.GetTabCount(), 3);
  const char* labels[] = {"First", "Second", "Pane"};
  for (int i = 0; i < 3; ++i) {
    CString label;
    BOOL selected = FALSE;
    CWnd* window = nullptr;
    ASSERT_TRUE(tabs.GetTabInfo(i, label, selected, window));
    EXPECT_EQ(label, labels[i]);
    EXPECT_EQ(selected, i == 0);
    EXPECT_EQ(window->GetParent(), &tabs);
    // Tab windows get consecutive ids starting at AFX_IDW_PANE_FIRST: here 0 to 2 added to it.
    EXPECT_EQ(window->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST) + i);
    EXPECT_EQ(tabs.FindTab(window), i);
  }
  EXPECT_EQ(static_cast<CView*>(TabWindow(1))->GetDocument(), &m_document);
  EXPECT_TRUE(TabWindow(2)->IsKindOf(RUNTIME_CLASS(TabTestPane)));
  CString label;
  BOOL selected = FALSE;
  CWnd* window = nullptr;
  // Indexes 3 and -1 lie outside the three tabs and are refused.
  EXPECT_FALSE(tabs.GetTabInfo(3, label, selected, window));
  EXPECT_FALSE(tabs.GetTabInfo(-1, label, selected, window));
  EXPECT_EQ(tabs.FindTab(nullptr), -1);
  // Null and windows that are no tab, such as the frame, give -1.
  EXPECT_EQ(tabs.FindTab(m_pFrame), -1);
}

TEST_P(TabWndTest, TheFirstTabIsActiveWithoutANotice) {
  int index = -1;
  EXPECT_TRUE(Tabs().GetActiveTab(index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(m_pFrame->notices.empty());
  // Activating the tab that is already active sends no notice.
  Tabs().ActivateTab(0);
  EXPECT_TRUE(m_pFrame->notices.empty());
}

TEST_P(TabWndTest, ActivatingShowsThatTabAloneAndTellsTheParentOnce) {
  struct Case {
    int request;
    int active;
    bool notified;
  };
  // Each case runs on the state the one before left: 2 switches and notifies, 2 again does not, 1
  // switches, 3 and -1 are out of range and leave 1 without a notice, and 0 switches back.
  const Case cases[] = {{2, 2, true}, {2, 2, false}, {1, 1, true}, {3, 1, false}, {-1, 1, false}, {0, 0, true}};
  for (const Case& c : cases) {
    m_pFrame->notices.clear();
    Tabs().ActivateTab(c.request);
    int index = -1;
    Tabs().GetActiveTab(index);
    EXPECT_EQ(index, c.active) << c.request;
    std::vector<bool> expected(3, false);
    // Exactly the active tab is shown, and the strip's current index matches it.
    expected[static_cast<std::size_t>(c.active)] = true;
    EXPECT_EQ(Shown(), expected) << c.request;
    EXPECT_EQ(Strip()->currentIndex(), c.active);
    if (c.notified) {
      ASSERT_EQ(m_pFrame->notices.size(), 1u) << c.request;
      EXPECT_EQ(m_pFrame->notices[0].index, static_cast<WPARAM>(c.active));
      EXPECT_EQ(m_pFrame->notices[0].window, TabWindow(c.active)->m_hWnd);
    } else {
      EXPECT_TRUE(m_pFrame->notices.empty()) << c.request;
    }
  }
}

TEST_P(TabWndTest, ActivatingByWindowFindsItsTab) {
  Tabs().ActivateTab(TabWindow(1));
  CWnd* active = nullptr;
  EXPECT_TRUE(Tabs().GetActiveTab(active));
  EXPECT_EQ(active, TabWindow(1));
  // A window that is no tab leaves the active tab at 1.
  Tabs().ActivateTab(m_pFrame);
  EXPECT_TRUE(Tabs().GetActiveTab(active));
  EXPECT_EQ(active, TabWindow(1));
}

// The notice comes once the tab is active: the parent may ask for it then.
TEST_P(TabWndTest, TheNoticeFindsTheNewTabActiveAndShown) {
  Tabs().ActivateTab(1);
  ASSERT_EQ(m_pFrame->notices.size(), 1u);
  EXPECT_EQ(m_pFrame->notices[0].activeThen, 1);
  EXPECT_TRUE(m_pFrame->notices[0].shownThen);
}

TEST_P(TabWndTest, AClickOnTheStripActivatesTheTabAndFocusesItsView) {
  // Makes view 0 the active view first, so that the change to view 1 can be seen.
  m_pFrame->SetActiveView(static_cast<CView*>(TabWindow(0)), FALSE);
  // Setting the strip's index stands in for a click on tab 1.
  Strip()->setCurrentIndex(1);
  int index = -1;
  Tabs().GetActiveTab(index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  ASSERT_EQ(m_pFrame->notices.size(), 1u);
  EXPECT_EQ(m_pFrame->notices[0].index, 1u);
  EXPECT_EQ(m_pFrame->GetActiveView(), TabWindow(1));
}

TEST_P(TabWndTest, TheActiveWindowFillsTheAreaBesideTheStrip) {
  CRect client;
  Tabs().GetClientRect(&client);
  ASSERT_EQ(client.Size(), CSize(400, 300));
  for (int tab : {0, 2}) {
    Tabs().ActivateTab(tab);
    const CRect placed = Placement(TabWindow(tab));
    const QRect strip = Strip()->geometry();
    ASSERT_GT(strip.height(), 0);
    EXPECT_EQ(placed.Width(), 400);
    // With a strip h high, the window is 400 by 300-h; along the top it starts at y=h, along the
    // bottom the strip starts where the window ends, at 300-h.
    EXPECT_EQ(placed.Height(), 300 - strip.height());
    EXPECT_EQ(strip.width(), 400);
    const bool bottom = GetParam();
    EXPECT_EQ(strip.top(), bottom ? placed.bottom : 0);
    EXPECT_EQ(placed.top, bottom ? 0 : strip.height());
  }
  // Tab 2 is active here and tab 0 hidden when the frame becomes 500 by 250.
  m_pFrame->MoveWindow(0, 0, 500, 250);
  QApplication::processEvents();
  EXPECT_EQ(Placement(TabWindow(2)).Width(), 500);
  EXPECT_EQ(Strip()->width(), 500);
  // A tab shown again takes the size it missed while hidden.
  Tabs().ActivateTab(0);
  EXPECT_EQ(Placement(TabWindow(0)).Width(), 500);
}

TEST_P(TabWndTest, IconsComeFromIconResourcesAtTheAskedSize) {
  // 128 is the program's icon; 7 is no icon.
  EXPECT_TRUE(Tabs().SetTabIcon(1, 128u, 16, 16));
  EXPECT_FALSE(Strip()->tabIcon(1).isNull());
  EXPECT_EQ(Strip()->iconSize(), QSize(16, 16));
  EXPECT_TRUE(Strip()->tabIcon(0).isNull());
  // Resource 7 gives no icon, index 3 is past the last tab, and a null HICON is refused; each
  // returns false.
  EXPECT_FALSE(Tabs().SetTabIcon(1, 7u));
  EXPECT_FALSE(Tabs().SetTabIcon(3, 128u));
  EXPECT_FALSE(Tabs().SetTabIcon(0, static_cast<HICON>(nullptr)));
}

TEST_P(TabWndTest, KeepsItsTabStyleBits) {
  // The style bits start at 0 and keep exactly what was set.
  EXPECT_EQ(Tabs().GetTabStyle(), 0u);
  Tabs().SetTabStyle(Tabs().GetTabStyle() | 0x100);
  EXPECT_EQ(Tabs().GetTabStyle(), 0x100u);
}

TEST_P(TabWndTest, TheTabsGoWithTheWindow) {
  // Two views and one pane live while the frame is open.
  ASSERT_EQ(TabTestView::s_alive, 2);
  ASSERT_EQ(TabTestPane::s_alive, 1);
  // Closing the frame destroys all three tab windows, views and pane alike.
  CloseFrame();
  EXPECT_EQ(TabTestView::s_alive, 0);
  EXPECT_EQ(TabTestPane::s_alive, 0);
}

TEST(TabWnd, AddsNothingBeforeItIsCreated) {
  TestApplication();
  SEC3DTabWnd tabs;
  // Before Create, AddTab makes nothing and returns null.
  EXPECT_EQ(tabs.AddTab(RUNTIME_CLASS(TabTestView), "x"), nullptr);
  EXPECT_EQ(tabs.GetTabCount(), 0);
  int index = 0;
  EXPECT_FALSE(tabs.GetActiveTab(index));
  // GetActiveTab fails and sets the index to -1 even though it started at 0.
  EXPECT_EQ(index, -1);
  // Create refuses a null parent.
  EXPECT_FALSE(tabs.Create(nullptr));
}

}  // namespace
}  // namespace corvant::testing
