#pragma once
// A test around a frame window of the test's own: the frame (an MDI frame
// unless the test names another class) is made from its resource (1 unless
// the test names another), its menu and title, once the test application
// runs. It deletes itself with its window.
// A test whose other members the frame's end concerns (the application that
// names it its main window, bars docked in it, a workspace manager on it)
// lets go of them and closes the frame in its own destructor.

#include <gtest/gtest.h>

#include <utility>

#include "platform/mfc/MDIFrameWnd.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::testing {

template <class Frame = CMDIFrameWnd, UINT nIDResource = 1>
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() { TestApplication(); }
  ~FrameTest() override { CloseFrame(); }

  // Makes the frame; the test fails when its window cannot be made.
  template <class... Args>
  void MakeFrame(Args&&... args) {
    m_pFrame = new Frame(std::forward<Args>(args)...);
    EXPECT_TRUE(m_pFrame->LoadFrame(nIDResource));
    m_hFrame = m_pFrame->GetSafeHwnd();
  }
  // Destroys the frame's window and runs what its end left pending.
  void CloseFrame() {
    CloseTestWindow(m_hFrame);
    m_hFrame = nullptr;
  }

  Frame* m_pFrame = nullptr;
  HWND m_hFrame = nullptr;
};

}  // namespace corvant::testing
