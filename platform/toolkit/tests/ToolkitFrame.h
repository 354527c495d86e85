#pragma once
// A toolkit MDI frame shown on the offscreen platform as the thread's main
// window, with a command handler whose calls the tests read back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/String.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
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

class ToolkitFrameTest : public ::testing::Test {
 protected:
  explicit ToolkitFrameTest(bool withMenuBar = false) {
    TestApplication();
    m_pFrame = new CommandFrame(withMenuBar);
  }
  // Creates the frame from resource 128 (its menu) and shows it.
  void Open() {
    ASSERT_TRUE(m_pFrame->LoadFrame(128));
    m_hFrame = m_pFrame->GetSafeHwnd();
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->MoveWindow(0, 0, 800, 600);
    m_pFrame->ShowWindow(SW_SHOW);
    m_app.m_pMainWnd = m_pFrame;
    QCoreApplication::processEvents();
  }
  ~ToolkitFrameTest() override {
    m_app.m_pMainWnd = nullptr;
    // A frame never opened has no window to delete it.
    if (!m_hFrame) delete m_pFrame;
    CloseTestWindow(m_hFrame);
  }

  ScriptedInteraction m_interaction;
  CWinApp m_app{"ToolkitFrameTests"};
  CommandFrame* m_pFrame = nullptr;
  HWND m_hFrame = nullptr;
};

}  // namespace corvant::testing
