/*
 * Tests how CZWChildFrame saves and restores its window placement in the workspace profile.
 * OpenChild creates a frame the way a document template would, under the fixture's main frame, and
 * pumps events so it is fully shown. Stored reads the profile file directly, with the section name
 * prefixed by "ZWWorkspace.", and Store writes through the workspace manager. Each frame keeps its
 * position and size under its own section. The maximised flag is shared under the ZWChildFrame
 * section.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/frame/ZWChildFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "core/tests/MainFrameFixture.h"
#include "platform/win32/Profile.h"

namespace corvant::core::testing {
namespace {

constexpr const char* kSection = "TestFrame";

class ChildFrameTest : public MainFrameTest {
 protected:
  ChildFrameTest() { OpenFrame(); }

  // A child frame of the section (null: none), opened as the document
  // template opens one: visible, at the system's default place.
  CZWChildFrame* OpenChild(const char* section = kSection) {
    auto* child = new CZWChildFrame(section);
    if (!child->LoadFrame(128, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, m_pFrame)) return nullptr;
    QCoreApplication::processEvents();
    return child;
  }
  int Stored(const char* section, const char* key) {
    // -99 marks a missing key, which keeps it apart from the -1 that a restore writes back.
    return static_cast<int>(GetPrivateProfileInt((std::string("ZWWorkspace.") + section).c_str(), key, -99,
                                                 WorkspaceFile().c_str()));
  }
  void Store(const char* section, const char* key, int value) {
    m_pFrame->GetWorkspaceManager()->WriteProfileInt(section, key, value);
  }
  RECT NormalRect(CWnd& window) {
    WINDOWPLACEMENT placement;
    EXPECT_TRUE(window.GetWindowPlacement(&placement));
    return placement.rcNormalPosition;
  }
};

// Worked example: the first rect is stored as left 0 instead of -5, but its width stays 395 - (-5)
// = 400. Rects with zero or negative width or height are stored with 130 in their place.
TEST_F(ChildFrameTest, ClosingStoresTheNormalRectangleNeverNegativeAndTheMaximisedState) {
  const struct {
    RECT placed;
    bool maximized;
    int left, top, width, height;
  } cases[] = {
      {{-5, 10, 395, 310}, true, 0, 10, 400, 300},
      {{20, 30, 220, 30}, false, 20, 30, 200, 130},
      {{-50, -60, -80, -90}, false, 0, 0, 130, 130},
  };
  for (const auto& c : cases) {
    CZWChildFrame* child = OpenChild();
    ASSERT_NE(child, nullptr);
    child->ShowWindow(SW_SHOWNORMAL);
    WINDOWPLACEMENT placement;
    child->GetWindowPlacement(&placement);
    placement.rcNormalPosition = c.placed;
    placement.showCmd = c.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    child->SetWindowPlacement(&placement);
    ASSERT_TRUE(child->DestroyWindow());
    EXPECT_EQ(Stored(kSection, "FrmLeft"), c.left);
    EXPECT_EQ(Stored(kSection, "FrmTop"), c.top);
    EXPECT_EQ(Stored(kSection, "FrmWidth"), c.width);
    EXPECT_EQ(Stored(kSection, "FrmHeight"), c.height);
    EXPECT_EQ(Stored("ZWChildFrame", "ChildFrmMaximized"), c.maximized ? 1 : 0);
  }
}

// A stored placement is applied to the next frame of the section. After that, all four keys are
// set to -1 so the placement is not used again.
TEST_F(ChildFrameTest, AStoredPlacementIsRestoredOnceAndThenCleared) {
  Store("ZWChildFrame", "ChildFrmMaximized", 0);
  Store(kSection, "FrmLeft", 20);
  Store(kSection, "FrmTop", 30);
  Store(kSection, "FrmWidth", 300);
  Store(kSection, "FrmHeight", 200);
  CZWChildFrame* first = OpenChild();
  ASSERT_NE(first, nullptr);
  const RECT restored = NormalRect(*first);
  EXPECT_EQ(restored.left, 20);
  EXPECT_EQ(restored.top, 30);
  EXPECT_EQ(restored.right - restored.left, 300);
  EXPECT_EQ(restored.bottom - restored.top, 200);
  for (const char* key : {"FrmLeft", "FrmTop", "FrmWidth", "FrmHeight"}) EXPECT_EQ(Stored(kSection, key), -1) << key;

  // The next frame of the section finds -1 and opens where the system puts it.
  CZWChildFrame* second = OpenChild();
  ASSERT_NE(second, nullptr);
  const RECT placedByDefault = NormalRect(*second);
  EXPECT_EQ(placedByDefault.left, 0);
  EXPECT_EQ(placedByDefault.top, 0);
}

// With no stored flag, the child opens maximised. When the active child is maximised, the next one
// opens maximised even if the stored flag is 0.
TEST_F(ChildFrameTest, AChildOpensMaximisedAfterAMaximisedOneOrWhenTheFileDoesNotSay) {
  m_pFrame->SetWorkbookMode(FALSE);
  CZWChildFrame* first = OpenChild();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsZoomed()) << "no ChildFrmMaximized yet";

  Store("ZWChildFrame", "ChildFrmMaximized", 0);
  CZWChildFrame* second = OpenChild();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsZoomed()) << "the active child is maximised";

  m_pFrame->MDIRestore(second);
  first->DestroyWindow();
  second->DestroyWindow();
  // Closing the earlier frames writes their own state, so the flag is reset to 0 before the third
  // frame checks it.
  Store("ZWChildFrame", "ChildFrmMaximized", 0);
  CZWChildFrame* third = OpenChild();
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(third->IsZoomed());
}

// A profile's generic frame is an active child nobody sees, never maximised:
// the next child follows the stored state, not it.
TEST_F(ChildFrameTest, AHiddenActiveChildDoesNotMakeTheNextOneOpenRestored) {
  m_pFrame->SetWorkbookMode(FALSE);
  auto* hidden = new CZWChildFrame(kSection);
  // Without WS_VISIBLE the frame stays hidden even after it is made the active MDI child.
  ASSERT_TRUE(hidden->LoadFrame(128, WS_CHILD | WS_OVERLAPPEDWINDOW, m_pFrame));
  m_pFrame->MDIActivate(hidden);
  QCoreApplication::processEvents();
  ASSERT_EQ(m_pFrame->MDIGetActive(), hidden);
  ASSERT_FALSE(hidden->IsWindowVisible());
  ASSERT_FALSE(hidden->IsZoomed());

  Store("ZWChildFrame", "ChildFrmMaximized", 1);
  CZWChildFrame* shown = OpenChild();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsZoomed());
}

TEST_F(ChildFrameTest, WithoutASectionNothingIsRestoredOrStoredAndTheChildOpensMaximised) {
  m_pFrame->SetWorkbookMode(FALSE);
  Store("ZWChildFrame", "ChildFrmMaximized", 0);
  CZWChildFrame* child = OpenChild(nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->GetSection().IsEmpty());
  EXPECT_TRUE(child->IsZoomed());
  child->DestroyWindow();
  // Closing the maximised child leaves the stored 0 as it was, which shows a frame without a
  // section stores nothing.
  EXPECT_EQ(Stored("ZWChildFrame", "ChildFrmMaximized"), 0);
}

}  // namespace
}  // namespace corvant::core::testing
