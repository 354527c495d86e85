#pragma once
// A toolkit MDI frame shown on the offscreen platform as the application's
// main window, with a command handler whose calls the tests read back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/String.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/FrameTest.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECMDIFrameWnd.h"
#include "platform/toolkit/SECMDIMenuBar.h"
#include "platform/toolkit/SECToolBarManager.h"

namespace corvant::testing {

// The command every test frame handles (the others have no handler).
constexpr UINT kHandledCommand = 57601;

class CommandFrame : public SECMDIFrameWnd {
 public:
  // With a menu bar, the frame shows its menu there.
  explicit CommandFrame(bool withMenuBar) {
    if (withMenuBar) m_pMenuBar = new SECMDIMenuBar;
    m_pControlBarManager = new SECToolBarManager(this, nullptr);
  }
  ~CommandFrame() override {
    delete m_pMenuBar;
    delete m_pControlBarManager;
  }
  void SetMenuBar(SECMDIMenuBar* bar) {
    delete m_pMenuBar;
    m_pMenuBar = bar;
  }

  std::vector<UINT> commands;
  bool handledEnabled = true;
  // The text the handled command's update handler gives its item; none when empty.
  CString handledText;

 protected:
  void OnHandled() { commands.push_back(kHandledCommand); }
  void OnUpdateHandled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(handledEnabled);
    if (!handledText.IsEmpty()) pCmdUI->SetText(handledText);
  }

  DECLARE_MESSAGE_MAP()
};

class ToolkitFrameTest : public FrameTest<CommandFrame, 128> {
 protected:
  explicit ToolkitFrameTest(bool withMenuBar = false) : m_bWithMenuBar(withMenuBar) {}
  // Makes the frame from resource 128 (its menu) and shows it as the
  // application's main window.
  void Open() {
    MakeFrame(m_bWithMenuBar);
    ASSERT_NE(m_hFrame, nullptr);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->MoveWindow(0, 0, 800, 600);
    m_pFrame->ShowWindow(SW_SHOW);
    m_app.m_pMainWnd = m_pFrame;
    QCoreApplication::processEvents();
  }
  ~ToolkitFrameTest() override {
    m_app.m_pMainWnd = nullptr;
    CloseFrame();
  }

  ScriptedInteraction m_interaction;
  CWinApp m_app{"ToolkitFrameTests"};

 private:
  bool m_bWithMenuBar;
};

}  // namespace corvant::testing
