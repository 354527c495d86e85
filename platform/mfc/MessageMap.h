#pragma once
// Message maps: a class lists the messages and commands it handles between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; each entry names a member function,
// and a small typed thunk unpacks the message's parameters into that
// function's arguments, so a handler with the wrong signature does not
// compile. A lookup walks the class's own map first, then its base class's
// map and so on up to CCmdTarget.
//
//   class CMyView : public CView {
//     ...
//     afx_msg void OnSize(UINT type, int cx, int cy);
//     afx_msg void OnClear();
//     DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//     ON_WM_SIZE()
//     ON_COMMAND(ID_CLEAR, OnClear)
//   END_MESSAGE_MAP()
//
// Handle parameters that stand for framework objects are passed as the
// object pointers themselves: WM_ERASEBKGND's wParam is the CDC*, the
// WM_INITMENU and WM_INITMENUPOPUP wParam is the CMenu*.

#include <type_traits>

#include "platform/mfc/Geometry.h"
#include "platform/win32/Message.h"
#include "platform/win32/Window.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

#define afx_msg

// Command codes passed to CCmdTarget::OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)
// Added to WM_COMMAND and WM_NOTIFY for notifications a parent reflects back
// to the control that sent them.
#define WM_REFLECT_BASE 0xBC00u

namespace corvant::mfc {

// One call through a map entry. For commands, id and code are the command id
// and code; extra is the CCmdUI* of an update, the AFX_NOTIFY* of a
// notification. A thunk stores a window message's answer in result.
struct MessageCall {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT id = 0;
  int code = 0;
  void* extra = nullptr;
  LRESULT result = 0;
};

// Calls the entry's handler on target; returns whether the handler took the
// message (always TRUE except for the _EX command and notify forms).
using MessageThunk = BOOL (*)(CCmdTarget* target, MessageCall& call);

}  // namespace corvant::mfc

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;                    // window message, WM_COMMAND, WM_NOTIFY (+ WM_REFLECT_BASE)
  UINT nCode;                       // control or notification code, CN_COMMAND, CN_UPDATE_COMMAND_UI
  UINT nID;                         // first command or control id
  UINT nLastID;                     // last command or control id
  const UINT* pnRegisteredMessage;  // the variable holding a registered message's number, else null
  corvant::mfc::MessageThunk pfn;   // null ends the map
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The notification data handed to ON_NOTIFY handlers through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const AFX_MSGMAP* GetThisMessageMap();        \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY corvantMessageEntries[] = {

// The map of a class template, for one template parameter:
//   BEGIN_TEMPLATE_MESSAGE_MAP(CHost, TBase, TBase) ... END_MESSAGE_MAP()
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, typeName, baseClass)                               \
  template <class typeName>                                                                     \
  const AFX_MSGMAP* theClass<typeName>::GetMessageMap() const {                                 \
    return GetThisMessageMap();                                                                 \
  }                                                                                             \
  template <class typeName>                                                                     \
  const AFX_MSGMAP* theClass<typeName>::GetThisMessageMap() {                                   \
    using ThisClass [[maybe_unused]] = theClass<typeName>;                                      \
    using TheBaseClass = baseClass;                                                             \
    static const AFX_MSGMAP_ENTRY corvantMessageEntries[] = {

#define END_MESSAGE_MAP()                                                                      \
  { 0, 0, 0, 0, nullptr, nullptr }                                                             \
  }                                                                                            \
  ;                                                                                            \
  static const AFX_MSGMAP corvantMessageMap = {&TheBaseClass::GetThisMessageMap, corvantMessageEntries}; \
  return &corvantMessageMap;                                                                   \
  }

