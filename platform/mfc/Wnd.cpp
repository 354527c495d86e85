/*
 * Implements the window object over a table of window records whose procedure is the CWnd.
 * HandleWindowMessage takes a message for the window and records it as the thread's current
 * message. It then runs WindowProc, which tries commands, notifications and the message map in
 * OnWndMsg before falling back to DefWindowProc. DefWindowProc first lets the widget's own
 * handling of the event run, through the bridge, and then gives the default answers. CreateEx
 * builds the record, attaches a widget when needed and sends WM_CREATE before showing the window.
 * DestroyWindow tears down owned and child windows between WM_DESTROY and WM_NCDESTROY, then
 * releases the bridge and the record.
 */
#include "platform/mfc/Wnd.h"

#include <QWidget>
#include <set>
#include <utility>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DragList.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/ScreenPlacement.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowBridge.h"
#include "platform/win32/TextBuffer.h"
#include "platform/win32/Thread.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// A private message that runs a function on the window's thread.
constexpr UINT kRunOnWindowThread = 0x03F0;
// The size used when no screen area is consulted: for child windows, for windows of threads other
// than the GUI thread, or when no area is found.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The message the calling thread is handling, for Default() and
// GetCurrentMessage(). Kept per thread, not in the object, because a handler
// may delete its object.
thread_local const MSG* t_currentMessage = nullptr;

// Windows whose destruction is under way, so that a handler that destroys
// its window again during WM_DESTROY does nothing.
thread_local std::set<HWND> t_destroying;

// Set through SetDefaultPaintHandler. DefWindowProc calls it for WM_PAINT only while the bridge
// holds a paint rectangle.
corvant::mfc::DefaultPaintHandler g_defaultPaint = nullptr;

// Stands in for a menu item or accelerator to learn whether its command is
// enabled before the command runs.
class EnabledProbe : public CCmdUI {
 public:
  // The update handler reached through OnCmdMsg calls Enable and the probe keeps the answer. If no
  // handler calls Enable, the command stays enabled.
  void Enable(BOOL on) override {
    enabled = on;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
  BOOL enabled = TRUE;
};

// Fills in the position and size that the maker left to the system
// (CW_USEDEFAULT). A top-level window of the GUI thread opens in the middle
// of the primary screen, at the default size there; any other window at the
// corner of its parent, at a fixed size.
void ApplyDefaultPlacement(CREATESTRUCT& cs) {
  // Only cs.x and cs.cx are tested for CW_USEDEFAULT; cs.y and cs.cy are replaced along with them.
  const bool position = cs.x == CW_USEDEFAULT;
  const bool size = cs.cx == CW_USEDEFAULT;
  if (!position && !size) return;
  const bool topLevel = !(static_cast<DWORD>(cs.style) & WS_CHILD) && corvant::mfc::IsGuiThread();
  const std::vector<RECT> areas = topLevel ? corvant::mfc::AvailableScreenAreas() : std::vector<RECT>();
  // A size the maker gave is passed on for DefaultWindowRect to place. When only the position is
  // defaulted, cx and cy are kept and only x and y change.
  RECT placed = areas.empty() ? RECT{0, 0, kDefaultWidth, kDefaultHeight}
                              : corvant::mfc::DefaultWindowRect(areas.front(), size ? CW_USEDEFAULT : cs.cx,
                                                                size ? CW_USEDEFAULT : cs.cy);
  if (position) {
    cs.x = placed.left;
    cs.y = placed.top;
  }
  if (size) {
    cs.cx = placed.right - placed.left;
    cs.cy = placed.bottom - placed.top;
  }
}

// Only the calling thread's windows are scanned, so windows owned from another thread are not
// found.
std::vector<HWND> OwnedWindows(HWND owner) {
  std::vector<HWND> owned;
  for (HWND hwnd : corvant::platform::GetThreadWindows(GetCurrentThreadId())) {
    if (GetWindow(hwnd, GW_OWNER) == owner) owned.push_back(hwnd);
  }
  return owned;
}

}  // namespace

namespace corvant::mfc {
void SetDefaultPaintHandler(DefaultPaintHandler handler) { g_defaultPaint = handler; }
}  // namespace corvant::mfc

CWnd* AfxWndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

CWnd::~CWnd() {
  // Nothing happens when there is no window or when its procedure is no longer this object, after
  // a detach or a subclass by another object.
  if (!m_hWnd || corvant::platform::GetWindowProcedure(m_hWnd) != this) return;
  if (IsOnWindowThread()) {
    ::DestroyWindow(m_hWnd);
  } else {
    // Another thread cannot destroy the window; it just stops reaching this object.
    corvant::platform::SetWindowProcedure(m_hWnd, nullptr);
  }
}

