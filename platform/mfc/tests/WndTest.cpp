/*
 * Exercises the CWnd layer: creation and teardown order, text, geometry, visibility, enabling,
 * styles and focus, subclassing, messages to descendants, timers and the thread's main window.
 * CLifeWindow writes a "name event" string into a shared vector from each of its message handlers.
 * Each test compares that vector with the exact sequence of messages the layer delivered. Most
 * tests clear the log after creation so that only the messages caused by the step under test
 * remain. The timer test steps a ScriptedInteraction clock and delivers queued messages with
 * mfc::PumpPendingMessages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/MessagePump.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {
namespace {

// Records the life-cycle messages a window gets, in order.
class CLifeWindow : public CWnd {
 public:
  // log_ is borrowed, not owned. Every test declares the vector before the window, so the vector
  // outlives the window, including the PostNcDestroy entry written while the window is torn down.
  explicit CLifeWindow(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    Note("create");
    // Returns the base class's result unchanged, so logging does not change how creation proceeds.
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnSize(UINT, int cx, int cy) { Note("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  afx_msg void OnMove(int x, int y) { Note("move " + std::to_string(x) + "," + std::to_string(y)); }
  afx_msg void OnShowWindow(BOOL show, UINT) { Note(show ? "show" : "hide"); }
  afx_msg void OnDestroy() { Note("destroy"); }
  afx_msg void OnNcDestroy() { Note("nc destroy"); }
  afx_msg void OnEnable(BOOL enable) { Note(enable ? "enable" : "disable"); }
  afx_msg void OnTimer(UINT_PTR id) { Note("timer " + std::to_string(id)); }
  // The tests log this after "nc destroy", as the last message of a window. Heap-allocated windows
  // set deleteSelf so they free themselves here. Stack windows leave it false, because deleting
  // them would be invalid.
  void PostNcDestroy() override {
    Note("post nc destroy");
    if (deleteSelf) delete this;
  }
  // The window's name prefixes each entry so that parent and child entries can be told apart in
  // one log.
  void Note(const std::string& what) { log_->push_back(name_ + " " + what); }

  bool deleteSelf = false;

 private:
  std::vector<std::string>* log_;
  std::string name_;
  DECLARE_MESSAGE_MAP()
};

// Routes each listed message to the handler of the matching name; any other message is left to
// CWnd's map.
BEGIN_MESSAGE_MAP(CLifeWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_WM_NCDESTROY()
  ON_WM_ENABLE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

// Widget-less windows (style without anything visible) behave the same on
// every thread; these tests need no Qt application.
TEST(Wnd, CreationSendsCreateSizeMoveAndShowInOrder) {
  std::vector<std::string> log;
  CLifeWindow window(&log, "w");
  // The arguments place the window at x 5, y 6 with size 70 by 80. The log therefore shows "size
  // 70x80" and then "move 5,6".
  ASSERT_TRUE(window.CreateEx(0, nullptr, "title", 0, 5, 6, 70, 80, nullptr, nullptr));
  EXPECT_EQ(window.GetWidget(), nullptr);
  // No "show" entry appears because style 0 lacks WS_VISIBLE.
  EXPECT_EQ(log, (std::vector<std::string>{"w create", "w size 70x80", "w move 5,6"}));
  EXPECT_EQ(CWnd::FromHandle(window.m_hWnd), &window);
  CString text;
  window.GetWindowText(text);
  EXPECT_EQ(text, "title");
  window.DestroyWindow();
}

TEST(Wnd, DestroyingAParentDestroysItsChildrenBetweenItsDestroyAndNcDestroy) {
  std::vector<std::string> log;
  CLifeWindow parent(&log, "parent");
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", 0, 0, 0, 100, 100, nullptr, nullptr));
  // The parent's destruction destroys the child, and deleteSelf then makes the child delete
  // itself, so the test never deletes it.
  auto* child = new CLifeWindow(&log, "child");
  child->deleteSelf = true;
  // ID 7 is what GetDlgItem and GetDlgCtrlID use below.
  ASSERT_TRUE(child->Create(nullptr, "", WS_VISIBLE, CRect(1, 2, 11, 12), &parent, 7));
  EXPECT_EQ(parent.GetDlgItem(7), child);
  EXPECT_EQ(child->GetParent(), &parent);
  EXPECT_EQ(child->GetDlgCtrlID(), 7);
  log.clear();
  HWND parentHandle = parent.m_hWnd;
  EXPECT_TRUE(parent.DestroyWindow());
  // The parent's WM_DESTROY comes first, then the child's whole teardown, and only then the
  // parent's nc destroy and post nc destroy.
  EXPECT_EQ(log, (std::vector<std::string>{"parent destroy", "child destroy", "child nc destroy",
                                           "child post nc destroy", "parent nc destroy", "parent post nc destroy"}));
  EXPECT_EQ(parent.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(parentHandle));
  // m_hWnd is already null, so a second destroy reports failure.
  EXPECT_FALSE(parent.DestroyWindow());
}

TEST(Wnd, TheObjectsDestructorDestroysItsWindow) {
  HWND hwnd = nullptr;
  {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
    hwnd = window.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Wnd, CloseDestroysTheWindowByDefault) {
  std::vector<std::string> log;
  auto* window = new CLifeWindow(&log, "w");
  window->deleteSelf = true;
  ASSERT_TRUE(window->CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  HWND hwnd = window->m_hWnd;
  ::SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(log.back(), "w post nc destroy");
}

TEST(Wnd, TextRoundTripsAndIsCutToTheCallersBuffer) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  window.SetWindowText("Monte Carlo");
  EXPECT_EQ(window.GetWindowTextLength(), 11);
  char buffer[6];
  // The 6-byte buffer holds 5 characters plus the terminator, so 5 of the 11 characters of "Monte
  // Carlo" are copied.
  EXPECT_EQ(window.GetWindowText(buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Monte");
  window.SetWindowText(nullptr);
  EXPECT_EQ(window.GetWindowTextLength(), 0);
}

TEST(Wnd, MovingReportsOnlyWhatChangedAndChildPositionsAddUpOnScreen) {
  std::vector<std::string> log;
  CLifeWindow parent(&log, "p");
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", 0, 100, 200, 300, 300, nullptr, nullptr));
  CLifeWindow child(&log, "c");
  ASSERT_TRUE(child.Create(nullptr, "", 0, CRect(10, 20, 60, 50), &parent, 1));
  log.clear();
  // Only the size changes, from 50x30 to 80x30, so only "size" is logged. The next call changes
  // only x, from 10 to 15, so only "move" is logged.
  child.MoveWindow(10, 20, 80, 30);
  child.MoveWindow(15, 20, 80, 30);
  child.SetWindowPos(nullptr, 0, 0, 90, 40, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(log, (std::vector<std::string>{"c size 80x30", "c move 15,20", "c size 90x40"}));
  CRect client;
  child.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 90, 40));
  CRect screen;
  child.GetWindowRect(&screen);
  // The parent's origin (100,200) plus the child's (15,20) gives (115,220). Adding the size 90x40
  // gives the right edge 205 and the bottom 260.
  EXPECT_EQ(screen, CRect(115, 220, 205, 260));
  CPoint point(1, 1);
  child.ClientToScreen(&point);
  EXPECT_EQ(point, CPoint(116, 221));
  parent.ScreenToClient(&point);
  // The child's client point (1,1) is (116,221) on screen, which is (16,21) in the parent.
  EXPECT_EQ(point, CPoint(16, 21));
  parent.DestroyWindow();
}

TEST(Wnd, VisibilityFollowsTheParentsAndShowWindowReportsThePreviousState) {
  std::vector<std::string> log;
  CLifeWindow parent(&log, "p");
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", 0, 0, 0, 10, 10, nullptr, nullptr));
  CLifeWindow child(&log, "c");
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), &parent, 1));
  // The child has WS_VISIBLE but counts as invisible while its parent is hidden.
  EXPECT_FALSE(child.IsWindowVisible());
  log.clear();
  // ShowWindow returns the previous visibility: false here, true for the repeated show and for the
  // hide. The repeated show logs nothing, and the child gets no show message.
  EXPECT_FALSE(parent.ShowWindow(SW_SHOW));
  EXPECT_TRUE(child.IsWindowVisible());
  EXPECT_TRUE(parent.ShowWindow(SW_SHOW));
  EXPECT_TRUE(parent.ShowWindow(SW_HIDE));
  EXPECT_EQ(log, (std::vector<std::string>{"p show", "p hide"}));
  parent.ShowWindow(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(parent.IsZoomed());
  parent.ShowWindow(SW_RESTORE);
  EXPECT_FALSE(parent.IsZoomed());
  parent.DestroyWindow();
}

TEST(Wnd, EnableWindowReportsWhetherItWasDisabled) {
  std::vector<std::string> log;
  CLifeWindow window(&log, "w");
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  log.clear();
  // EnableWindow returns whether the window was disabled before the call. Only actual changes log
  // a message: the second disable is silent.
  EXPECT_FALSE(window.EnableWindow(FALSE));
  EXPECT_FALSE(window.IsWindowEnabled());
  EXPECT_TRUE(window.EnableWindow(FALSE));
  EXPECT_TRUE(window.EnableWindow(TRUE));
  EXPECT_TRUE(window.IsWindowEnabled());
  EXPECT_EQ(log, (std::vector<std::string>{"w disable", "w enable"}));
  window.DestroyWindow();
}

TEST(Wnd, StylesContextHelpAndFocus) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_TRUE(window.ModifyStyle(0, WS_BORDER));
  // ModifyStyle reports true only when the style actually changed; WS_BORDER is already set here.
  EXPECT_FALSE(window.ModifyStyle(0, WS_BORDER));
  EXPECT_TRUE(window.GetStyle() & WS_BORDER);
  window.SetWindowContextHelpId(26830);
  EXPECT_EQ(window.GetWindowContextHelpId(), 26830u);
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  window.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &window);
  // SetFocus returns the window that had focus before. Destroying the focused window leaves no
  // window with focus.
  EXPECT_EQ(other.SetFocus(), &window);
  EXPECT_EQ(CWnd::GetFocus(), &other);
  other.DestroyWindow();
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
  window.DestroyWindow();
}

TEST(Wnd, SubclassingMovesTheWindowToAnotherObjectAndBack) {
  CWnd original;
  ASSERT_TRUE(original.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  HWND hwnd = original.m_hWnd;
  std::vector<std::string> log;
  CLifeWindow takeover(&log, "t");
  // Subclassing takes the handle away from original. From now on, FromHandle and message routing
  // both go to takeover until UnsubclassWindow hands the handle back.
  ASSERT_TRUE(takeover.SubclassWindow(hwnd));
  EXPECT_EQ(original.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), &takeover);
  ::SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"t disable"}));
  EXPECT_EQ(takeover.UnsubclassWindow(), hwnd);
  EXPECT_EQ(original.m_hWnd, hwnd);
  EXPECT_EQ(CWnd::FromHandle(hwnd), &original);
  original.DestroyWindow();
}

TEST(Wnd, SendMessageToDescendantsReachesEveryLevel) {
  std::vector<std::string> log;
  CLifeWindow top(&log, "top");
  ASSERT_TRUE(top.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  CLifeWindow child(&log, "child");
  ASSERT_TRUE(child.Create(nullptr, "", 0, CRect(), &top, 1));
  CLifeWindow grandchild(&log, "grandchild");
  ASSERT_TRUE(grandchild.Create(nullptr, "", 0, CRect(), &child, 2));
  log.clear();
  // Top itself gets nothing. By default, the message reaches every level below it; with FALSE as
  // the fourth argument, only the direct children get it.
  top.SendMessageToDescendants(WM_ENABLE, TRUE);
  EXPECT_EQ(log, (std::vector<std::string>{"child enable", "grandchild enable"}));
  log.clear();
  top.SendMessageToDescendants(WM_ENABLE, TRUE, 0, FALSE);
  EXPECT_EQ(log, (std::vector<std::string>{"child enable"}));
  top.DestroyWindow();
}

TEST(Wnd, ATimerOfAWindowFiresOnTheSteppedClockAndStopsWhenKilled) {
  ScriptedInteraction clock;
  std::vector<std::string> log;
  CLifeWindow window(&log, "w");
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  log.clear();
  window.SetTimer(100, 500, nullptr);
  // The 500 ms timer has not fired at 499 ms. One more millisecond makes it fire once, with its ID
  // 100. Messages arrive only when pumped.
  clock.Advance(499);
  mfc::PumpPendingMessages();
  EXPECT_TRUE(log.empty());
  clock.Advance(1);
  mfc::PumpPendingMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"w timer 100"}));
  window.KillTimer(100);
  clock.Advance(5000);
  mfc::PumpPendingMessages();
  EXPECT_EQ(log.size(), 1u);
  window.DestroyWindow();
}

TEST(Wnd, DestroyingAThreadsMainWindowClearsItAndEndsTheThreadsLoop) {
  CWinThread thread;
  // Attaching may fail when the thread already has a CWinThread, and the assertion accepts either
  // case.
  ASSERT_TRUE(thread.AttachToCurrentThread() || AfxGetThread() != nullptr);
  CWinThread* current = AfxGetThread();
  CWnd* previousMain = current->m_pMainWnd;
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  current->m_pMainWnd = &window;
  EXPECT_EQ(AfxGetMainWnd(), &window);
  // Destroying the main window clears m_pMainWnd and queues WM_QUIT. PM_REMOVE takes that message
  // off the queue, and the previous main window is restored afterwards.
  window.DestroyWindow();
  EXPECT_EQ(current->m_pMainWnd, nullptr);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  current->m_pMainWnd = previousMain;
  thread.DetachFromCurrentThread();
}

}  // namespace
}  // namespace corvant::testing
