#pragma once
// A test around an application's main window: an MDI frame made from
// resource 1 and shown as the application's main window, with a workspace
// manager on it, the workspace files in a folder of the test's own and the
// interaction scripted. At the end the application closes its documents and
// lets go of the frame, and so does the manager, before the frame closes.

#include <utility>

#include "platform/mfc/MDIFrameWnd.h"
#include "platform/testing/FrameTest.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {

template <class App, class Manager, class Frame = CMDIFrameWnd>
class WorkspaceFrameTest : public FrameTest<Frame> {
 protected:
  template <class... AppArgs>
  explicit WorkspaceFrameTest(AppArgs&&... appArgs) : m_app(std::forward<AppArgs>(appArgs)...) {
    this->MakeFrame();
    this->m_pFrame->ShowWindow(SW_SHOW);
    m_app.m_pMainWnd = this->m_pFrame;
    m_manager.SetFrame(this->m_pFrame);
  }
  ~WorkspaceFrameTest() override {
    m_app.CloseAllDocuments(TRUE);
    m_app.m_pMainWnd = nullptr;
    m_manager.SetFrame(nullptr);
    this->CloseFrame();
  }

  ScriptedInteraction m_interaction;
  TempDir m_dir;
  App m_app;
  Manager m_manager;
};

}  // namespace corvant::testing