namespace corvant::mfc::msgmap {

template <class T>
struct MemberFunction;
template <class C, class R, class... Args>
struct MemberFunction<R (C::*)(Args...)> {
  using Class = C;
};

template <auto Handler>
using HandlerClass = typename MemberFunction<decltype(Handler)>::Class;

// The handler's object: the target seen as the class that declared the handler.
template <auto Handler>
HandlerClass<Handler>* Self(CCmdTarget* target) {
  return static_cast<HandlerClass<Handler>*>(target);
}

// Whether Handler is a member of its class with the function type F.
template <auto Handler, class F>
inline constexpr bool kHasSignature = std::is_same_v<decltype(Handler), F HandlerClass<Handler>::*>;

// Mouse and menu messages pack two signed 16-bit coordinates into lParam.
inline CPoint PointFromLParam(LPARAM lParam) {
  return CPoint(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
}

// ON_COMMAND, ON_CONTROL and the control shorthands: void OnX().
template <auto Handler>
BOOL Command(CCmdTarget* target, MessageCall&) {
  static_assert(kHasSignature<Handler, void()>, "a command handler is void OnX()");
  (Self<Handler>(target)->*Handler)();
  return TRUE;
}

// ON_COMMAND_EX: BOOL OnX(UINT id), FALSE to let the command route on.
template <auto Handler>
BOOL CommandEx(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, BOOL(UINT)>, "an ON_COMMAND_EX handler is BOOL OnX(UINT id)");
  return (Self<Handler>(target)->*Handler)(call.id);
}

// ON_COMMAND_RANGE and ON_CONTROL_RANGE: void OnX(UINT id).
template <auto Handler>
BOOL CommandRange(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, void(UINT)>, "a range handler is void OnX(UINT id)");
  (Self<Handler>(target)->*Handler)(call.id);
  return TRUE;
}

// ON_UPDATE_COMMAND_UI and its range form: void OnUpdateX(CCmdUI*).
template <auto Handler>
BOOL UpdateCommandUI(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, void(CCmdUI*)>, "an update handler is void OnUpdateX(CCmdUI*)");
  (Self<Handler>(target)->*Handler)(static_cast<CCmdUI*>(call.extra));
  return TRUE;
}

// ON_NOTIFY and ON_NOTIFY_REFLECT: void OnX(NMHDR*, LRESULT*).
template <auto Handler>
BOOL Notify(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, void(NMHDR*, LRESULT*)>, "a notify handler is void OnX(NMHDR*, LRESULT*)");
  auto* notify = static_cast<AFX_NOTIFY*>(call.extra);
  (Self<Handler>(target)->*Handler)(notify->pNMHDR, notify->pResult);
  return TRUE;
}

// ON_NOTIFY_EX and ON_NOTIFY_REFLECT_EX: BOOL OnX(UINT id, NMHDR*, LRESULT*).
template <auto Handler>
BOOL NotifyEx(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, BOOL(UINT, NMHDR*, LRESULT*)>,
                "an ON_NOTIFY_EX handler is BOOL OnX(UINT id, NMHDR*, LRESULT*)");
  auto* notify = static_cast<AFX_NOTIFY*>(call.extra);
  return (Self<Handler>(target)->*Handler)(call.id, notify->pNMHDR, notify->pResult);
}

// ON_NOTIFY_RANGE: void OnX(UINT id, NMHDR*, LRESULT*).
template <auto Handler>
BOOL NotifyRange(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, void(UINT, NMHDR*, LRESULT*)>,
                "an ON_NOTIFY_RANGE handler is void OnX(UINT id, NMHDR*, LRESULT*)");
  auto* notify = static_cast<AFX_NOTIFY*>(call.extra);
  (Self<Handler>(target)->*Handler)(call.id, notify->pNMHDR, notify->pResult);
  return TRUE;
}

// ON_CONTROL_REFLECT_EX: BOOL OnX(), FALSE to let the parent handle it too.
template <auto Handler>
BOOL ReflectEx(CCmdTarget* target, MessageCall&) {
  static_assert(kHasSignature<Handler, BOOL()>, "an ON_CONTROL_REFLECT_EX handler is BOOL OnX()");
  return (Self<Handler>(target)->*Handler)();
}

// ON_MESSAGE and ON_REGISTERED_MESSAGE: LRESULT OnX(WPARAM, LPARAM).
template <auto Handler>
BOOL Message(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, LRESULT(WPARAM, LPARAM)>, "a message handler is LRESULT OnX(WPARAM, LPARAM)");
  call.result = (Self<Handler>(target)->*Handler)(call.wParam, call.lParam);
  return TRUE;
}

// ON_THREAD_MESSAGE and ON_REGISTERED_THREAD_MESSAGE: void OnX(WPARAM, LPARAM).
template <auto Handler>
BOOL ThreadMessage(CCmdTarget* target, MessageCall& call) {
  static_assert(kHasSignature<Handler, void(WPARAM, LPARAM)>, "a thread message handler is void OnX(WPARAM, LPARAM)");
  (Self<Handler>(target)->*Handler)(call.wParam, call.lParam);
  return TRUE;
}

}  // namespace corvant::mfc::msgmap

