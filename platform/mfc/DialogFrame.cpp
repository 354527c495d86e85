/*
 * Builds the top-level widget of a dialog and handles the keys a dialog answers itself. Escape and
 * Enter become button presses through PressButton, and F1 becomes a Help command. Controls are
 * recognised by what they answer to WM_GETDLGCODE, so any control that reports DLGC_BUTTON counts
 * as a button.
 */
#include "platform/mfc/DialogFrame.h"

#include <QWidget>

#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/WindowBridge.h"
#include "platform/win32/CommCtrl.h"
#include "platform/win32/InputState.h"

namespace corvant::mfc {

namespace {

// Push buttons, default or not, answer with one of these two codes.
bool IsPushButton(HWND control) {
  return (::SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace

QWidget* CreateDialogWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  QWidget* widget = WindowBridge::CreatePlainWidget(parentWidget);
  // Only a top-level dialog gets a frame, and that frame has a title and a close button but no
  // minimize or maximize.
  if (!(static_cast<DWORD>(cs.style) & WS_CHILD)) {
    widget->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  }
  return widget;
}

void PressButton(CWnd& window, int id) {
  HWND button = ::GetDlgItem(window.m_hWnd, id);
  // When the id has no window, or its window is not a button, BN_CLICKED is sent with no control
  // handle, so the command handler runs anyway.
  if (button && (::SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
    ::SendMessage(button, BM_CLICK, 0, 0);
  } else {
    window.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
  }
}

BOOL TranslateDialogKey(CWnd& window, const MSG& msg, int defaultId) {
  // Only key-down messages aimed at the dialog or any of its descendants are taken; IsChild also
  // accepts grandchildren.
  if (msg.message != WM_KEYDOWN || (msg.hwnd != window.m_hWnd && !::IsChild(window.m_hWnd, msg.hwnd))) return FALSE;
  if (msg.wParam == VK_ESCAPE) {
    PressButton(window, IDCANCEL);
    return TRUE;
  }
  if (msg.wParam == VK_F1) {
    // The dialog's own Help command when it has one, else the
    // application's: the help of the window with the focus.
    if (!window.OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr)) {
      if (CWinApp* app = AfxGetApp()) app->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr);
    }
    return TRUE;
  }
  if (msg.wParam != VK_RETURN) return FALSE;
  // With the focus on a control, that control decides first; Enter on the dialog itself goes
  // straight to the default button.
  if (msg.hwnd != window.m_hWnd) {
    const LRESULT code = ::SendMessage(msg.hwnd, WM_GETDLGCODE, 0, 0);
    // A control that takes Enter itself (a multi-line edit with ES_WANTRETURN) keeps it.
    if (code & DLGC_WANTALLKEYS) return FALSE;
    if (IsPushButton(msg.hwnd)) {
      ::SendMessage(msg.hwnd, BM_CLICK, 0, 0);
      return TRUE;
    }
  }
  PressButton(window, defaultId);
  return TRUE;
}

}  // namespace corvant::mfc
