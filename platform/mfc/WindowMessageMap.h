/*
 * Turns each ON_WM_* entry into a message-map record whose function is a thunk instantiated for
 * the class's own handler. When OnWndMsg finds the entry for a message, the thunk casts the target
 * to the handler's class and unpacks wParam and lParam into the handler's arguments. It also
 * stores the handler's return value, if there is one, in call.result. The handler's signature is
 * checked at compile time. Window arguments go through AfxWndFromHandle, so a handle with no
 * permanent object arrives as null.
 */
#pragma once
// The ON_WM_* entries of message maps: each names the handler the framework
// gives that message (ON_WM_SIZE calls OnSize) and unpacks the message's
// parameters into the handler's arguments. Included by MessageMap.h.

#include "platform/mfc/MessageMap.h"

// Only pointers to these types pass through the thunks, so declarations are enough here.
class CDC;
class CMenu;
class CScrollBar;

// The permanent window object of a handle, or null (defined with CWnd).
CWnd* AfxWndFromHandle(HWND hwnd);

namespace corvant::mfc::msgmap {

// Split a packed parameter into its 16-bit halves. The L variants convert the signed LPARAM to
// std::uintptr_t before taking its words.
inline UINT Low(WPARAM value) { return LOWORD(value); }
inline UINT High(WPARAM value) { return HIWORD(value); }
inline UINT LowL(LPARAM value) { return LOWORD(static_cast<std::uintptr_t>(value)); }
inline UINT HighL(LPARAM value) { return HIWORD(static_cast<std::uintptr_t>(value)); }
// A null handle, or one whose procedure is not a CWnd, gives null.
inline CWnd* WndFromW(WPARAM value) { return AfxWndFromHandle(reinterpret_cast<HWND>(value)); }
inline CWnd* WndFromL(LPARAM value) { return AfxWndFromHandle(reinterpret_cast<HWND>(value)); }

// Defines one function template per message shape, with Handler as the member function pointer.
// The static_assert stops compilation with the given text when the class's handler has another
// signature. Self<Handler> gives the target as the handler's class. The body always returns TRUE,
// which makes OnWndMsg treat the message as handled and take call.result as its result.
#define CORVANT_WM_THUNK(name, signature, text, ...)                 \
  template <auto Handler>                                            \
  BOOL name(CCmdTarget* target, [[maybe_unused]] MessageCall& call) { \
    static_assert(kHasSignature<Handler, signature>, text);          \
    [[maybe_unused]] auto* self = Self<Handler>(target);             \
    __VA_ARGS__;                                                     \
    return TRUE;                                                     \
  }

// Thunks that return a value copy it into call.result; the others leave call.result as MessageCall
// holds it. Coordinates from lParam are cast to SHORT so that each word sign-extends: a low word
// of 0xFFFF gives x = -1, a point left of the client area. WmKey passes lParam's low word as the
// repeat count and its high word as the flags.
CORVANT_WM_THUNK(WmCreate, int(LPCREATESTRUCT), "int OnCreate(LPCREATESTRUCT)",
                 call.result = (self->*Handler)(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
CORVANT_WM_THUNK(WmVoid, void(), "void OnX()", (self->*Handler)())
CORVANT_WM_THUNK(WmSize, void(UINT, int, int), "void OnSize(UINT type, int cx, int cy)",
                 (self->*Handler)(static_cast<UINT>(call.wParam), static_cast<SHORT>(LowL(call.lParam)),
                                  static_cast<SHORT>(HighL(call.lParam))))
CORVANT_WM_THUNK(WmMove, void(int, int), "void OnMove(int x, int y)",
                 (self->*Handler)(static_cast<SHORT>(LowL(call.lParam)), static_cast<SHORT>(HighL(call.lParam))))
CORVANT_WM_THUNK(WmTimer, void(UINT_PTR), "void OnTimer(UINT_PTR id)", (self->*Handler)(call.wParam))
CORVANT_WM_THUNK(WmFocus, void(CWnd*), "void OnSetFocus(CWnd*) / OnKillFocus(CWnd*)",
                 (self->*Handler)(WndFromW(call.wParam)))
CORVANT_WM_THUNK(WmMouse, void(UINT, CPoint), "void OnXButtonY(UINT flags, CPoint point)",
                 (self->*Handler)(static_cast<UINT>(call.wParam), PointFromLParam(call.lParam)))
CORVANT_WM_THUNK(WmMouseWheel, BOOL(UINT, short, CPoint), "BOOL OnMouseWheel(UINT flags, short delta, CPoint point)",
                 call.result = (self->*Handler)(Low(call.wParam), static_cast<short>(High(call.wParam)),
                                                PointFromLParam(call.lParam)))
CORVANT_WM_THUNK(WmKey, void(UINT, UINT, UINT), "void OnKeyX(UINT key, UINT repeat, UINT flags)",
                 (self->*Handler)(static_cast<UINT>(call.wParam), LowL(call.lParam), HighL(call.lParam)))
CORVANT_WM_THUNK(WmContextMenu, void(CWnd*, CPoint), "void OnContextMenu(CWnd*, CPoint screenPoint)",
                 (self->*Handler)(WndFromW(call.wParam), PointFromLParam(call.lParam)))
CORVANT_WM_THUNK(WmEraseBkgnd, BOOL(CDC*), "BOOL OnEraseBkgnd(CDC*)",
                 call.result = (self->*Handler)(reinterpret_cast<CDC*>(call.wParam)))
CORVANT_WM_THUNK(WmShowWindow, void(BOOL, UINT), "void OnShowWindow(BOOL show, UINT status)",
                 (self->*Handler)(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)))
CORVANT_WM_THUNK(WmHelpInfo, BOOL(HELPINFO*), "BOOL OnHelpInfo(HELPINFO*)",
                 call.result = (self->*Handler)(reinterpret_cast<HELPINFO*>(call.lParam)))
CORVANT_WM_THUNK(WmSetCursor, BOOL(CWnd*, UINT, UINT), "BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message)",
                 call.result = (self->*Handler)(WndFromW(call.wParam), LowL(call.lParam), HighL(call.lParam)))
CORVANT_WM_THUNK(WmGetMinMaxInfo, void(MINMAXINFO*), "void OnGetMinMaxInfo(MINMAXINFO*)",
                 (self->*Handler)(reinterpret_cast<MINMAXINFO*>(call.lParam)))
CORVANT_WM_THUNK(WmActivate, void(UINT, CWnd*, BOOL), "void OnActivate(UINT state, CWnd* other, BOOL minimized)",
                 (self->*Handler)(Low(call.wParam), WndFromL(call.lParam), static_cast<BOOL>(High(call.wParam))))
// The child being activated gets lParam == its own window.
CORVANT_WM_THUNK(WmMdiActivate, void(BOOL, CWnd*, CWnd*),
                 "void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)",
                 (self->*Handler)(reinterpret_cast<HWND>(call.lParam) == self->m_hWnd, WndFromL(call.lParam),
                                  WndFromW(call.wParam)))
CORVANT_WM_THUNK(WmEnable, void(BOOL), "void OnEnable(BOOL enable)",
                 (self->*Handler)(static_cast<BOOL>(call.wParam)))
CORVANT_WM_THUNK(WmInitMenu, void(CMenu*), "void OnInitMenu(CMenu*)",
                 (self->*Handler)(reinterpret_cast<CMenu*>(call.wParam)))
CORVANT_WM_THUNK(WmInitMenuPopup, void(CMenu*, UINT, BOOL), "void OnInitMenuPopup(CMenu*, UINT index, BOOL system)",
                 (self->*Handler)(reinterpret_cast<CMenu*>(call.wParam), LowL(call.lParam),
                                  static_cast<BOOL>(HighL(call.lParam))))
CORVANT_WM_THUNK(WmMenuSelect, void(UINT, UINT, HMENU), "void OnMenuSelect(UINT item, UINT flags, HMENU menu)",
                 (self->*Handler)(Low(call.wParam), High(call.wParam), reinterpret_cast<HMENU>(call.lParam)))
CORVANT_WM_THUNK(WmGetDlgCode, UINT(), "UINT OnGetDlgCode()", call.result = (self->*Handler)())
CORVANT_WM_THUNK(WmNcMouse, void(UINT, CPoint), "void OnNcMouseMove(UINT hitTest, CPoint screenPoint)",
                 (self->*Handler)(static_cast<UINT>(call.wParam), PointFromLParam(call.lParam)))
// A scroll bar control is a window object; window scroll bars come as null.
CORVANT_WM_THUNK(WmScroll, void(UINT, UINT, CScrollBar*), "void OnXScroll(UINT code, UINT pos, CScrollBar*)",
                 (self->*Handler)(Low(call.wParam), High(call.wParam),
                                  reinterpret_cast<CScrollBar*>(WndFromL(call.lParam))))
CORVANT_WM_THUNK(WmMouseActivate, int(CWnd*, UINT, UINT), "int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message)",
                 call.result = (self->*Handler)(WndFromW(call.wParam), LowL(call.lParam), HighL(call.lParam)))
CORVANT_WM_THUNK(WmCaptureChanged, void(CWnd*), "void OnCaptureChanged(CWnd*)",
                 (self->*Handler)(WndFromL(call.lParam)))

#undef CORVANT_WM_THUNK

}  // namespace corvant::mfc::msgmap

// Builds the entry with zero in the other match fields, which is what OnWndMsg passes to
// FindMessageEntry. The thunk is instantiated with ThisClass's member, so ThisClass must be the
// class whose map holds the entry.
#define CORVANT_ON_WM(message, thunk, memberFxn) \
  CORVANT_MSGMAP_ENTRY(message, 0, 0, 0, &corvant::mfc::msgmap::thunk<&ThisClass::memberFxn>)

// The handler's int becomes the message's result; -1 makes CreateEx destroy the window and return
// FALSE.
#define ON_WM_CREATE() CORVANT_ON_WM(WM_CREATE, WmCreate, OnCreate)
// Destroy, close, paint and cancel-mode handlers take no arguments, so these entries share the
// WmVoid thunk.
#define ON_WM_DESTROY() CORVANT_ON_WM(WM_DESTROY, WmVoid, OnDestroy)
#define ON_WM_NCDESTROY() CORVANT_ON_WM(WM_NCDESTROY, WmVoid, OnNcDestroy)
#define ON_WM_CLOSE() CORVANT_ON_WM(WM_CLOSE, WmVoid, OnClose)
#define ON_WM_PAINT() CORVANT_ON_WM(WM_PAINT, WmVoid, OnPaint)
#define ON_WM_CANCELMODE() CORVANT_ON_WM(WM_CANCELMODE, WmVoid, OnCancelMode)
// The size type comes from wParam, and the new width and height from lParam's low and high words.
#define ON_WM_SIZE() CORVANT_ON_WM(WM_SIZE, WmSize, OnSize)
#define ON_WM_MOVE() CORVANT_ON_WM(WM_MOVE, WmMove, OnMove)
#define ON_WM_TIMER() CORVANT_ON_WM(WM_TIMER, WmTimer, OnTimer)
#define ON_WM_SETFOCUS() CORVANT_ON_WM(WM_SETFOCUS, WmFocus, OnSetFocus)
#define ON_WM_KILLFOCUS() CORVANT_ON_WM(WM_KILLFOCUS, WmFocus, OnKillFocus)
// Every button message here uses WmMouse: the key flags come from wParam and the client point from
// lParam.
#define ON_WM_MOUSEMOVE() CORVANT_ON_WM(WM_MOUSEMOVE, WmMouse, OnMouseMove)
#define ON_WM_LBUTTONDOWN() CORVANT_ON_WM(WM_LBUTTONDOWN, WmMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() CORVANT_ON_WM(WM_LBUTTONUP, WmMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() CORVANT_ON_WM(WM_LBUTTONDBLCLK, WmMouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() CORVANT_ON_WM(WM_RBUTTONDOWN, WmMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() CORVANT_ON_WM(WM_RBUTTONUP, WmMouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() CORVANT_ON_WM(WM_RBUTTONDBLCLK, WmMouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() CORVANT_ON_WM(WM_MBUTTONDOWN, WmMouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() CORVANT_ON_WM(WM_MBUTTONUP, WmMouse, OnMButtonUp)
// The delta is wParam's high word read as a short, so a word of 65416 arrives as -120.
#define ON_WM_MOUSEWHEEL() CORVANT_ON_WM(WM_MOUSEWHEEL, WmMouseWheel, OnMouseWheel)
#define ON_WM_KEYDOWN() CORVANT_ON_WM(WM_KEYDOWN, WmKey, OnKeyDown)
#define ON_WM_KEYUP() CORVANT_ON_WM(WM_KEYUP, WmKey, OnKeyUp)
#define ON_WM_CHAR() CORVANT_ON_WM(WM_CHAR, WmKey, OnChar)
#define ON_WM_SYSKEYDOWN() CORVANT_ON_WM(WM_SYSKEYDOWN, WmKey, OnSysKeyDown)
#define ON_WM_SYSKEYUP() CORVANT_ON_WM(WM_SYSKEYUP, WmKey, OnSysKeyUp)
#define ON_WM_CONTEXTMENU() CORVANT_ON_WM(WM_CONTEXTMENU, WmContextMenu, OnContextMenu)
// The handler's BOOL becomes the result; CPaintDC sets fErase when that result is zero.
#define ON_WM_ERASEBKGND() CORVANT_ON_WM(WM_ERASEBKGND, WmEraseBkgnd, OnEraseBkgnd)
#define ON_WM_SHOWWINDOW() CORVANT_ON_WM(WM_SHOWWINDOW, WmShowWindow, OnShowWindow)
// The entry matches WM_HELP, with its HELPINFO pointer taken from lParam.
#define ON_WM_HELPINFO() CORVANT_ON_WM(WM_HELP, WmHelpInfo, OnHelpInfo)
#define ON_WM_SETCURSOR() CORVANT_ON_WM(WM_SETCURSOR, WmSetCursor, OnSetCursor)
#define ON_WM_GETMINMAXINFO() CORVANT_ON_WM(WM_GETMINMAXINFO, WmGetMinMaxInfo, OnGetMinMaxInfo)
// The state comes from wParam's low word, the minimized flag from its high word, and the other
// window from lParam.
#define ON_WM_ACTIVATE() CORVANT_ON_WM(WM_ACTIVATE, WmActivate, OnActivate)
#define ON_WM_MDIACTIVATE() CORVANT_ON_WM(WM_MDIACTIVATE, WmMdiActivate, OnMDIActivate)
#define ON_WM_ENABLE() CORVANT_ON_WM(WM_ENABLE, WmEnable, OnEnable)
#define ON_WM_INITMENU() CORVANT_ON_WM(WM_INITMENU, WmInitMenu, OnInitMenu)
#define ON_WM_INITMENUPOPUP() CORVANT_ON_WM(WM_INITMENUPOPUP, WmInitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUSELECT() CORVANT_ON_WM(WM_MENUSELECT, WmMenuSelect, OnMenuSelect)
#define ON_WM_GETDLGCODE() CORVANT_ON_WM(WM_GETDLGCODE, WmGetDlgCode, OnGetDlgCode)
#define ON_WM_NCMOUSEMOVE() CORVANT_ON_WM(WM_NCMOUSEMOVE, WmNcMouse, OnNcMouseMove)
// Both directions share WmScroll: the scroll code is wParam's low word and the position its high
// word.
#define ON_WM_HSCROLL() CORVANT_ON_WM(WM_HSCROLL, WmScroll, OnHScroll)
#define ON_WM_VSCROLL() CORVANT_ON_WM(WM_VSCROLL, WmScroll, OnVScroll)
// The handler's int becomes the result; CWnd::DefWindowProc answers MA_ACTIVATE when a parent's
// answer is zero.
#define ON_WM_MOUSEACTIVATE() CORVANT_ON_WM(WM_MOUSEACTIVATE, WmMouseActivate, OnMouseActivate)
#define ON_WM_CAPTURECHANGED() CORVANT_ON_WM(WM_CAPTURECHANGED, WmCaptureChanged, OnCaptureChanged)