#define CORVANT_MSGMAP_ENTRY(message, code, first, last, thunk) \
  {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), nullptr, thunk},

#define ON_COMMAND(id, memberFxn) \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, &corvant::mfc::msgmap::Command<&ThisClass::memberFxn>)
#define ON_COMMAND_EX(id, memberFxn) \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, &corvant::mfc::msgmap::CommandEx<&ThisClass::memberFxn>)
#define ON_COMMAND_RANGE(firstId, lastId, memberFxn)  \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, firstId, lastId, \
                       &corvant::mfc::msgmap::CommandRange<&ThisClass::memberFxn>)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                    \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, \
                       &corvant::mfc::msgmap::UpdateCommandUI<&ThisClass::memberFxn>)
#define ON_UPDATE_COMMAND_UI_RANGE(firstId, lastId, memberFxn)           \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, firstId, lastId, \
                       &corvant::mfc::msgmap::UpdateCommandUI<&ThisClass::memberFxn>)

// Control notifications sent with WM_COMMAND.
#define ON_CONTROL(code, id, memberFxn) \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND, static_cast<WORD>(code), id, id, &corvant::mfc::msgmap::Command<&ThisClass::memberFxn>)
#define ON_CONTROL_RANGE(code, firstId, lastId, memberFxn)                        \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND, static_cast<WORD>(code), firstId, lastId, \
                       &corvant::mfc::msgmap::CommandRange<&ThisClass::memberFxn>)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)

// Notifications sent with WM_NOTIFY.
#define ON_NOTIFY(code, id, memberFxn) \
  CORVANT_MSGMAP_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id, &corvant::mfc::msgmap::Notify<&ThisClass::memberFxn>)
#define ON_NOTIFY_EX(code, id, memberFxn) \
  CORVANT_MSGMAP_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id, &corvant::mfc::msgmap::NotifyEx<&ThisClass::memberFxn>)
#define ON_NOTIFY_RANGE(code, firstId, lastId, memberFxn)                        \
  CORVANT_MSGMAP_ENTRY(WM_NOTIFY, static_cast<WORD>(code), firstId, lastId, \
                       &corvant::mfc::msgmap::NotifyRange<&ThisClass::memberFxn>)

// Notifications a control handles itself when its parent reflects them.
#define ON_CONTROL_REFLECT(code, memberFxn)                                          \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND + WM_REFLECT_BASE, static_cast<WORD>(code), 0, 0, \
                       &corvant::mfc::msgmap::Command<&ThisClass::memberFxn>)
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                       \
  CORVANT_MSGMAP_ENTRY(WM_COMMAND + WM_REFLECT_BASE, static_cast<WORD>(code), 0, 0, \
                       &corvant::mfc::msgmap::ReflectEx<&ThisClass::memberFxn>)
#define ON_NOTIFY_REFLECT(code, memberFxn)                                          \
  CORVANT_MSGMAP_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, static_cast<WORD>(code), 0, 0, \
                       &corvant::mfc::msgmap::Notify<&ThisClass::memberFxn>)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                       \
  CORVANT_MSGMAP_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, static_cast<WORD>(code), 0, 0, \
                       &corvant::mfc::msgmap::NotifyEx<&ThisClass::memberFxn>)

// Any window message by number, or by the variable a registered message's
// number was stored in (read when a message arrives, so the variable may be
// filled after the map was built).
#define ON_MESSAGE(message, memberFxn) \
  CORVANT_MSGMAP_ENTRY(message, 0, 0, 0, &corvant::mfc::msgmap::Message<&ThisClass::memberFxn>)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {0, 0, 0, 0, &(nMessageVariable), &corvant::mfc::msgmap::Message<&ThisClass::memberFxn>},

// Thread messages, in the message map of a CWinThread.
#define ON_THREAD_MESSAGE(message, memberFxn) \
  CORVANT_MSGMAP_ENTRY(message, 0, 0, 0, &corvant::mfc::msgmap::ThreadMessage<&ThisClass::memberFxn>)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
  {0, 0, 0, 0, &(nMessageVariable), &corvant::mfc::msgmap::ThreadMessage<&ThisClass::memberFxn>},

#include "platform/mfc/WindowMessageMap.h"
