/*
 * Tests that the combo cell control posts its entry-changed message to the grid's window only when
 * the picked entry's text differs from the text shown when the combo last took focus. The fixture
 * makes a parent window, points a recording grid at it, and registers a combo created as the
 * window's child with that grid. Pick drives the Qt combo box the control wraps, and
 * PostsAfterPick runs pending events before counting, since the messages are posted and not sent.
 * Each test sets focus to fix the reference text, then picks entries and counts the posts.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <utility>
#include <vector>

#include "core/cells/MyComboWnd.h"
#include "core/tests/FrameworkTestSupport.h"
#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::testing::RecordingGrid;

namespace {

// The grid's window: it notes what the combo posts to it.
class CGridWindow : public CWnd {
 public:
  afx_msg LRESULT OnEntryChanged(WPARAM wParam, LPARAM lParam) {
    // Keeps every post in arrival order, so tests can count them and check their parameters.
    posts.emplace_back(wParam, lParam);
    return 0;
  }
  std::vector<std::pair<WPARAM, LPARAM>> posts;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGridWindow, CWnd)
  ON_MESSAGE(CMyComboWnd::kEntryChangedMessage, OnEntryChanged)
END_MESSAGE_MAP()

class MyComboWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::core::testing::EnsureGui();
    ASSERT_TRUE(window_.CreateEx(0, nullptr, "Parameters", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    // The grid is pointed at the window before the combo exists, because the combo is created as
    // that window's child.
    grid_.SetGridWnd(&window_);
    combo_ = new CMyComboWnd(&grid_);
    ASSERT_TRUE(combo_->Create(WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 120, 100), &window_,
                               GX_IDS_CTRL_CBS_DROPDOWNLIST));
    grid_.RegisterControl(GX_IDS_CTRL_CBS_DROPDOWNLIST, combo_);
    // Index 0 is "Linear", 1 is "Discrete" and 2 is "linear", which differs from index 0 only in
    // case.
    for (const char* entry : {"Linear", "Discrete", "linear"}) combo_->AddString(entry);
  }
  void TearDown() override {
    window_.DestroyWindow();
    // Runs what destroying the window left queued, so nothing reaches the next test.
    corvant::core::testing::ProcessPending();
  }

  // The user picks an entry from the list.
  void Pick(int index) {
    auto* widget = qobject_cast<QComboBox*>(combo_->GetWidget());
    ASSERT_NE(widget, nullptr);
    // setCurrentIndex alone does not emit activated in Qt, so the signal a user's pick raises is
    // emitted by hand.
    widget->setCurrentIndex(index);
    emit widget->activated(index);
  }
  std::size_t PostsAfterPick(int index) {
    Pick(index);
    corvant::core::testing::ProcessPending();
    return window_.posts.size();
  }

  CGridWindow window_;
  RecordingGrid grid_{3, 2};
  CMyComboWnd* combo_ = nullptr;  // owned by the grid
};

TEST_F(MyComboWndTest, PostsWhenAnEntryOtherThanTheOneAtFocusTimeIsPicked) {
  combo_->SetCurSel(0);
  combo_->SetFocus();
  EXPECT_EQ(combo_->GetShownText(), "Linear");

  EXPECT_EQ(PostsAfterPick(0), 0u) << "the entry shown";
  Pick(1);
  // Nothing has arrived before pending events run, which shows the message was posted.
  EXPECT_TRUE(window_.posts.empty()) << "posted, not sent";
  corvant::core::testing::ProcessPending();
  ASSERT_EQ(window_.posts.size(), 1u) << "Discrete";
  EXPECT_EQ(window_.posts[0], (std::pair<WPARAM, LPARAM>(0, 0)));
  EXPECT_EQ(PostsAfterPick(0), 1u) << "back to the text at focus time";
  // Focus-time text "Linear" against picked "linear": no post, so the comparison ignores case.
  EXPECT_EQ(PostsAfterPick(2), 1u) << "differs only in case";
  // Each pick is compared with the focus-time text and not with the previous pick, so Discrete
  // posts a second time.
  EXPECT_EQ(PostsAfterPick(1), 2u) << "Discrete again";
}

TEST_F(MyComboWndTest, TheTextIsTakenAgainAtEachFocus) {
  combo_->SetCurSel(1);
  combo_->SetFocus();
  EXPECT_EQ(PostsAfterPick(1), 0u);
  // Moving focus away and back makes the combo take its shown text again; the pick of index 0 then
  // differs from "Discrete".
  window_.SetFocus();
  combo_->SetFocus();
  EXPECT_EQ(combo_->GetShownText(), "Discrete");
  EXPECT_EQ(PostsAfterPick(0), 1u);

  window_.SetFocus();
  combo_->SetFocus();
  EXPECT_EQ(combo_->GetShownText(), "Linear");
  EXPECT_EQ(PostsAfterPick(2), 1u);
}

}  // namespace
