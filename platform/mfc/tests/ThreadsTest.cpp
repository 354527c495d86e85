/*
 * Tests the message layer that runs on the Qt loop: posts from workers arrive in order, and sends
 * from workers are answered while the GUI thread sits in a modal loop. It also covers modal loops
 * ending by message, destruction, idle kick or quit, window timers firing on the stepped clock,
 * and posted payloads being freed. CReportWindow records what it receives and ends modal loops on
 * request; the GuiThread fixture gives each test one such hidden window and drains pending work
 * afterwards. Worker user-interface threads are checked for start-up, ending themselves, exit
 * codes and ownership of their objects.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/mfc/MessagePump.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {
namespace {

constexpr UINT WM_TEST_POST = WM_USER + 1;
constexpr UINT WM_UPDATE_VIEWS = WM_USER + 7;
// WM_EVAL_DONE and WM_END_MODAL both map to OnEndModal, so either one ends a modal loop with its
// wParam.
constexpr UINT WM_EVAL_DONE = WM_USER + 101;
constexpr UINT WM_EVAL_START = WM_USER + 103;
constexpr UINT WM_END_MODAL = WM_USER + 104;
constexpr UINT WM_DESTROY_ME = WM_USER + 105;

// A hidden window of the GUI thread that records what is posted and sent to it.
class CReportWindow : public CWnd {
 public:
  // Keeps wParam in arrival order, which the ordering test compares against 0, 1, 2 and so on.
  afx_msg LRESULT OnPost(WPARAM wParam, LPARAM) {
    posts.push_back(wParam);
    return 0;
  }
  // Must run on the GUI thread even when a worker sends the message. Doubling the hint lets the
  // sender check its answer, so 18 comes back as 36.
  afx_msg LRESULT OnUpdateViews(WPARAM, LPARAM hint) {
    EXPECT_TRUE(mfc::IsGuiThread());
    hints.push_back(hint);
    return hint * 2;
  }
  // The wParam becomes the value that RunModalLoop returns.
  afx_msg LRESULT OnEndModal(WPARAM wParam, LPARAM) {
    EndModalLoop(static_cast<int>(wParam));
    return 0;
  }
  afx_msg LRESULT OnDestroyMe(WPARAM, LPARAM) {
    DestroyWindow();
    return 0;
  }
  // Ends the loop with IDRETRY when the idle count in lParam is 0; every kick is counted.
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM count) {
    ++kicks;
    if (count == 0) EndModalLoop(IDRETRY);
    return 0;
  }
  // Only heap instances set deleteSelf. Window objects on the stack leave it false, so destruction
  // never deletes them.
  void PostNcDestroy() override {
    if (deleteSelf) delete this;
  }

  std::vector<WPARAM> posts;
  std::vector<LPARAM> hints;
  int kicks = 0;
  bool deleteSelf = false;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReportWindow, CWnd)
  ON_MESSAGE(WM_TEST_POST, OnPost)
  ON_MESSAGE(WM_UPDATE_VIEWS, OnUpdateViews)
  ON_MESSAGE(WM_EVAL_DONE, OnEndModal)
  ON_MESSAGE(WM_END_MODAL, OnEndModal)
  ON_MESSAGE(WM_DESTROY_ME, OnDestroyMe)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

class GuiThread : public ::testing::Test {
 protected:
  // The application must exist before the hidden, zero-sized report window is created.
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(report_.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  }
  // Pending work is drained after the destruction so that it does not reach the next test.
  void TearDown() override {
    report_.DestroyWindow();
    ProcessPending();
  }

  // Ends a modal loop that something failed to end, so that no test hangs.
  static void Watchdog(HWND hwnd) {
    // After 10 s the loop is ended with -2, a value no test expects. The handle is looked up only
    // when the timer fires, and nothing happens if no window is found for it.
    QTimer::singleShot(10000, qApp, [hwnd] {
      if (CWnd* window = CWnd::FromHandle(hwnd)) window->EndModalLoop(-2);
    });
  }

  CReportWindow report_;
};

TEST_F(GuiThread, PostsFromAWorkerArriveInOrderThroughTheQtLoop) {
  constexpr WPARAM kCount = 300;
  HWND target = report_.m_hWnd;
  std::thread worker([target] {
    for (WPARAM i = 0; i < kCount; ++i) PostMessage(target, WM_TEST_POST, i, 0);
  });
  // The posts are delivered only while ProcessUntil runs the Qt loop. The worker is joined
  // afterwards, once all 300 have arrived.
  ASSERT_TRUE(ProcessUntil([&] { return report_.posts.size() == kCount; }));
  worker.join();
  for (WPARAM i = 0; i < kCount; ++i) EXPECT_EQ(report_.posts[i], i);
}

TEST_F(GuiThread, ASendFromAWorkerIsAnsweredWhileTheGuiThreadSitsInAModalLoop) {
  CReportWindow dialog;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  HWND reportHandle = report_.m_hWnd;
  HWND dialogHandle = dialog.m_hWnd;
  std::vector<LRESULT> answers;
  // Each SendMessage blocks the worker until the GUI thread answers, so the modal loop must serve
  // sent messages. answers is read only after the join.
  std::thread worker([&] {
    for (LPARAM hint : {18, 20, 25}) answers.push_back(::SendMessage(reportHandle, WM_UPDATE_VIEWS, 0, hint));
    PostMessage(dialogHandle, WM_END_MODAL, IDOK, 0);
  });
  Watchdog(dialog.m_hWnd);
  // MLF_NOKICKIDLE keeps OnKickIdle from ending this loop with IDRETRY before the worker's posted
  // IDOK arrives.
  EXPECT_EQ(dialog.RunModalLoop(MLF_NOKICKIDLE), IDOK);
  worker.join();
  EXPECT_EQ(answers, (std::vector<LRESULT>{36, 40, 50}));
  EXPECT_EQ(report_.hints, (std::vector<LPARAM>{18, 20, 25}));
  dialog.DestroyWindow();
}

TEST_F(GuiThread, DestroyingTheWindowOfAModalLoopEndsItWithMinusOne) {
  // Heap-allocated with deleteSelf, so destroying its window also deletes the object; it is not
  // touched after RunModalLoop returns.
  auto* dialog = new CReportWindow;
  dialog->deleteSelf = true;
  ASSERT_TRUE(dialog->CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  dialog->PostMessage(WM_DESTROY_ME);
  // The handle is taken before the loop runs, while the object still exists.
  Watchdog(dialog->m_hWnd);
  EXPECT_EQ(dialog->RunModalLoop(MLF_NOKICKIDLE), -1);
}

TEST_F(GuiThread, AModalLoopEndedBeforeItStartsReturnsAtOnce) {
  // An end requested before the loop starts makes RunModalLoop return that code at once.
  report_.EndModalLoop(IDCANCEL);
  EXPECT_EQ(report_.RunModalLoop(), IDCANCEL);
}

TEST_F(GuiThread, AnIdleModalLoopKicksItsWindow) {
  // One message is queued first, so the loop handles it before it goes idle and kicks the window
  // with idle count 0.
  report_.PostMessage(WM_TEST_POST, 1);
  Watchdog(report_.m_hWnd);
  EXPECT_EQ(report_.RunModalLoop(), IDRETRY);
  EXPECT_GE(report_.kicks, 1);
}

TEST_F(GuiThread, TheQtLoopHandlesTimersOnTheSteppedClock) {
  ScriptedInteraction clock;
  // The callback is a captureless lambda used as a plain timer procedure, so its counter has to be
  // static.
  static std::atomic<int> fired{0};
  fired = 0;
  UINT_PTR id = ::SetTimer(report_.m_hWnd, 5, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++fired; });
  ASSERT_EQ(id, 5u);
  // Stepping the scripted clock by the timer's 10 ms interval is what makes it due; ProcessUntil
  // then lets the Qt loop run it.
  clock.Advance(10);
  ASSERT_TRUE(ProcessUntil([] { return fired > 0; }));
  EXPECT_TRUE(report_.KillTimer(5));
}

TEST_F(GuiThread, APayloadPostedToAWindowDestroyedBeforeDeliveryIsFreed) {
  struct Payload {
    // The constructor and destructor count live payloads, so the count shows whether the posted
    // message still owns one.
    explicit Payload(std::atomic<int>* alive) : alive(alive) { ++*alive; }
    ~Payload() { --*alive; }
    std::atomic<int>* alive;
  };
  std::atomic<int> alive{0};
  CWnd target;
  ASSERT_TRUE(target.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  HWND hwnd = target.m_hWnd;
  // The post is made from another thread, but the join completes it before the count is checked.
  std::thread([&] {
    platform::PostMessageWithPayload(hwnd, WM_TEST_POST, 0, std::make_unique<Payload>(&alive));
  }).join();
  EXPECT_EQ(alive, 1);
  target.DestroyWindow();
  // Destroying the window before delivery must free the payload that is still queued.
  EXPECT_EQ(alive, 0);
}

// ---------------------------------------------------------------------------
// A worker user-interface thread in the manner of an evaluation thread: it
// starts suspended, owns a hidden child of a GUI-thread window, asks that
// window for view updates with sent messages and reports its end with a post.

std::atomic<bool> g_evalThreadDeleted{false};
// Starts at the sentinel 1 so that the test can tell OnStart ran (not 1) and found a main window
// (not null).
CWnd* g_mainWndSeenByWorker = reinterpret_cast<CWnd*>(1);

class CEvalThread : public CWinThread {
  DECLARE_DYNCREATE(CEvalThread)

 public:
  CEvalThread() = default;
  // Destroys the hidden child and then raises the flag that the test waits for before it checks
  // that the report window has no child left.
  ~CEvalThread() override {
    hidden_.DestroyWindow();
    g_evalThreadDeleted = true;
  }
  // Runs on the worker and creates the hidden child there, under the report window, as the
  // thread's main window. Returning FALSE reports a failed start.
  BOOL InitInstance() override {
    if (!hidden_.CreateEx(WS_EX_TRANSPARENT, nullptr, "AEvalThreadWnd", WS_CHILD | WS_BORDER, CRect(), CWnd::FromHandle(report),
                          504)) {
      return FALSE;
    }
    m_pMainWnd = &hidden_;
    return TRUE;
  }
  // Records the main window the worker sees, asks for three view updates with blocking sends, then
  // posts IDOK to end the dialog's loop and ends the thread.
  afx_msg void OnStart(WPARAM, LPARAM) {
    g_mainWndSeenByWorker = AfxGetMainWnd();
    for (LPARAM hint : {18, 20, 25}) answers.push_back(::SendMessage(report, WM_UPDATE_VIEWS, 0, hint));
    ::PostMessage(dialog, WM_EVAL_DONE, IDOK, 0);
    AfxEndThread(0);
  }
  // Posted right after WM_EVAL_START, so it fails the test if anything after AfxEndThread is still
  // handled.
  afx_msg void OnNeverHandled(WPARAM, LPARAM) { ADD_FAILURE() << "a message after AfxEndThread was handled"; }

  // Set by the creator while the thread is suspended, so the worker reads them only after
  // ResumeThread.
  HWND report = nullptr;
  HWND dialog = nullptr;
  std::vector<LRESULT> answers;

 private:
  CWnd hidden_;
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CEvalThread, CWinThread)

BEGIN_MESSAGE_MAP(CEvalThread, CWinThread)
  ON_THREAD_MESSAGE(WM_EVAL_START, OnStart)
  ON_THREAD_MESSAGE(WM_USER + 999, OnNeverHandled)
END_MESSAGE_MAP()

TEST_F(GuiThread, AWorkerUiThreadRunsItsJobAndEndsItselfWhileADialogWaits) {
  // The flag is global and has to be reset for each run of this test.
  g_evalThreadDeleted = false;
  CReportWindow dialog;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  auto* thread = static_cast<CEvalThread*>(
      AfxBeginThread(RUNTIME_CLASS(CEvalThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  ASSERT_NE(thread, nullptr);
  ASSERT_NE(thread->m_hThread, nullptr);
  thread->report = report_.m_hWnd;
  thread->dialog = dialog.m_hWnd;
  // Thread messages can be posted before the thread runs.
  EXPECT_TRUE(thread->PostThreadMessage(WM_EVAL_START, 0, 0));
  EXPECT_TRUE(thread->PostThreadMessage(WM_USER + 999, 0, 0));
  // The previous suspend count is expected to be 1, from CREATE_SUSPENDED.
  EXPECT_EQ(thread->ResumeThread(), 1u);
  Watchdog(dialog.m_hWnd);
  EXPECT_EQ(dialog.RunModalLoop(MLF_NOKICKIDLE), IDOK);
  EXPECT_EQ(report_.hints, (std::vector<LPARAM>{18, 20, 25}));
  // The thread object deletes itself after the thread ends; its destructor raises the flag.
  ASSERT_TRUE(ProcessUntil([] { return g_evalThreadDeleted.load(); }));
  EXPECT_NE(g_mainWndSeenByWorker, nullptr);
  EXPECT_NE(g_mainWndSeenByWorker, reinterpret_cast<CWnd*>(1));
  EXPECT_EQ(GetWindow(report_.m_hWnd, GW_CHILD), nullptr);
  dialog.DestroyWindow();
}

std::atomic<int> g_exitCode{-1};

class CQuitThread : public CWinThread {
  DECLARE_DYNCREATE(CQuitThread)

 public:
  BOOL InitInstance() override { return TRUE; }
  // Records the code the base gives, which the test expects to be the 5 carried by WM_QUIT.
  int ExitInstance() override {
    g_exitCode = CWinThread::ExitInstance();
    return g_exitCode;
  }
};

IMPLEMENT_DYNCREATE(CQuitThread, CWinThread)

TEST(WorkerThread, RunEndsOnQuitAndExitInstanceReturnsItsCode) {
  g_exitCode = -1;
  auto* thread = static_cast<CQuitThread*>(
      AfxBeginThread(RUNTIME_CLASS(CQuitThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  ASSERT_NE(thread, nullptr);
  // Without auto-deletion the object outlives the thread, so WaitForEnd can be called on it and
  // the test deletes it.
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  ASSERT_TRUE(thread->PostThreadMessage(WM_QUIT, 5, 0));
  ASSERT_TRUE(thread->WaitForEnd(10000));
  EXPECT_EQ(g_exitCode, 5);
  delete thread;
}

// A thread whose object its creator deletes: the thread reports its end and
// then leaves the object alone, Delete() included.
std::atomic<int> g_deleteCalls{0};
// Fulfilled from the destructor of a thread-local object, so it becomes ready only when the worker
// thread itself has exited.
std::promise<void> g_threadGone;

struct GoneOnExit {
  ~GoneOnExit() { g_threadGone.set_value(); }
};

class CKeptThread : public CWinThread {
  DECLARE_DYNCREATE(CKeptThread)

 public:
  // The thread-local object is made on the worker here; its destructor runs at thread exit and
  // sets g_threadGone. The cast to void only marks it as used.
  BOOL InitInstance() override {
    // Destroyed once the thread has run out completely.
    static thread_local GoneOnExit gone;
    (void)gone;
    return TRUE;
  }
  // Counts the calls; with m_bAutoDelete FALSE the test expects none.
  void Delete() override {
    ++g_deleteCalls;
    CWinThread::Delete();
  }
};

IMPLEMENT_DYNCREATE(CKeptThread, CWinThread)

TEST(WorkerThread, AThreadWhoseCreatorDeletesItLeavesItsObjectAloneOnceItsEndIsReported) {
  g_deleteCalls = 0;
  g_threadGone = std::promise<void>();
  std::future<void> gone = g_threadGone.get_future();
  auto* thread = static_cast<CKeptThread*>(
      AfxBeginThread(RUNTIME_CLASS(CKeptThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  ASSERT_TRUE(thread->PostThreadMessage(WM_QUIT, 0, 0));
  ASSERT_TRUE(thread->WaitForEnd(10000));
  // The object is deleted only once the thread has fully run out, so the deletion cannot overlap
  // with it.
  ASSERT_EQ(gone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(g_deleteCalls, 0);
  delete thread;
}

TEST(WorkerThread, AThreadWithoutThreadObjectHasNoMainWindow) {
  CWinThread gui;
  // Attaches a thread object only if it reports doing so, and detaches at the end only in that
  // case.
  bool attached = gui.AttachToCurrentThread();
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  CWnd* previous = AfxGetThread()->m_pMainWnd;
  AfxGetThread()->m_pMainWnd = &window;
  CWnd* seen = reinterpret_cast<CWnd*>(1);
  // A plain std::thread has no thread object, so it sees no main window, while this thread sees
  // the one just set.
  std::thread([&] { seen = AfxGetMainWnd(); }).join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(AfxGetMainWnd(), &window);
  // Restores the previous main window so that later tests are not affected.
  AfxGetThread()->m_pMainWnd = previous;
  window.DestroyWindow();
  if (attached) gui.DetachFromCurrentThread();
}

TEST(WorkerThread, AModalLoopOnAWorkerEndsOnQuitAndPassesTheQuitOn) {
  int result = 0;
  bool quitSeenAfter = false;
  WPARAM quitCode = 0;
  std::thread([&] {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
    // The quit is posted before the loop starts, so the loop meets it on its first pass.
    PostQuitMessage(4);
    result = window.RunModalLoop();
    MSG msg;
    quitSeenAfter = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT;
    quitCode = msg.wParam;
  }).join();
  // The loop ends with -1 on WM_QUIT and puts the quit back with its code 4, so that a later
  // PeekMessage still finds it.
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(quitSeenAfter);
  EXPECT_EQ(quitCode, 4u);
}

}  // namespace
}  // namespace corvant::testing
