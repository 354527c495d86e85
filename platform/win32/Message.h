#pragma once
// Window messages and the per-thread message queues.
//
// Every thread that creates a window or calls one of the queue functions gets
// a FIFO queue of its own. Posting works from any thread to any thread that
// has a queue. A send to a window of the calling thread calls its window
// procedure directly; a send to a window of another thread waits until that
// thread has run the procedure, and while it waits the sending thread serves
// the sends addressed to it, so two threads sending to each other, or a
// thread sending to one that sits in a modal loop, never deadlock.
//
// A posted message may own heap memory through its parameters (see
// PostOwnedMessage): once delivered, the receiver owns it; when it cannot be
// delivered (the target window or thread is gone) the queue frees it.

#include <memory>

#include "platform/win32/WinDef.h"

// Messages of the window system.
#define WM_NULL 0x0000u
#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_MOVE 0x0003u
#define WM_SIZE 0x0005u
#define WM_ACTIVATE 0x0006u
#define WM_SETFOCUS 0x0007u
#define WM_KILLFOCUS 0x0008u
#define WM_ENABLE 0x000Au
#define WM_SETREDRAW 0x000Bu
#define WM_SETTEXT 0x000Cu
#define WM_GETTEXT 0x000Du
#define WM_GETTEXTLENGTH 0x000Eu
#define WM_PAINT 0x000Fu
#define WM_CLOSE 0x0010u
#define WM_QUIT 0x0012u
#define WM_ERASEBKGND 0x0014u
#define WM_SHOWWINDOW 0x0018u
#define WM_ACTIVATEAPP 0x001Cu
#define WM_CANCELMODE 0x001Fu
#define WM_SETCURSOR 0x0020u
#define WM_MOUSEACTIVATE 0x0021u
#define WM_GETMINMAXINFO 0x0024u
#define WM_DRAWITEM 0x002Bu
#define WM_MEASUREITEM 0x002Cu
#define WM_SETFONT 0x0030u
#define WM_GETFONT 0x0031u
#define WM_WINDOWPOSCHANGING 0x0046u
#define WM_WINDOWPOSCHANGED 0x0047u
#define WM_NOTIFY 0x004Eu
#define WM_HELP 0x0053u
#define WM_CONTEXTMENU 0x007Bu
#define WM_NCCREATE 0x0081u
#define WM_NCDESTROY 0x0082u
#define WM_NCHITTEST 0x0084u
#define WM_GETDLGCODE 0x0087u
#define WM_NCMOUSEMOVE 0x00A0u
#define WM_KEYFIRST 0x0100u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_SYSKEYDOWN 0x0104u
#define WM_SYSKEYUP 0x0105u
#define WM_SYSCHAR 0x0106u
#define WM_KEYLAST 0x0109u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u
#define WM_SYSCOMMAND 0x0112u
#define WM_TIMER 0x0113u
#define WM_HSCROLL 0x0114u
#define WM_VSCROLL 0x0115u
#define WM_INITMENU 0x0116u
#define WM_INITMENUPOPUP 0x0117u
#define WM_MENUSELECT 0x011Fu
#define WM_MOUSEFIRST 0x0200u
#define WM_MOUSEMOVE 0x0200u
#define WM_LBUTTONDOWN 0x0201u
#define WM_LBUTTONUP 0x0202u
#define WM_LBUTTONDBLCLK 0x0203u
#define WM_RBUTTONDOWN 0x0204u
#define WM_RBUTTONUP 0x0205u
#define WM_RBUTTONDBLCLK 0x0206u
#define WM_MBUTTONDOWN 0x0207u
#define WM_MBUTTONUP 0x0208u
#define WM_MBUTTONDBLCLK 0x0209u
#define WM_MOUSEWHEEL 0x020Au
#define WM_MOUSELAST 0x020Au
#define WM_PARENTNOTIFY 0x0210u
#define WM_CAPTURECHANGED 0x0215u
#define WM_MDIACTIVATE 0x0222u
#define WM_PRINTCLIENT 0x0318u

