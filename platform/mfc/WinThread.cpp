/*
 * Runs framework thread objects on std::thread, using the platform's per-thread message queues.
 * CreateThread reserves an id and creates the queue before any thread exists, so messages can be
 * posted at once. Start spawns ThreadMain, which takes on that id and sets the thread-local
 * current object. It then runs RunInstance (a thread procedure, or InitInstance then Run),
 * destroys the thread's windows and closes its queue. The end is then reported through Runner's
 * mutex and condition variable for WaitForEnd, unless the object deletes itself. AfxEndThread only
 * sets flags, which Run and RunInstance check after each step.
 */
#include "platform/mfc/WinThread.h"

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/ModalOwner.h"
#include "platform/win32/Window.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
// The calling thread's object, set by ThreadMain or AttachToCurrentThread and returned by
// AfxGetThread.
thread_local CWinThread* t_current = nullptr;
}  // namespace

// Its address doubles as m_hThread; mutex guards ended, and endedChanged wakes WaitForEnd when it
// turns true.
struct CWinThread::Runner {
  std::thread thread;
  DWORD suspendCount = 0;
  bool started = false;
  std::mutex mutex;
  std::condition_variable endedChanged;
  bool ended = false;
};

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : threadProc_(pfnThreadProc), threadParam_(pParam) {}

CWinThread::~CWinThread() {
  if (t_current == this) t_current = nullptr;
  if (!runner_) return;
  if (!runner_->started) {
    // Created suspended and never resumed: its queue goes with it.
    corvant::platform::CloseMessageQueueOf(m_nThreadID);
  } else if (runner_->thread.get_id() == std::this_thread::get_id()) {
    // The thread is deleting its own object through Delete; joining itself would throw
    // std::system_error, so it is detached.
    runner_->thread.detach();
  } else if (runner_->thread.joinable()) {
    // Deletion from another thread blocks here until ThreadMain has returned.
    runner_->thread.join();
  }
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT, LPSECURITY_ATTRIBUTES) {
  // A second call fails and leaves the first thread as it is.
  if (runner_) return FALSE;
  runner_ = std::make_unique<Runner>();
  m_nThreadID = corvant::platform::ReserveThreadId();
  corvant::platform::CreateMessageQueueFor(m_nThreadID);
  // Not an OS handle: only a non-null identity for this object's thread.
  m_hThread = static_cast<HANDLE>(runner_.get());
  if (dwCreateFlags & CREATE_SUSPENDED) {
    runner_->suspendCount = 1;
  } else {
    Start();
  }
  return TRUE;
}

void CWinThread::Start() {
  // Set before spawning, so WaitForEnd and the destructor treat the thread as running from here
  // on.
  runner_->started = true;
  runner_->thread = std::thread(&CWinThread::ThreadMain, this);
}

DWORD CWinThread::ResumeThread() {
  if (!runner_) return static_cast<DWORD>(-1);
  DWORD previous = runner_->suspendCount;
  // Only the step from 1 to 0 starts the thread: a suspended thread returns 1 and starts; a second
  // call returns 0 and does nothing.
  if (previous > 0 && --runner_->suspendCount == 0) Start();
  return previous;
}

int CWinThread::GetThreadPriority() { return priority_; }

BOOL CWinThread::SetThreadPriority(int nPriority) {
  // Only stored; the std::thread's priority is never changed.
  priority_ = nPriority;
  return TRUE;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_nThreadID ? ::PostThreadMessage(m_nThreadID, message, wParam, lParam) : FALSE;
}

void CWinThread::ThreadMain(CWinThread* thread) {
  // Takes on the id reserved in CreateThread, under which its queue already exists.
  corvant::platform::AdoptThreadId(thread->m_nThreadID);
  t_current = thread;
  corvant::platform::EnsureMessageQueue();
  thread->RunInstance();
  // A thread's windows end with it.
  for (HWND hwnd : corvant::platform::GetThreadWindows(thread->m_nThreadID)) ::DestroyWindow(hwnd);
  t_current = nullptr;
  corvant::platform::CloseMessageQueue();
  // Nobody waits for a thread that deletes itself. Any other thread object
  // belongs to its waiter once the end is reported, so that comes last.
  bool deletes = !thread->endRequested_ || thread->endDeletes_;
  // With m_bAutoDelete clear the object is kept and the end is reported below as usual.
  if (deletes && thread->m_bAutoDelete) {
    thread->Delete();
    return;
  }
  // The lock is held while notifying, so a waiter cannot delete the object, mutex included, before
  // this thread lets go of it.
  std::lock_guard lock(thread->runner_->mutex);
  thread->runner_->ended = true;
  thread->runner_->endedChanged.notify_all();
}

BOOL CWinThread::WaitForEnd(DWORD milliseconds) {
  // Returns FALSE at once, whatever the timeout, for an object never created or still suspended.
  if (!runner_ || !runner_->started) return FALSE;
  std::unique_lock lock(runner_->mutex);
  auto ended = [this] { return runner_->ended; };
  if (milliseconds == INFINITE) {
    runner_->endedChanged.wait(lock, ended);
    return TRUE;
  }
  // wait_for returns the predicate, so a timeout yields FALSE unless ended is true by then.
  return runner_->endedChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), ended);
}

