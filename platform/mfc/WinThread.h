#pragma once
// A thread of the framework. The GUI thread's object is the application
// (CWinApp derives from CWinThread and attaches itself to the thread that
// constructs it); its queue is served by the Qt event loop. Worker UI
// threads are CWinThread objects started with AfxBeginThread: each runs
// InitInstance, then its own message loop (Run) until WM_QUIT, then
// ExitInstance, and deletes itself when m_bAutoDelete is set.
//
// Thread messages (posted with PostThreadMessage) are handled through the
// thread object's message map (ON_THREAD_MESSAGE).

#include <memory>

#include "platform/mfc/CmdTarget.h"
#include "platform/win32/Message.h"
#include "platform/win32/Thread.h"

class CWnd;

using AFX_THREADPROC = UINT (*)(LPVOID pParam);

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  // Deleting the object of a running thread from another thread waits for
  // the thread to end; wait with WaitForEnd first, since the derived parts
  // are gone by then.
  ~CWinThread() override;

  // Starts the thread (or prepares it, with CREATE_SUSPENDED, until
  // ResumeThread). The thread's queue exists when this returns, so thread
  // messages can be posted to it at once. The stack size and security
  // attributes are accepted and not used.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
  // Starts a suspended thread; returns the previous suspend count (1, then 0).
  DWORD ResumeThread();
  // Waits at most the given time (INFINITE: no limit) until the thread has
  // finished its work; TRUE when it has. The object must outlive the wait:
  // for a thread that deletes itself, nobody may wait on it.
  BOOL WaitForEnd(DWORD milliseconds);
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
  operator HANDLE() const { return m_hThread; }  // NOLINT

  virtual BOOL InitInstance();
  // The message loop: idle processing while the queue is empty, then one
  // message at a time until WM_QUIT. On the GUI thread it runs the Qt loop.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Retrieves and handles one message; FALSE on WM_QUIT.
  virtual BOOL PumpMessage();
  // Idle work; lCount counts the calls since the last message. The base
  // sends WM_IDLEUPDATECMDUI to the main window and its descendants on the
  // first call and wants no more calls after that.
  virtual BOOL OnIdle(LONG lCount);
  // Whether a message should start a new round of idle processing.
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  virtual CWnd* GetMainWnd();
  // Deletes the object when m_bAutoDelete is set.
  virtual void Delete();

  // Makes this object the calling thread's thread object (the application
  // object does so for the GUI thread) and returns FALSE when another one is.
  BOOL AttachToCurrentThread();
  void DetachFromCurrentThread();

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;
  HANDLE m_hThread = nullptr;  // non-null from CreateThread on
  DWORD m_nThreadID = 0;
  MSG m_msgCur;

 protected:
  // Runs a thread message through the map; FALSE when no entry takes it.
  BOOL DispatchThreadMessage(MSG* pMsg);

 private:
  friend void AfxEndThread(UINT nExitCode, BOOL bDelete);
  struct Runner;
  static void ThreadMain(CWinThread* thread);
  void Start();
  UINT RunInstance();

  AFX_THREADPROC threadProc_ = nullptr;
  LPVOID threadParam_ = nullptr;
  int priority_ = THREAD_PRIORITY_NORMAL;
  bool endRequested_ = false;
  bool endDeletes_ = true;
  UINT endCode_ = 0;
  std::unique_ptr<Runner> runner_;
};

// Creates and starts a worker thread running pfnThreadProc(pParam).
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Creates a user-interface thread of a dynamically creatable CWinThread class.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling worker thread as soon as the handler that calls it
// returns: no further message is handled, ExitInstance is not called, and
// the object is deleted (bDelete and m_bAutoDelete set).
void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The calling thread's thread object, or null.
CWinThread* AfxGetThread();
// The calling thread's main window: its thread object's (the active window
// when one is set); null for a thread without thread object.
CWnd* AfxGetMainWnd();
// Offers a message to the calling thread's PreTranslateMessage (or, with no
// thread object, to the window tree); TRUE when it was taken.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Runs the calling thread's PumpMessage (or a plain loop step without thread
// object); FALSE on WM_QUIT.
BOOL AfxPumpMessage();