// Messages of the application framework, in the range the system leaves to it.
#define WM_SETMESSAGESTRING 0x0362u    // wParam: string id, or lParam: text, for the status bar
#define WM_IDLEUPDATECMDUI 0x0363u     // wParam: disable items without a handler
#define WM_INITIALUPDATE 0x0364u
#define WM_COMMANDHELP 0x0365u
#define WM_HELPHITTEST 0x0366u
#define WM_EXITHELPMODE 0x0367u
#define WM_RECALCPARENT 0x0368u
#define WM_SIZEPARENT 0x0361u
#define WM_KICKIDLE 0x036Au            // wParam: MSGF_*, lParam: idle count
#define WM_DISABLEMODAL 0x036Cu
#define WM_FLOATSTATUS 0x036Du
#define WM_ACTIVATETOPLEVEL 0x036Eu
#define WM_POPMESSAGESTRING 0x0375u

#define WM_USER 0x0400u
#define WM_APP 0x8000u

// Message filters of modal loops (WM_KICKIDLE's wParam).
#define MSGF_DIALOGBOX 0
#define MSGF_MENU 2

// Key and button state in the wParam of mouse messages.
#define MK_LBUTTON 0x0001u
#define MK_RBUTTON 0x0002u
#define MK_SHIFT 0x0004u
#define MK_CONTROL 0x0008u
#define MK_MBUTTON 0x0010u

// WM_SIZE types.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_ACTIVATE states.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// PeekMessage options.
#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u
#define PM_NOYIELD 0x0002u

// WM_MOUSEACTIVATE answers and the hit-test code of the client area.
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4
#define HTCLIENT 1

// Scroll-bar requests (WM_HSCROLL, WM_VSCROLL) and scroll bars.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001u
#define DLGC_WANTTAB 0x0002u
#define DLGC_WANTALLKEYS 0x0004u
#define DLGC_WANTMESSAGE 0x0004u
#define DLGC_HASSETSEL 0x0008u
#define DLGC_DEFPUSHBUTTON 0x0010u
#define DLGC_UNDEFPUSHBUTTON 0x0020u
#define DLGC_RADIOBUTTON 0x0040u
#define DLGC_WANTCHARS 0x0080u
#define DLGC_STATIC 0x0100u
#define DLGC_BUTTON 0x2000u

// Notification codes that controls send to their parent with WM_COMMAND
// (high word of wParam) or WM_NOTIFY (NMHDR::code).
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_DOUBLECLICKED 5
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define NM_FIRST 0u
#define NM_OUTOFMEMORY (NM_FIRST - 1u)
#define NM_CLICK (NM_FIRST - 2u)
#define NM_DBLCLK (NM_FIRST - 3u)
#define NM_RETURN (NM_FIRST - 4u)
#define NM_RCLICK (NM_FIRST - 5u)
#define NM_RDBLCLK (NM_FIRST - 6u)
#define NM_SETFOCUS (NM_FIRST - 7u)
#define NM_KILLFOCUS (NM_FIRST - 8u)
#define NM_CUSTOMDRAW (NM_FIRST - 12u)

// Button messages, which the framework's command-update objects send.
#define BM_GETCHECK 0x00F0u
#define BM_SETCHECK 0x00F1u
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

// WM_HELP's context types.
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

namespace corvant::platform {
// Frees the heap memory a posted message owns through its parameters.
using PayloadDeleter = void (*)(WPARAM wParam, LPARAM lParam);
}  // namespace corvant::platform

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  // Set on a retrieved message that owns heap parameters: DispatchMessage
  // frees them when the target window no longer exists (or the message is a
  // thread message nobody handled); a window procedure that receives the
  // message owns them.
  corvant::platform::PayloadDeleter payloadDeleter = nullptr;
};
using LPMSG = MSG*;

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
using LPNMHDR = NMHDR*;

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

struct HELPINFO {
  UINT cbSize = sizeof(HELPINFO);
  int iContextType = HELPINFO_WINDOW;
  int iCtrlId = 0;
  HANDLE hItemHandle = nullptr;
  DWORD_PTR dwContextId = 0;
  POINT MousePos;
};
using LPHELPINFO = HELPINFO*;

