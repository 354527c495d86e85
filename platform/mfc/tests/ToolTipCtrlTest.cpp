/*
 * Tests the tooltip control. Tools either carry fixed text or, with LPSTR_TEXTCALLBACK, ask their
 * owner window through a TTN_NEEDTEXTA notification when text is needed. CToolOwner answers those
 * requests and counts them, and the fixture makes a visible owner with the control on it for each
 * test. The checks cover lookups by point, hit tests, moving a tool's rectangle, deactivation and
 * the Qt tooltip shown for a resting mouse.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <string>

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/testing/GuiApplication.h"

namespace {

// Answers the text requests of its callback tools with "tool <id>".
class CToolOwner : public CWnd {
 public:
  int requests = 0;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* request = reinterpret_cast<NMTTDISPINFO*>(lParam);
    // Any other notification goes to the base handling untouched.
    if (request->hdr.code != TTN_NEEDTEXTA) return CWnd::OnNotify(wParam, lParam, pResult);
    ++requests;
    text_ = "tool " + std::to_string(request->hdr.idFrom);
    // lpszText points into the member text_, so the text outlives this call; the next request
    // overwrites it.
    request->lpszText = text_.data();
    return TRUE;
  }

 private:
  std::string text_;
};

class ToolTipCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    // The owner is 200 by 40, wide enough for both tool rectangles, which together span 0 to 40.
    ASSERT_TRUE(owner_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr));
    ASSERT_TRUE(tips_.Create(&owner_));
  }
  void TearDown() override {
    owner_.DestroyWindow();
    corvant::testing::ProcessPending();
  }

  CToolOwner owner_;
  CToolTipCtrl tips_;
};

TEST_F(ToolTipCtrlTest, CallbackToolsAskTheirWindowForTheText) {
  const CRect first(0, 0, 20, 20);
  const CRect second(20, 0, 40, 20);
  ASSERT_TRUE(tips_.AddTool(&owner_, LPSTR_TEXTCALLBACK, &first, 1));
  ASSERT_TRUE(tips_.AddTool(&owner_, "fixed", &second, 2));
  // A second tool with the same window and id is refused, so the count stays 2.
  EXPECT_FALSE(tips_.AddTool(&owner_, "again", &second, 2)) << "one tool per window and id";
  EXPECT_EQ(tips_.GetToolCount(), 2);
  EXPECT_EQ(tips_.GetWidget(), nullptr) << "the control has no window to see";
  CString text;
  tips_.GetText(text, &owner_, 1);
  EXPECT_EQ(text, "tool 1");
  tips_.GetText(text, &owner_, 2);
  EXPECT_EQ(text, "fixed");
  // Only the callback tool asked for its text; the fixed tool answered from its own.
  EXPECT_EQ(owner_.requests, 1);
  EXPECT_EQ(tips_.TipAt(owner_.m_hWnd, POINT{5, 5}), "tool 1");
  // The point (100, 5) lies outside both tool rectangles.
  EXPECT_EQ(tips_.TipAt(owner_.m_hWnd, POINT{100, 5}), "") << "no tool there";
  QWidget* widget = owner_.GetWidget();
  // The point (25, 5) lies in the second tool's rectangle, which spans 20 to 40.
  QHelpEvent rest(QEvent::ToolTip, QPoint(25, 5), widget->mapToGlobal(QPoint(25, 5)));
  QApplication::sendEvent(widget, &rest);
  EXPECT_EQ(QToolTip::text(), "fixed") << "a resting mouse shows the tool's tip";
  // Hides the tip that was shown so that it does not carry into the next test.
  QToolTip::hideText();
  tips_.Activate(FALSE);
  EXPECT_EQ(tips_.TipAt(owner_.m_hWnd, POINT{5, 5}), "") << "an inactive control shows nothing";
}

TEST_F(ToolTipCtrlTest, ToolRectanglesMoveWithNewToolRect) {
  ASSERT_TRUE(tips_.AddTool(&owner_, LPSTR_TEXTCALLBACK, CRect(0, 0, 10, 10), 4));
  TOOLINFO info;
  EXPECT_FALSE(tips_.HitTest(&owner_, CPoint(50, 5), &info));
  // Only the tool's rectangle changes; its id and callback text stay the same.
  tips_.SetToolRect(&owner_, 4, CRect(45, 0, 60, 10));
  ASSERT_TRUE(tips_.HitTest(&owner_, CPoint(50, 5), &info));
  EXPECT_EQ(info.uId, 4u);
  EXPECT_EQ(CRect(info.rect), CRect(45, 0, 60, 10));
  EXPECT_TRUE(info.IsTextCallback());
  // Tools added through AddTool are expected to carry TTF_SUBCLASS.
  EXPECT_TRUE(info.uFlags & TTF_SUBCLASS);
  // After the move, the old rectangle no longer hits.
  EXPECT_FALSE(tips_.HitTest(&owner_, CPoint(5, 5), &info));
}

}  // namespace
