// The main window while a run's start writes the working copy: its Stop
// stays alive, on the toolbar and in the Analysis menu, and the rest of the
// window takes no input until the write has ended.

#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "app/frame/MainFrame.h"
#include "platform/mfc/CmdUI.h"

bool CMainFrame::HoldInputButStop(bool hold) {
  QMainWindow* window = GetMainWindow();
  if (!window) return false;
  if (hold == m_bHeldButStop) return true;
  m_bHeldButStop = hold;
  if (hold) {
    // The panes and the analysis windows take nothing; the bars keep their
    // buttons, whose commands are held here (OnCmdMsg), but not the boxes
    // that stand in them.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      auto* bar = qobject_cast<QToolBar*>(child);
      const QList<QWidget*> held =
          bar ? bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>{child};
      for (QWidget* widget : held) {
        if (qobject_cast<QToolButton*>(widget) || widget == window->menuWidget() || !widget->isEnabled()) continue;
        widget->setEnabled(false);
        m_heldWidgets.emplace_back(widget);
      }
    }
  } else {
    for (const QPointer<QWidget>& widget : m_heldWidgets) {
      if (widget) widget->setEnabled(true);
    }
    m_heldWidgets.clear();
  }
  // The buttons and menu items show at once what they take now.
  SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  return true;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_bHeldButStop && nID != ID_STOP) {
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
  }
  return CZWMainFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
