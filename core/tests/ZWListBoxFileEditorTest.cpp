/*
 * Tests the file list editor, which keeps the list's horizontal extent at the width of its widest
 * path and holds it at 0 while a path is edited in place. Fixed text metrics make every character
 * 5 pixels wide, so widths follow from string lengths. CWatchedFileEditor notes the extent on
 * entry to the delete and editing-stopped hooks, which shows in what order the extent is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controls/ZWListBoxFileEditor.h"
#include "core/tests/FrameworkTestSupport.h"
#include "core/tests/ListTestSupport.h"
#include "platform/mfc/TextMetrics.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::core::testing {
namespace {

// The list is created with this id, and the editor attaches to it through the same id.
constexpr UINT kEditorListId = 1010;

// Notes the list's horizontal extent as each hook starts.
class CWatchedFileEditor : public CZWListBoxFileEditor {
 public:
  std::vector<std::string> seen;

 protected:
  // The note comes before the base call, so it holds the extent as the hook starts.
  void OnEditingStopped() override {
    Note("stopped");
    CZWListBoxFileEditor::OnEditingStopped();
  }
  BOOL OnItemDelete(int nIndex, CString strText) override {
    Note("delete");
    return CZWListBoxFileEditor::OnItemDelete(nIndex, strText);
  }

 private:
  void Note(const char* hook) {
    seen.push_back(std::string(hook) + " " + std::to_string(GetListBoxPtr()->GetHorizontalExtent()));
  }
};

// Every character 5 pixels wide: a path of n characters is 5n wide.
class ZWListBoxFileEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateOwner(300, 300));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(10, 10, 210, 210), &owner_, kEditorListId));
    // The widest path has 29 characters, so 145 pixels.
    for (const char* path : {"/a/b.table", "/data/long/folder/parts.table", "/x.table"}) list.AddString(path);
    ASSERT_TRUE(editor_.Initialize(kEditorListId, &owner_));
  }
  void TearDown() override {
    owner_.DestroyWindow();
    ProcessPending();
  }

  CListBox& List() { return *editor_.GetListBoxPtr(); }
  int Extent() { return List().GetHorizontalExtent(); }
  void Commit(const char* text) {
    // Item 1 of the list is taken as the in-place edit; EndEditing(TRUE) commits its text.
    List().GetDlgItem(1)->SetWindowText(text);
    editor_.EndEditing(TRUE);
  }

  mfc::ScopedFixedTextMetrics metrics_{5, 10};
  CRecordingOwner owner_;
  CWatchedFileEditor editor_;
};

TEST_F(ZWListBoxFileEditorTest, TheListScrollsOverItsWidestPathExceptWhileAPathIsEdited) {
  EXPECT_EQ(editor_.GetWidestText(), "/data/long/folder/parts.table");
  // 29 characters x 5 = 145.
  EXPECT_EQ(Extent(), 5 * 29);
  editor_.EditItem(0);
  EXPECT_EQ(Extent(), 0) << "no sideways scrolling during an in-place edit";
  // The new path has 42 characters, so 210 pixels.
  Commit("/a/much/longer/path/than/any/other/b.table");
  EXPECT_EQ(Extent(), 5 * 42) << "the renamed path is the widest now";
  editor_.EditItem(2);
  // A cancelled edit of another item restores the extent of 210.
  editor_.EndEditing(FALSE);
  EXPECT_EQ(Extent(), 5 * 42);
}

TEST_F(ZWListBoxFileEditorTest, DeletingTheWidestPathShrinksTheRangeAtOnce) {
  List().SetCurSel(1);
  // Deleting row 1, the widest path, through the delete button.
  editor_.GetDlgItem(static_cast<int>(SECListBoxEditor::kDeleteButtonId))->SendMessage(BM_CLICK);
  EXPECT_EQ(ItemsOf(List()), "/a/b.table|/x.table");
  // "/a/b.table" is now the widest, at 10 x 5 = 50; the hook saw the old 145 on entry.
  EXPECT_EQ(Extent(), 5 * 10);
  EXPECT_EQ(editor_.seen, std::vector<std::string>{"delete 145"});
}

TEST_F(ZWListBoxFileEditorTest, ADeletionDuringAnInPlaceEditLeavesTheRangeToTheEditsEnd) {
  editor_.EditItem(1);
  // Committing empty text deletes the item; both hooks see 0, and only after the edit ends is the
  // extent set to 50.
  Commit("");
  EXPECT_EQ(ItemsOf(List()), "/a/b.table|/x.table");
  EXPECT_EQ(editor_.seen, (std::vector<std::string>{"delete 0", "stopped 0"}))
      << "the deletion does not set the range while the edit is open";
  EXPECT_EQ(Extent(), 5 * 10);
}

TEST_F(ZWListBoxFileEditorTest, NewPathsWidenTheRangeWhenTheirEditEnds) {
  corvant::testing::ScriptedInteraction interaction;
  const std::string path = "/an/even/longer/path/to/the/discrete/values.table";
  // The scripted file dialog returns this path when the browse button asks for a file.
  interaction.QueueFileAnswer(path);
  editor_.GetDlgItem(static_cast<int>(SECListBoxFileEditor::kBrowseButtonId))->SendMessage(BM_CLICK);
  EXPECT_EQ(editor_.GetWidestText(), path.c_str());
  EXPECT_EQ(Extent(), 5 * static_cast<int>(path.size()));
}

}  // namespace
}  // namespace corvant::core::testing
