#pragma once
// The process-wide window table: every HWND is an opaque handle into it,
// resolvable from any thread. A record knows the thread that created the
// window, the window procedure that handles its messages, its place in the
// parent/child tree and the data the system keeps per window (styles,
// control id, text, rectangle, context help id). The table is the one
// structure of the layer that takes a lock; handles are never reused.
//
// A window's procedure runs only on the window's own thread: messages from
// other threads arrive there through its queue (see Message.h).

#include <string>
#include <vector>

#include "platform/win32/WinDef.h"

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define WS_EX_DLGMODALFRAME 0x00000001u
#define WS_EX_NOPARENTNOTIFY 0x00000004u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_ACCEPTFILES 0x00000010u
#define WS_EX_TRANSPARENT 0x00000020u
#define WS_EX_MDICHILD 0x00000040u
#define WS_EX_TOOLWINDOW 0x00000080u
#define WS_EX_WINDOWEDGE 0x00000100u
#define WS_EX_CLIENTEDGE 0x00000200u
#define WS_EX_CONTEXTHELP 0x00000400u
#define WS_EX_CONTROLPARENT 0x00010000u
#define WS_EX_STATICEDGE 0x00020000u
#define WS_EX_APPWINDOW 0x00040000u

#define CW_USEDEFAULT (static_cast<int>(0x80000000u))

// Special windows for SetWindowPos's insert-after and CreateWindow's parent.
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<std::intptr_t>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<std::intptr_t>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2)))
// As parent: a message-only window, which never gets a widget.
#define HWND_MESSAGE (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-3)))

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOREDRAW 0x0008u
#define SWP_NOACTIVATE 0x0010u
#define SWP_FRAMECHANGED 0x0020u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u
#define SWP_NOCOPYBITS 0x0100u
#define SWP_NOOWNERZORDER 0x0200u

// GetWindow relations.
#define GW_HWNDFIRST 0u
#define GW_HWNDLAST 1u
#define GW_HWNDNEXT 2u
#define GW_HWNDPREV 3u
#define GW_OWNER 4u
#define GW_CHILD 5u

// GetWindowLong fields.
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// RedrawWindow flags.
#define RDW_INVALIDATE 0x0001u
#define RDW_INTERNALPAINT 0x0002u
#define RDW_ERASE 0x0004u
#define RDW_VALIDATE 0x0008u
#define RDW_NOINTERNALPAINT 0x0010u
#define RDW_NOERASE 0x0020u
#define RDW_NOCHILDREN 0x0040u
#define RDW_ALLCHILDREN 0x0080u
#define RDW_UPDATENOW 0x0100u
#define RDW_ERASENOW 0x0200u
#define RDW_FRAME 0x0400u
#define RDW_NOFRAME 0x0800u

struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;  // a child's control id, or a top-level window's menu
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

#define WPF_SETMINPOSITION 0x0001u
#define WPF_RESTORETOMAXIMIZED 0x0002u

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;  // SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED (SW_HIDE when hidden)
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;  // the restored rectangle, in the parent's client coordinates
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;

namespace corvant::platform {

// What the table calls to deliver a window's messages, on the window's thread.
class WindowProcedure {
 public:
  virtual LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~WindowProcedure() = default;
};

struct WindowRecordInit {
  WindowProcedure* procedure = nullptr;
  // For a child (WS_CHILD) the parent; for any other window its owner.
  // HWND_MESSAGE makes a message-only top-level window.
  HWND parent = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  std::string text;
  RECT rect;  // in the parent's client coordinates (screen for top-level windows)
};

// Adds a window owned by the calling thread (creating its queue) and returns
// its handle; null when the parent or owner is not a window.
HWND CreateWindowRecord(const WindowRecordInit& init);
// Removes the record and everything queued for it: its posted messages (their
// payloads freed), its timers. Children are not touched: their owner destroys
// them first. FALSE when hwnd is not a window.
BOOL DestroyWindowRecord(HWND hwnd);

// The procedure of a live window, or null. Replacing it lets another object
// take over the window (subclassing).
WindowProcedure* GetWindowProcedure(HWND hwnd);
BOOL SetWindowProcedure(HWND hwnd, WindowProcedure* procedure);
// Calls the window's procedure on the calling thread, which must be the
// window's thread; 0 when the window is gone.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// One pointer per window for the widget layer (the window's widget bridge).
void* GetWindowExtension(HWND hwnd);
void SetWindowExtension(HWND hwnd, void* extension);

// The text and rectangle the table keeps for a window that has no widget.
std::string GetStoredWindowText(HWND hwnd);
void SetStoredWindowText(HWND hwnd, const std::string& text);
RECT GetStoredWindowRect(HWND hwnd);
void SetStoredWindowRect(HWND hwnd, const RECT& rect);

// The windows of the calling thread that are still alive, in creation order.
std::vector<HWND> GetThreadWindows(DWORD threadId);
// Children in z-order (first = top).
std::vector<HWND> GetChildWindows(HWND parent);
// Moves a child to the top or bottom of its siblings, or behind insertAfter.
void SetChildZOrder(HWND hwnd, HWND insertAfter);
// Clears the remove bits and sets the add bits of the window's style in one
// step under the table's lock, so two threads changing bits do not undo each
// other; previous (when given) gets the style before. false when hwnd is not
// a window.
bool ModifyWindowStyle(HWND hwnd, DWORD remove, DWORD add, DWORD* previous);
// The window itself, or for a child the first ancestor that is not one.
HWND TopLevelWindowOf(HWND hwnd);
// The thread whose focus window is hwnd, as set by SetFocusWindow.
HWND GetThreadFocusWindow(DWORD threadId);
void SetThreadFocusWindow(DWORD threadId, HWND hwnd);

}  // namespace corvant::platform

BOOL IsWindow(HWND hwnd);
// The thread that created the window; 0 when it is not a window.
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);
// A child's parent, another window's owner; null for none.
HWND GetParent(HWND hwnd);
// Makes hwnd a child of newParent (null: top-level) and returns the old
// parent; the widget layer moves the widget itself.
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
BOOL SetWindowContextHelpId(HWND hwnd, DWORD helpId);
DWORD GetWindowContextHelpId(HWND hwnd);
// Named values kept with a window until it is destroyed.
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE value);
HANDLE GetProp(HWND hwnd, LPCSTR name);
HANDLE RemoveProp(HWND hwnd, LPCSTR name);
using WNDENUMPROC = BOOL (*)(HWND hwnd, LPARAM lParam);
// Every descendant, depth first; stops when the callback returns FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