UINT CWinThread::RunInstance() {
  if (threadProc_) return threadProc_(threadParam_);
  // A failed InitInstance still gets ExitInstance, unless it called AfxEndThread; then that exit
  // code is returned instead.
  if (!InitInstance()) return endRequested_ ? endCode_ : static_cast<UINT>(ExitInstance());
  if (endRequested_) return endCode_;
  return static_cast<UINT>(Run());
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::Run() {
  if (corvant::mfc::ServeGuiThreadQueue()) {
    corvant::mfc::GuiLoop loop;
    loop.Run();
    // No loop runs after this one to delete the widgets of the windows
    // destroyed in its last turns (the main window's among them).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Shaped like the WM_QUIT the pump would have retrieved, so the base ExitInstance returns the
    // Qt loop's quit code.
    m_msgCur = MSG{};
    m_msgCur.message = WM_QUIT;
    m_msgCur.wParam = static_cast<WPARAM>(loop.QuitCode());
    return ExitInstance();
  }
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    // OnIdle gets counts 0, 1, 2… while the queue stays empty, until it returns FALSE; the base
    // stops after count 0.
    while (idle && !PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      // Checked after each message, so AfxEndThread in a handler ends the loop before the next
      // one, skipping ExitInstance.
      if (endRequested_) return static_cast<int>(endCode_);
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  corvant::mfc::HandleRetrieved(m_msgCur);
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  // A message without a window is a thread message and goes only to the message map.
  if (!pMsg->hwnd) return DispatchThreadMessage(pMsg);
  CWnd* mainWnd = GetMainWnd();
  if (CWnd::WalkPreTranslateTree(mainWnd ? mainWnd->m_hWnd : nullptr, pMsg)) return TRUE;
  // A window outside the main window (a modeless dialog) still gets the main
  // window's accelerators.
  if (mainWnd && IsWindow(mainWnd->m_hWnd)) {
    CWnd* wnd = CWnd::FromHandle(pMsg->hwnd);
    if (wnd && wnd->GetTopLevelParent() != mainWnd) return mainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::DispatchThreadMessage(MSG* pMsg) {
  // Searched by message alone, with id and code 0.
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(pMsg->message, 0, 0);
  if (!entry) return FALSE;
  corvant::mfc::MessageCall call;
  call.message = pMsg->message;
  call.wParam = pMsg->wParam;
  call.lParam = pMsg->lParam;
  entry->pfn(this, call);
  return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* mainWnd = m_pMainWnd;
    if (mainWnd && IsWindow(mainWnd->m_hWnd) && mainWnd->IsWindowVisible()) {
      mainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
      // Checked again because the first send may have destroyed the main window.
      if (IsWindow(mainWnd->m_hWnd)) mainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
  }
  // TRUE only for negative counts.
  return lCount < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  // Moving the mouse on the spot and painting do not start new idle work.
  static thread_local POINT lastMouse{-1, -1};
  static thread_local UINT lastMouseMessage = 0;
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    bool same = pMsg->message == lastMouseMessage && pMsg->pt.x == lastMouse.x && pMsg->pt.y == lastMouse.y;
    lastMouse = pMsg->pt;
    lastMouseMessage = pMsg->message;
    // Two WM_MOUSEMOVE at (10,20) in a row: the second returns FALSE; a WM_NCMOUSEMOVE there
    // returns TRUE, since the message differs.
    return !same;
  }
  return pMsg->message != WM_PAINT;
}

// The wParam of the WM_QUIT left in m_msgCur by the last GetMessage.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }

void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CWinThread::AttachToCurrentThread() {
  // Attaching the same object again succeeds; a different current object makes this fail.
  if (t_current && t_current != this) return FALSE;
  t_current = this;
  m_nThreadID = GetCurrentThreadId();
  // Keeps an m_hThread already set by CreateThread.
  if (!m_hThread) m_hThread = GetCurrentThread();
  corvant::platform::EnsureMessageQueue();
  return TRUE;
}

void CWinThread::DetachFromCurrentThread() {
  if (t_current == this) t_current = nullptr;
}

namespace {

CWinThread* StartThread(CWinThread* thread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  thread->SetThreadPriority(nPriority);
  if (!thread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
    // Deleted even when m_bAutoDelete is clear.
    delete thread;
    return nullptr;
  }
  return thread;
}

}  // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!pfnThreadProc) return nullptr;
  return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  CObject* object = pThreadClass ? pThreadClass->CreateObject() : nullptr;
  // An object of a class not derived from CWinThread is deleted and null returned.
  auto* thread = dynamic_cast<CWinThread*>(object);
  if (!thread) {
    delete object;
    return nullptr;
  }
  return StartThread(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AfxEndThread(UINT nExitCode, BOOL bDelete) {
  CWinThread* thread = AfxGetThread();
  // No effect on an attached object without runner_, such as one made current by
  // AttachToCurrentThread.
  if (!thread || !thread->runner_) return;
  thread->endRequested_ = true;
  thread->endDeletes_ = bDelete != FALSE;
  thread->endCode_ = nExitCode;
}

CWinThread* AfxGetThread() { return t_current; }

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}

namespace {

// A box or dialog that names no owner belongs to the calling thread's main
// window, as in the framework; a thread without one disables nothing.
const bool kModalOwnerInstalled = [] {
  // The finder asks on each call, on the calling thread, so it follows that thread's current main
  // window.
  corvant::platform::SetDefaultModalOwnerFinder([]() -> HWND {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
  });
  return true;
}();

}  // namespace

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(pMsg);
  // Without a thread object, thread messages are never taken.
  return pMsg->hwnd ? CWnd::WalkPreTranslateTree(nullptr, pMsg) : FALSE;
}

BOOL AfxPumpMessage() {
  if (CWinThread* thread = AfxGetThread()) return thread->PumpMessage();
  MSG msg;
  if (!GetMessage(&msg, nullptr, 0, 0)) return FALSE;
  corvant::mfc::HandleRetrieved(msg);
  return TRUE;
}