CWnd* CWnd::FromHandle(HWND hwnd) { return FromHandlePermanent(hwnd); }

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  // A procedure that is not a CWnd gives null, as for a window with no object.
  return dynamic_cast<CWnd*>(corvant::platform::GetWindowProcedure(hwnd));
}

bool CWnd::IsOnWindowThread() const { return GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId(); }

// Off the window's thread, the address of fn travels in lParam of a private message, and
// HandleWindowMessage calls it there.
void CWnd::RunOnWindowThread(const std::function<void()>& fn) const {
  if (IsOnWindowThread()) {
    fn();
    return;
  }
  ::SendMessage(m_hWnd, kRunOnWindowThread, 0, reinterpret_cast<LPARAM>(&fn));
}

// ---------------------------------------------------------------------------
// Creation and destruction

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // WS_CHILD is added, so Create always makes a child.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // An object already tied to a window cannot create another one.
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs;
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.lpCreateParams = lpParam;
  // PostNcDestroy runs on both failure paths, so an object that deletes itself there is gone by
  // the time FALSE returns.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  ApplyDefaultPlacement(cs);
  auto style = static_cast<DWORD>(cs.style);
  corvant::platform::WindowRecordInit init;
  init.procedure = this;
  init.parent = cs.hwndParent;
  // Shown only once created, so that WM_SHOWWINDOW follows WM_CREATE.
  init.style = style & ~WS_VISIBLE;
  init.exStyle = cs.dwExStyle;
  // Only a child keeps hMenu as its control ID; a top-level window gets ID 0.
  init.id = (style & WS_CHILD) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
  init.text = cs.lpszName ? cs.lpszName : "";
  init.rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  HWND hwnd = corvant::platform::CreateWindowRecord(init);
  if (!hwnd) {
    PostNcDestroy();
    return FALSE;
  }
  m_hWnd = hwnd;
  // The widget is attached before WM_CREATE, so OnCreate can already use it.
  if (NeedsWidget(cs)) AttachWidget(cs);
  // An OnCreate that returns -1 makes the window go through the full teardown, WM_DESTROY and
  // WM_NCDESTROY included, and creation fails.
  if (::SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    ::DestroyWindow(hwnd);
    return FALSE;
  }
  NotifyGeometry();
  if (style & WS_VISIBLE) ShowWindowHere(SW_SHOWNORMAL);
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL DestroyWindow(HWND hwnd) {
  // Only the thread that owns the window may destroy it; a call from any other thread returns
  // FALSE.
  if (!IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return FALSE;
  // A second call for a window already being torn down, for example from its own OnDestroy,
  // returns FALSE without sending anything again.
  if (!t_destroying.insert(hwnd).second) return FALSE;
  if (corvant::mfc::WindowBridge* bridge = corvant::mfc::WindowBridge::Of(hwnd)) {
    if (bridge->Widget()) bridge->Widget()->hide();
  }
  HWND focus = corvant::platform::GetThreadFocusWindow(GetCurrentThreadId());
  // If the focus is on the window or one of its children, the thread's focus is set to none before
  // WM_DESTROY goes out.
  if (focus == hwnd || IsChild(hwnd, focus)) corvant::platform::SetThreadFocusWindow(GetCurrentThreadId(), nullptr);
  ::SendMessage(hwnd, WM_DESTROY, 0, 0);
  // The window gets WM_DESTROY before its owned windows and children are destroyed, and
  // WM_NCDESTROY after them. Children that belong to another thread are skipped.
  for (HWND owned : OwnedWindows(hwnd)) ::DestroyWindow(owned);
  for (HWND child : corvant::platform::GetChildWindows(hwnd)) {
    if (GetWindowThreadProcessId(child, nullptr) == GetCurrentThreadId()) ::DestroyWindow(child);
  }
  ::SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  // The object is looked up before DestroyWindowRecord, since the lookup reads the window's
  // record.
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (corvant::mfc::WindowBridge* bridge = corvant::mfc::WindowBridge::Of(hwnd)) bridge->Release();
  corvant::platform::DestroyWindowRecord(hwnd);
  t_destroying.erase(hwnd);
  // The m_hWnd check leaves alone an object that was detached or tied to another window in the
  // meantime.
  if (wnd && wnd->m_hWnd == hwnd) wnd->WindowDestroyed();
  return TRUE;
}

void CWnd::WindowDestroyed() {
  m_hWnd = nullptr;
  previousProcedure_ = nullptr;
  AbandonModalLoop();
  // The main window of a thread takes its thread's loop with it.
  CWinThread* thread = AfxGetThread();
  if (thread && thread->m_pMainWnd == this) {
    thread->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  if (thread && thread->m_pActiveWnd == this) thread->m_pActiveWnd = nullptr;
  PostNcDestroy();
}

// ---------------------------------------------------------------------------
// Attaching and subclassing

BOOL CWnd::Attach(HWND hWndNew) { return SubclassWindow(hWndNew); }

HWND CWnd::Detach() { return UnsubclassWindow(); }

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // Fails when the object already has a window, or when the window is gone or belongs to another
  // thread.
  if (m_hWnd || !IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return FALSE;
  corvant::platform::WindowProcedure* previous = corvant::platform::GetWindowProcedure(hwnd);
  if (previous == this) return FALSE;
  // A CWnd that was the procedure loses its handle until UnsubclassWindow gives it back;
  // previousProcedure_ keeps it for that.
  if (CWnd* replaced = dynamic_cast<CWnd*>(previous)) replaced->m_hWnd = nullptr;
  previousProcedure_ = previous;
  corvant::platform::SetWindowProcedure(hwnd, this);
  m_hWnd = hwnd;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND item = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
  return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  // Puts back the procedure that was there before SubclassWindow and returns the handle to it when
  // it is a CWnd. After CreateEx, previousProcedure_ is null, so the window is left with no
  // procedure.
  HWND hwnd = std::exchange(m_hWnd, nullptr);
  if (!hwnd) return nullptr;
  corvant::platform::WindowProcedure* previous = std::exchange(previousProcedure_, nullptr);
  corvant::platform::SetWindowProcedure(hwnd, previous);
  if (CWnd* restored = dynamic_cast<CWnd*>(previous)) restored->m_hWnd = hwnd;
  return hwnd;
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) const {
  // The child's object is looked up again after the send, because a handler may have destroyed the
  // child or replaced its object. With bDeep, the walk goes deeper only through children that
  // still have an object.
  for (HWND child : corvant::platform::GetChildWindows(m_hWnd)) {
    if (!IsWindow(child)) continue;
    CWnd* wnd = FromHandlePermanent(child);
    if (wnd || !bOnlyPerm) ::SendMessage(child, message, wParam, lParam);
    if (bDeep && IsWindow(child)) {
      if (CWnd* again = FromHandlePermanent(child)) again->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
  }
}

const MSG* CWnd::GetCurrentMessage() { return t_currentMessage; }

LRESULT CWnd::HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The function sent by RunOnWindowThread runs before anything else, so this message never
  // reaches the message map.
  if (message == kRunOnWindowThread) {
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
  }
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<DWORD>(GetMessageTime());
  DWORD pos = GetMessagePos();
  // The message position holds screen x in its low word and y in its high word; each is
  // sign-extended through SHORT.
  msg.pt = POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
  // Nested sends save and restore the outer message, so Default in an outer handler still sees its
  // own message after an inner send returns.
  const MSG* outer = std::exchange(t_currentMessage, &msg);
  LRESULT result = WindowProc(message, wParam, lParam);
  // The object may be gone by now; only the thread's state is touched.
  t_currentMessage = outer;
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A handled WM_COMMAND answers 1; an unhandled one falls through to DefWindowProc.
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT result = 0;
    // A WM_NOTIFY without a header goes straight to the default handling.
    if (!lParam || !OnNotify(wParam, lParam, &result)) return FALSE;
    *pResult = result;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
  if (!entry) return FALSE;
  corvant::mfc::MessageCall call;
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  if (!entry->pfn(this, call)) return FALSE;
  *pResult = call.result;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  int code = HIWORD(wParam);
  auto control = reinterpret_cast<HWND>(lParam);
  // With no control handle, the command comes from a menu or an accelerator; an ID of 0 is not
  // treated as a command.
  if (!control) {
    if (id == 0) return FALSE;
    // A menu item or accelerator whose command became disabled does nothing.
    EnabledProbe probe;
    probe.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    // Returning TRUE counts a disabled command as handled, so it does not reach DefWindowProc.
    if (!probe.enabled) return TRUE;
    code = CN_COMMAND;
  } else {
    CWnd* child = FromHandlePermanent(control);
    LRESULT ignored = 0;
    // A control whose own map takes the reflected notification keeps it from reaching the parent's
    // routing.
    if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
    if (id == 0) return FALSE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  CWnd* child = FromHandlePermanent(header->hwndFrom);
  if (child && child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, header};
  // The notification code goes in the low word and WM_NOTIFY in the high word, which keeps these
  // entries apart from command entries.
  int code = static_cast<int>(MAKELONG(static_cast<WORD>(header->code), static_cast<WORD>(WM_NOTIFY)));
  return OnCmdMsg(static_cast<UINT>(header->idFrom), code, &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only this control's own map: a reflected notification does not route on.
  if (message == WM_COMMAND) {
    int code = static_cast<int>(MAKELONG(HIWORD(wParam), static_cast<WORD>(WM_REFLECT_BASE + WM_COMMAND)));
    return CCmdTarget::OnCmdMsg(0, code, nullptr, nullptr);
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify{pResult, header};
    int code = static_cast<int>(
        MAKELONG(static_cast<WORD>(header->code), static_cast<WORD>(WM_REFLECT_BASE + WM_NOTIFY)));
    return CCmdTarget::OnCmdMsg(0, code, &notify, nullptr);
  }
  return FALSE;
}

LRESULT CWnd::ReflectToControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* child = FromHandlePermanent(control);
  // Only a permanent object that IsChild reports as a child of this window gets the message;
  // otherwise the answer is 0.
  if (!child || !::IsChild(m_hWnd, control)) return 0;
  LRESULT result = 0;
  return child->OnChildNotify(message, wParam, lParam, &result) ? result : 0;
}

LRESULT CWnd::Default() {
  const MSG* msg = t_currentMessage;
  // Outside any handler there is no current message, and Default returns 0.
  return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Called for every message before the switch, so the widget's own handling is requested whatever
  // this function answers.
  corvant::mfc::WindowBridge::RequestDefault(m_hWnd, message);
  if (message == corvant::mfc::DragListMessage() && lParam) {
    return ReflectToControl(reinterpret_cast<DRAGLISTINFO*>(lParam)->hWnd, message, wParam, lParam);
  }
  switch (message) {
    // A control's owner drawing is the control's own business.
    case WM_DRAWITEM:
      return lParam ? ReflectToControl(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem, message, wParam, lParam)
                    : FALSE;
    case WM_MEASUREITEM:
      return lParam ? ReflectToControl(::GetDlgItem(m_hWnd, static_cast<int>(
                                                                reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID)),
                                       message, wParam, lParam)
                    : FALSE;
    case WM_SETTEXT: {
      // Null text is stored as empty, and the title is copied only to a widget that is a top-level
      // window.
      std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      corvant::platform::SetStoredWindowText(m_hWnd, text);
      QWidget* widget = GetWidget();
      if (widget && widget->isWindow()) widget->setWindowTitle(QString::fromStdString(text));
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lParam) return 0;
      // wParam is the size of the caller's buffer; the stored text is truncated to fit it.
      return static_cast<LRESULT>(corvant::platform::CopyTruncated(corvant::platform::GetStoredWindowText(m_hWnd),
                                                                   reinterpret_cast<char*>(lParam), wParam));
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(corvant::platform::GetStoredWindowText(m_hWnd).size());
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_PAINT: {
      corvant::mfc::WindowBridge* bridge = Bridge();
      // Default painting runs only while the bridge is delivering WM_PAINT with paintRect set,
      // which CPaintDC needs for rcPaint.
      if (g_defaultPaint && bridge && bridge->paintRect) g_defaultPaint(this);
      return 0;
    }
    case WM_ERASEBKGND:
      // Answering TRUE marks the background as erased, so CPaintDC leaves fErase FALSE.
      return TRUE;
    case WM_RBUTTONUP: {
      // A right click's release asks for the context menu, at its screen point.
      POINT point{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                  static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      // A release at client point (5, 8) in a client area whose origin is at screen (100, 200)
      // sends WM_CONTEXTMENU with (105, 208).
      ClientToScreen(&point);
      ::SendMessage(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_HELP:
    case WM_SETCURSOR: {
      // Children leave these to their parent.
      HWND parent = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : nullptr;
      return parent ? ::SendMessage(parent, message, wParam, lParam) : 0;
    }
    case WM_SETFONT:
      // The font handle is kept as a window property; a nonzero lParam also asks for a repaint.
      SetProp(m_hWnd, "CorvantFont", reinterpret_cast<HANDLE>(wParam));
      if (lParam) Invalidate();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(GetProp(m_hWnd, "CorvantFont"));
    case WM_SETREDRAW:
      if (QWidget* widget = GetWidget()) widget->setUpdatesEnabled(wParam != 0);
      return 0;
    case WM_MOUSEACTIVATE: {
      // A child lets its parent decide first.
      HWND parent = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : nullptr;
      LRESULT answer = parent ? ::SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam) : 0;
      // A parent that answers 0, or the lack of a parent, leaves the answer as MA_ACTIVATE.
      return answer ? answer : MA_ACTIVATE;
    }
    default:
      return 0;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Walks from the message's window up through its parents, asking each permanent object in turn.
  // hWndStop is still asked before the walk ends, and a null hWndStop walks to the top.
  for (HWND hwnd = pMsg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (wnd && wnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hwnd == hWndStop) break;
  }
  return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}
