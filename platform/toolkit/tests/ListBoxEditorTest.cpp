/*
 * Tests SECListBoxEditor and SECListBoxFileEditor on a list of three items inside a parent window.
 * It covers the row of buttons laid over the list's top, editing in place with Enter and Escape,
 * adding, deleting and moving items, the notifications the parent gets, and browsing for a file.
 * CRecordingEditor logs each hook along with whether the editing flag was up, and CNotifiedParent
 * logs each notification. Keys reach the edit box through its PreTranslateMessage, and buttons are
 * pressed with BM_CLICK.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECListBoxFileEditor.h"

namespace corvant::testing {
namespace {

// The list's control id: the editor is initialized with it, and the parent's message map only
// takes notifications from it.
constexpr UINT kListId = 1004;

// Writes down every hook as it runs, and whether the editing flag was up.
class CRecordingEditor : public SECListBoxFileEditor {
 public:
  std::vector<std::string> events;
  // When set, OnItemDelete answers FALSE, which the tests show keeps the item.
  BOOL refuseDelete = FALSE;

 protected:
  void OnEditingJustStarted() override { events.push_back("started" + Flag()); }
  void OnEditingStopped() override { events.push_back("stopped" + Flag()); }
  void OnItemRenamed(int nIndex, CString strOldText, CString strNewText) override {
    events.push_back("renamed " + std::to_string(nIndex) + " " + strOldText.str() + ">" + strNewText.str() + Flag());
  }
  void OnItemAdded(int nIndex, CString strText) override {
    events.push_back("added " + std::to_string(nIndex) + " " + strText.str() + Flag());
  }
  BOOL OnItemDelete(int nIndex, CString strText) override {
    events.push_back("delete " + std::to_string(nIndex) + " " + strText.str() + Flag());
    return !refuseDelete;
  }

 private:
  // Appended to each event, so the logs show which hooks run while IsEditing is still true.
  std::string Flag() const { return IsEditing() ? " (editing)" : ""; }
};

// The list's parent, which writes down what the editor tells it.
class CNotifiedParent : public CWnd {
 public:
  std::vector<std::string> notes;

 protected:
  afx_msg void OnLineNotify(UINT, NMHDR* header, LRESULT*) {
    // The header is the start of an LBENOTIFY, which adds the line and the other line; the tests
    // expect -1 as the other line for deletions and renames.
    const auto* notify = reinterpret_cast<const LBENOTIFY*>(header);
    // Only three codes are mapped to this handler, so any code that is neither deleted nor moved
    // is a rename.
    const char* what = header->code == LBEN_LINEDELETED ? "deleted"
                       : header->code == LBEN_LINEMOVED ? "moved"
                                                        : "renamed";
    notes.push_back(std::string(what) + " " + std::to_string(notify->iLine) + " " +
                    std::to_string(notify->iOtherLine) + " from " + std::to_string(header->idFrom));
  }
  afx_msg void OnSelectionChange() { notes.push_back("selection"); }
  DECLARE_MESSAGE_MAP()
};

// Each range spans the single id kListId, so notifications from any other control are ignored.
BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
  ON_NOTIFY_RANGE(LBEN_LINEDELETED, kListId, kListId, OnLineNotify)
  ON_NOTIFY_RANGE(LBEN_LINEMOVED, kListId, kListId, OnLineNotify)
  ON_NOTIFY_RANGE(LBEN_LINERENAMED, kListId, kListId, OnLineNotify)
  ON_LBN_SELCHANGE(kListId, OnSelectionChange)
END_MESSAGE_MAP()

class ListBoxEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    // The list spans 10,10 to 210,210 in the parent; the editor takes its top 20 pixels for its
    // buttons.
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(10, 10, 210, 210), &parent_, kListId));
    for (const char* text : {"one", "two", "three"}) list_.AddString(text);
    // Initialize by id finds the list among the parent's children.
    ASSERT_TRUE(editor_.Initialize(kListId, &parent_));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    // Flushes deferred deletions so the destroyed windows are gone before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CListBox& List() { return *editor_.GetListBoxPtr(); }
  // The edit box shown in place is the list's child with id 1.
  CWnd* Edit() { return List().GetDlgItem(1); }
  void Type(const char* text) { Edit()->SetWindowText(text); }
  void Press(UINT key) {
    MSG msg;
    msg.hwnd = Edit()->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    // TRUE means the edit box handled the key itself.
    EXPECT_TRUE(Edit()->PreTranslateMessage(&msg));
  }
  // The buttons are children of the editor, looked up by their ids.
  void Click(UINT button) { editor_.GetDlgItem(static_cast<int>(button))->SendMessage(BM_CLICK); }
  std::string Items() {
    std::string items;
    for (int i = 0; i < List().GetCount(); ++i) {
      CString text;
      List().GetText(i, text);
      items += (i ? "," : "") + text.str();
    }
    return items;
  }

  CNotifiedParent parent_;
  CListBox list_;
  CRecordingEditor editor_;
};

TEST_F(ListBoxEditorTest, TheButtonRowTakesTheTopOfTheListsPlace) {
  CRect row;
  editor_.GetWindowRect(&row);
  parent_.ScreenToClient(&row);
  // The row is 20 high, and the list below it now starts at 30.
  EXPECT_EQ(row, CRect(10, 10, 210, 30));
  CRect list;
  List().GetWindowRect(&list);
  parent_.ScreenToClient(&list);
  EXPECT_EQ(list, CRect(10, 30, 210, 210));
  const UINT order[] = {SECListBoxFileEditor::kBrowseButtonId, SECListBoxEditor::kNewButtonId,
                        SECListBoxEditor::kDeleteButtonId, SECListBoxEditor::kMoveUpButtonId,
                        SECListBoxEditor::kMoveDownButtonId};
  for (int i = 0; i < 5; ++i) {
    CRect button;
    editor_.GetDlgItem(static_cast<int>(order[i]))->GetWindowRect(&button);
    editor_.ScreenToClient(&button);
    // The buttons are 20 square and packed to the right: five of them fill x from 100 to 200 of
    // the 200-wide row, with browse first.
    EXPECT_EQ(button, CRect(100 + 20 * i, 0, 120 + 20 * i, 20)) << order[i];
  }
  // A second Initialize on the same editor fails, and an id that is no child of the parent fails
  // and leaves no list.
  EXPECT_FALSE(editor_.Initialize(kListId, &parent_)) << "an editor takes one list";
  CRecordingEditor other;
  EXPECT_FALSE(other.Initialize(4711, &parent_));
  EXPECT_EQ(other.GetListBoxPtr(), nullptr);
}

TEST_F(ListBoxEditorTest, EnterRenamesEscapeLeavesTheItem) {
  ASSERT_TRUE(editor_.EditItem(1));
  EXPECT_TRUE(editor_.IsEditing());
  // While one edit is open, EditItem refuses another.
  EXPECT_FALSE(editor_.EditItem(0)) << "one edit at a time";
  CString text;
  Edit()->GetWindowText(text);
  EXPECT_EQ(text, "two");
  Type("deux");
  // Enter commits the text: the rename hook runs with the flag up, and "stopped" comes after the
  // flag drops.
  Press(VK_RETURN);
  EXPECT_FALSE(editor_.IsEditing());
  EXPECT_FALSE(Edit()->IsWindowVisible());
  EXPECT_EQ(Items(), "one,deux,three");
  EXPECT_EQ(List().GetCurSel(), 1);

  editor_.EditItem(0);
  Type("uno");
  // Escape drops the typed text; the log shows no rename.
  Press(VK_ESCAPE);
  EXPECT_EQ(Items(), "one,deux,three");
  EXPECT_EQ(editor_.events, (std::vector<std::string>{"started (editing)", "renamed 1 two>deux (editing)", "stopped",
                                                      "started (editing)", "stopped"}));
}

TEST_F(ListBoxEditorTest, NewItemsAreAddedWhenTheyGetTextAndGoAgainOtherwise) {
  Click(SECListBoxEditor::kNewButtonId);
  ASSERT_TRUE(editor_.IsEditing());
  // New appends an empty item and edits it; Escape removes it again.
  EXPECT_EQ(Items(), "one,two,three,");
  Press(VK_ESCAPE);
  EXPECT_EQ(Items(), "one,two,three");
  // Insert on the list also starts a new item, and an index past the end, such as 99, does the
  // same.
  List().SendMessage(WM_KEYDOWN, VK_INSERT);
  Type("");
  Press(VK_RETURN);
  EXPECT_EQ(Items(), "one,two,three") << "a new item left empty goes";
  editor_.EditItem(99);
  Type("four");
  Press(VK_RETURN);
  EXPECT_EQ(Items(), "one,two,three,four");
  EXPECT_EQ(editor_.events.back(), "stopped");
  EXPECT_EQ(editor_.events[editor_.events.size() - 2], "added 3 four (editing)");
}

TEST_F(ListBoxEditorTest, AnItemEditedEmptyIsDeletedWhileTheEditingFlagIsUp) {
  List().SetCurSel(2);
  // F2 edits the selected item.
  List().SendMessage(WM_KEYDOWN, VK_F2);
  ASSERT_TRUE(editor_.IsEditing());
  Type("");
  editor_.refuseDelete = TRUE;
  // Emptying an item asks OnItemDelete; a refusal restores the old text.
  Press(VK_RETURN);
  EXPECT_EQ(Items(), "one,two,three") << "a refused deletion keeps the item as it was";
  editor_.refuseDelete = FALSE;
  editor_.EditItem(2);
  Type("");
  Press(VK_RETURN);
  EXPECT_EQ(Items(), "one,two");
  EXPECT_EQ(editor_.events[editor_.events.size() - 2], "delete 2 three (editing)");
}

TEST_F(ListBoxEditorTest, DeleteAndMoveWorkOnTheSelectedItem) {
  List().SetCurSel(0);
  // Moving the first item up does nothing, and moving it down keeps it selected at its new place.
  Click(SECListBoxEditor::kMoveUpButtonId);
  EXPECT_EQ(Items(), "one,two,three") << "the first item has no place above";
  Click(SECListBoxEditor::kMoveDownButtonId);
  EXPECT_EQ(Items(), "two,one,three");
  EXPECT_EQ(List().GetCurSel(), 1);
  Click(SECListBoxEditor::kDeleteButtonId);
  EXPECT_EQ(Items(), "two,three");
  // After a deletion the item that follows takes over the selected index.
  EXPECT_EQ(List().GetCurSel(), 1) << "the next item takes the selection";
  List().SendMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(Items(), "two");
  // Deletions made by button or key run outside editing, so they carry no flag.
  EXPECT_EQ(editor_.events, (std::vector<std::string>{"delete 1 one", "delete 1 three"}));
}

TEST_F(ListBoxEditorTest, TheParentHearsWhichLinesChangedAndWhereTheSelectionWent) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* items;
    std::vector<std::string> notes;
  };
  // Each step starts from the list the previous one left. A rename to the same text, a new line
  // left empty and a refused deletion send nothing; an add sends only the selection change.
  const Step steps[] = {
      {"move down", [&] { List().SetCurSel(0);
         Click(SECListBoxEditor::kMoveDownButtonId); }, "two,one,three",
       {"moved 0 1 from 1004", "selection"}},
      {"move up", [&] { Click(SECListBoxEditor::kMoveUpButtonId); }, "one,two,three",
       {"moved 1 0 from 1004", "selection"}},
      {"no place above", [&] { Click(SECListBoxEditor::kMoveUpButtonId); }, "one,two,three", {}},
      {"delete", [&] { List().SetCurSel(1);
         Click(SECListBoxEditor::kDeleteButtonId); }, "one,three",
       {"deleted 1 -1 from 1004", "selection"}},
      {"rename", [&] { editor_.EditItem(1);
         Type("drei");
         Press(VK_RETURN); }, "one,drei",
       {"renamed 1 -1 from 1004"}},
      {"rename to the same", [&] { editor_.EditItem(1);
         Press(VK_RETURN); }, "one,drei", {}},
      {"add", [&] { Click(SECListBoxEditor::kNewButtonId);
         Type("four");
         Press(VK_RETURN); }, "one,drei,four",
       {"selection"}},
      {"a new line left empty", [&] { Click(SECListBoxEditor::kNewButtonId);
         Press(VK_RETURN); }, "one,drei,four",
       {}},
      {"a refused deletion", [&] { editor_.refuseDelete = TRUE;
         editor_.DeleteItem(0);
         editor_.refuseDelete = FALSE; },
       "one,drei,four", {}},
      {"emptied in place", [&] { editor_.EditItem(0);
         Type("");
         Press(VK_RETURN); }, "drei,four",
       {"deleted 0 -1 from 1004", "selection"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    parent_.notes.clear();
    step.act();
    EXPECT_EQ(Items(), step.items);
    EXPECT_EQ(parent_.notes, step.notes);
  }
}

TEST_F(ListBoxEditorTest, BrowseAddsTheChosenFile) {
  // The file dialog takes its answers from this queue; nullopt stands for a cancelled dialog,
  // which adds nothing.
  ScriptedInteraction interaction;
  List().SetCurSel(1);
  interaction.QueueFileAnswer(std::nullopt);
  Click(SECListBoxFileEditor::kBrowseButtonId);
  EXPECT_EQ(Items(), "one,two,three");
  ASSERT_EQ(interaction.FileDialogs().size(), 1u);
  EXPECT_TRUE(interaction.FileDialogs()[0].open);
  // The dialog starts at the selected item's text and uses the default title and filter until they
  // are set.
  EXPECT_EQ(interaction.FileDialogs()[0].initialPath, "two") << "it starts at the selected path";
  EXPECT_EQ(interaction.FileDialogs()[0].title, "Browse");
  EXPECT_EQ(interaction.FileDialogs()[0].filter, "All Files (*.*)|*.*");
  // Title and filter reach the dialog exactly as given.
  editor_.SetBrowseTitle("Tables: ");
  editor_.SetBrowseFilter("Tables (*.table)|*.table||");
  interaction.QueueFileAnswer(std::string("/data/tables/parts.table"));
  Click(SECListBoxFileEditor::kBrowseButtonId);
  EXPECT_EQ(Items(), "one,two,three,/data/tables/parts.table");
  // The chosen file is appended and selected, and the hooks run as if it had been typed into a new
  // item.
  EXPECT_EQ(List().GetCurSel(), 3);
  EXPECT_EQ(interaction.FileDialogs()[1].title, "Tables: ");
  EXPECT_EQ(interaction.FileDialogs()[1].filter, "Tables (*.table)|*.table||");
  EXPECT_EQ(editor_.events, (std::vector<std::string>{"started (editing)", "added 3 /data/tables/parts.table (editing)",
                                                      "stopped"}));
}

// With a host window instead of an existing list, Initialize makes a list of the given id that
// fills the host below the 20-pixel row; the plain editor has no browse button.
TEST(ListBoxEditor, MakesItsOwnListInAWindow) {
  // This test has no fixture, so it makes sure of the application itself.
  EnsureGuiApplication();
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 150, 120, nullptr, nullptr));
  SECListBoxEditor editor;
  ASSERT_TRUE(editor.Initialize(&host, 77, LBE_DEFAULT));
  ASSERT_NE(editor.GetListBoxPtr(), nullptr);
  EXPECT_EQ(editor.GetListBoxPtr()->GetDlgCtrlID(), 77);
  CRect list;
  editor.GetListBoxPtr()->GetWindowRect(&list);
  host.ScreenToClient(&list);
  EXPECT_EQ(list, CRect(0, 20, 150, 120));
  EXPECT_EQ(editor.GetDlgItem(static_cast<int>(SECListBoxFileEditor::kBrowseButtonId)), nullptr)
      << "only the file editor browses";
  host.DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace corvant::testing
