/*
 * Creates the single shell pane and finds it again by remembering its window handle. getTclWindow
 * checks that the handle still names a window that maps to a shell window object, so a destroyed
 * pane reads as null.
 */
#include "platform/tclhost/ZkTclShellInterface.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/tclhost/ZkTclShellWindow.h"

namespace {

// Which windows are shell windows: the one made here, while it lives.
HWND g_shell = nullptr;

}  // namespace

CZkTclShellWindow* CZkTclShellInterface::createTCLShellWindow(CFrameWnd* pFrame, const char* lpszPrompt) {
  if (!pFrame || getTclWindow()) return nullptr;
  auto* shell = new CZkTclShellWindow(lpszPrompt);
  if (!shell->Create(pFrame, SECControlBar::GetUniqueBarID(pFrame, 100))) {
    delete shell;
    return nullptr;
  }
  shell->m_bAutoDelete = TRUE;
  g_shell = shell->GetSafeHwnd();
  return shell;
}

CZkTclShellWindow* CZkTclShellInterface::getTclWindow() {
  return IsWindow(g_shell) ? DYNAMIC_DOWNCAST(CZkTclShellWindow, CWnd::FromHandlePermanent(g_shell)) : nullptr;
}