// Posts to the queue of the window's thread; FALSE when the window does not
// exist or its thread has no queue any more. A null window posts a thread
// message to the calling thread.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts a thread message (hwnd null); FALSE when that thread has no queue.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window's procedure and returns its result; 0 when the window does
// not exist or its thread ends before it ran the message.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Waits for the next message of the calling thread (serving sends meanwhile).
// Returns 0 for WM_QUIT, else nonzero. filterMin/filterMax (both 0: all)
// restrict the message numbers; a window restricts to that window, (HWND)-1
// to thread messages.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Like GetMessage without waiting: FALSE when nothing is there.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits until the calling thread has a message (or a due timer).
BOOL WaitMessage();
// Hands the message to its window's procedure (or a WM_TIMER to its timer
// callback) and returns the result.
LRESULT DispatchMessage(const MSG* msg);
// Key messages arrive already translated from the widget layer; kept for the
// loops written the usual way. Returns FALSE.
BOOL TranslateMessage(const MSG* msg);
// The calling thread's loop ends with exitCode once its posted messages are done.
void PostQuitMessage(int exitCode);
// One number per name for the life of the process, from 0xC000 up; names are
// compared without regard to case. 0 for a null or empty name.
UINT RegisterWindowMessage(LPCSTR name);
// Screen position of the cursor (packed as x low, y high) and the tick count
// when the last message retrieved by this thread was posted.
DWORD GetMessagePos();
LONG GetMessageTime();
// TRUE while the calling thread runs a message another thread sent.
BOOL InSendMessage();

namespace corvant::platform {

// Posts a message whose parameters own heap memory; see the file comment. On
// failure the memory has been freed and the result is FALSE.
BOOL PostOwnedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter deleter);
BOOL PostOwnedThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter deleter);

// Posts payload as the lParam; the receiver takes it back with
// TakePayload<T>(lParam). Freed with delete when it cannot be delivered.
template <class T>
BOOL PostMessageWithPayload(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
  return PostOwnedMessage(hwnd, message, wParam, reinterpret_cast<LPARAM>(payload.release()),
                          [](WPARAM, LPARAM lParam) { delete reinterpret_cast<T*>(lParam); });
}
template <class T>
BOOL PostThreadMessageWithPayload(DWORD threadId, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
  return PostOwnedThreadMessage(threadId, message, wParam, reinterpret_cast<LPARAM>(payload.release()),
                                [](WPARAM, LPARAM lParam) { delete reinterpret_cast<T*>(lParam); });
}
template <class T>
std::unique_ptr<T> TakePayload(LPARAM lParam) {
  return std::unique_ptr<T>(reinterpret_cast<T*>(lParam));
}

// Creates the calling thread's queue if it has none yet.
void EnsureMessageQueue();
// Whether the thread has a queue now.
bool HasMessageQueue(DWORD threadId);
// Creates the queue of a thread that will take threadId when it starts
// (AdoptThreadId), so that messages can be posted to it before it runs.
void CreateMessageQueueFor(DWORD threadId);
// Closes the queue made for a thread id whose thread never started.
void CloseMessageQueueOf(DWORD threadId);
// Ends the calling thread's queue: pending sends to it return 0, posted
// payloads are freed, its timers stop. A later queue call makes a new one.
// Threads that exit do this by themselves.
void CloseMessageQueue();

// Called (on the posting thread, while the queue is locked, so it must only
// schedule work) whenever something arrives for the calling thread's queue:
// a post, a send, a timer change or a wake. The GUI thread uses it to get its
// event loop to serve the queue. Null removes it.
using QueueWakeHandler = void (*)(void* context);
void SetQueueWakeHandler(QueueWakeHandler handler, void* context);
// Makes a thread that waits in GetMessage look at its queue and timers again,
// for example after a test stepped the clock.
void WakeThread(DWORD threadId);

// Records the time and cursor position of a message the widget layer
// dispatches directly, for GetMessageTime and GetMessagePos.
void SetCurrentMessageInfo(DWORD time, POINT pt);

}  // namespace corvant::platform
