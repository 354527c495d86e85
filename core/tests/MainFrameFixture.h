#pragma once
// The framework's main frame as the application's frame builds it: toolbars
// (one of them with the engine selector), the docked output pane and the
// help topics, opened on the offscreen platform as the thread's main window
// of an application whose workspace file lies in a private folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWinApp.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::core::testing {

// The test frame's toolbars and its combo button's command.
constexpr UINT kFileBar = 0xE800;
constexpr UINT kZoomBar = 59398;
constexpr UINT kEngineSelector = 32802;

class TestApp : public CZWWinApp {
 public:
  void SetWorkspaceFile(const std::string& file) { m_strWorkspaceFile = file.c_str(); }
};

class TestMainFrame : public CZWMainFrame {
 public:
  TestMainFrame();
  ~TestMainFrame() override;

  int LastHelpTopic() const { return m_nLastHelpTopic; }
  int LastHelpContext() const { return m_nLastHelpContext; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};

class MainFrameTest : public ::testing::Test {
 protected:
  MainFrameTest();
  // With an application of the test's own kind.
  explicit MainFrameTest(std::unique_ptr<TestApp> app);
  ~MainFrameTest() override;

  // A new frame, shown as the main window.
  void OpenFrame();
  // WM_CLOSE to the frame, as the user closes the window.
  void CloseFrame();
  std::string WorkspaceFile() const { return (m_dir / "corvant.wsp").string(); }

  corvant::testing::ScriptedInteraction m_interaction;
  corvant::testing::TempDir m_dir;
  std::unique_ptr<TestApp> m_pApp;
  TestApp& m_app;
  TestMainFrame* m_pFrame = nullptr;
  HWND m_hFrame = nullptr;
};

}  // namespace corvant::core::testing
