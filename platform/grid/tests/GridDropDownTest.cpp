// Drop-down list cells driven as a person drives them: mouse clicks and keys
// on the grid's own widget, the combo box over the cell and its list, in a
// window that has the keyboard.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/GXGridView.h"
#include "platform/grid/GridWidget.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ViewHost.h"

namespace {

constexpr ROWCOL kRow = 2;
constexpr ROWCOL kCol = 2;
// One entry per line, in the order the combo box must list them, which kEntries repeats; index 2
// is E24, the value SetUp stores.
const char* const kChoices = "E6\nE12\nE24\nE192\nR\nRES\nRESNET";
const std::vector<std::string> kEntries = {"E6", "E12", "E24", "E192", "R", "RES", "RESNET"};

class GridDropDownTest : public ::testing::Test {
 public:
  // Builds a 6-row, 3-column grid, makes every cell of column kCol a drop-down list of kChoices
  // and stores E24 in the cell under test. The window is activated and waited for because key
  // clicks only reach a window holding the keyboard.
  void SetUp() override {
    view_ = new CGXGridView;  // the view deletes itself with its window
    ASSERT_TRUE(host_.Open(view_, "grid", CRect(0, 0, 400, 300)));
    view_->OnInitialUpdate();
    view_->SetRowCount(6);
    view_->SetColCount(3);
    view_->SetStyleRange(CGXRange().SetCols(kCol),
                         CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(kChoices));
    view_->SetValueRange(CGXRange(kRow, kCol), "E24");
    QWidget* window = host_.Frame().GetWidget();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  QWidget* Grid() const { return view_->GetWidget(); }
  // The cell's centre in the grid widget's pixels, where the mouse clicks land.
  QPoint Centre(ROWCOL row, ROWCOL col) const {
    CPoint pt = view_->CalcRectFromRowCol(row, col).CenterPoint();
    return QPoint(pt.x, pt.y);
  }
  // Each input as a person gives it: the program has run what it set off
  // (the list showing or closing) before the next one comes. On the
  // offscreen platform that also lets the answer to a list's showing arrive
  // while the list shows, as on a screen.
  void Click(ROWCOL row, ROWCOL col) {
    QTest::mouseClick(Grid(), Qt::LeftButton, Qt::NoModifier, Centre(row, col));
    corvant::testing::ProcessPending();
  }
  // A key as the keyboard sends it: to the open list, else to the widget with the focus.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    corvant::testing::ProcessPending();
  }
  static void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
      QTest::keyClick(static_cast<QWidget*>(nullptr), *c);
      corvant::testing::ProcessPending();
    }
  }

  // Returns the combo box of the control registered for drop-down list cells, or nullptr when that
  // control is not a CGXComboBoxWnd.
  QComboBox* Combo() const {
    auto* control = dynamic_cast<CGXComboBoxWnd*>(view_->GetRegisteredControl(GX_IDS_CTRL_CBS_DROPDOWNLIST));
    return control ? qobject_cast<QComboBox*>(control->GetWidget()) : nullptr;
  }
  bool ListShown() const { return Combo() && Combo()->view()->isVisible(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < Combo()->count(); ++i) entries.push_back(Combo()->itemText(i).toStdString());
    return entries;
  }
  // Reads the value stored in the grid for the cell under test, not what the combo box shows.
  std::string Value() const { return view_->GetValueRowCol(kRow, kCol).str(); }

  corvant::testing::ViewHost host_;
  CGXGridView* view_ = nullptr;
};

// A case name for SCOPED_TRACE and the steps it runs on the fixture; used for ways of opening a
// list and for ways of picking from it.
struct OpenCase {
  const char* name;
  std::function<void(GridDropDownTest&)> open;
};

TEST_F(GridDropDownTest, TheListOpensByMouseAndByKeysShowsTheChoicesAndTakesTheKeys) {
  const OpenCase cases[] = {
      {"a click on the current cell",
       [](GridDropDownTest& t) {
         // The first click makes the cell current; the second, on the now current cell, opens the
         // list.
         t.Click(kRow, kCol);
         t.Click(kRow, kCol);
       }},
      {"Alt+Down",
       [](GridDropDownTest& t) {
         t.Click(kRow, kCol);
         Key(Qt::Key_Down, Qt::AltModifier);
       }},
      {"Alt+Up",
       [](GridDropDownTest& t) {
         t.Click(kRow, kCol);
         Key(Qt::Key_Up, Qt::AltModifier);
       }},
      {"F4",
       [](GridDropDownTest& t) {
         t.Click(kRow, kCol);
         Key(Qt::Key_F4);
       }},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round restores E24 and moves the current cell to 1,1, so the case's first click on
    // kRow, kCol only makes the cell current instead of opening the list.
    view_->SetValueRange(CGXRange(kRow, kCol), "E24");
    Click(1, 1);
    c.open(*this);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(Entries(), kEntries);
    EXPECT_EQ(Combo()->currentText().toStdString(), "E24") << "the cell's value is the list's current entry";
    // Down moves from E24 to E192; the first Return closes the list with E192 picked while the
    // edit goes on, the second ends the edit and stores it.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(QApplication::focusWidget(), Combo()) << "the cell is still being edited";
    Key(Qt::Key_Return);
    EXPECT_EQ(Value(), "E192");
    EXPECT_FALSE(view_->IsActiveCurrentCell());
    EXPECT_EQ(QApplication::focusWidget(), Grid()) << "the grid has the keyboard back";
  }
}

TEST_F(GridDropDownTest, TheListTakesAClickOnAnEntry) {
  Click(kRow, kCol);
  Click(kRow, kCol);
  ASSERT_TRUE(ListShown());
  QAbstractItemView* list = Combo()->view();
  // Model row 5 is RES, counting from E6 at row 0.
  const QModelIndex entry = list->model()->index(5, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
  corvant::testing::ProcessPending();
  EXPECT_FALSE(ListShown());
  Click(kRow + 1, kCol);
  EXPECT_EQ(Value(), "RES") << "leaving the cell keeps the entry picked";
}

// A blank line of the choice list is an entry of its own: picking it, by
// mouse or by keys, empties the cell.
TEST_F(GridDropDownTest, TheBlankEntryEmptiesTheCell) {
  // The leading newline puts a blank entry at row 0, moving E24 to row 3.
  const std::string withBlank = std::string("\n") + kChoices;
  view_->SetStyleRange(CGXRange().SetCols(kCol), CGXStyle().SetChoiceList(withBlank.c_str()));
  std::vector<std::string> entries{""};
  entries.insert(entries.end(), kEntries.begin(), kEntries.end());
  const OpenCase picks[] = {
      {"a click on the blank entry",
       [](GridDropDownTest& t) {
         QAbstractItemView* list = t.Combo()->view();
         const QModelIndex blank = list->model()->index(0, 0);
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(blank).center());
         corvant::testing::ProcessPending();
       }},
      {"Up to the top and Return",
       [](GridDropDownTest&) {
         // From E24 at row 3, three Ups reach the blank row 0.
         for (int i = 0; i < 3; ++i) Key(Qt::Key_Up);
         Key(Qt::Key_Return);
       }},
  };
  for (const OpenCase& c : picks) {
    SCOPED_TRACE(c.name);
    view_->SetValueRange(CGXRange(kRow, kCol), "E24");
    Click(1, 1);
    Click(kRow, kCol);
    Click(kRow, kCol);
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(Entries(), entries);
    c.open(*this);
    EXPECT_FALSE(ListShown());
    Click(kRow + 1, kCol);
    EXPECT_EQ(Value(), "");
  }
}

struct TypedCase {
  const char* typed;
  const char* stored;
};

TEST_F(GridDropDownTest, ATypedValueIsKeptWhole) {
  // Typing picks the first entry that starts with the text, ignoring case: E1 gives E12, which
  // comes before E192, and RESN gives RESNET. A character that leads to no entry is passed over,
  // so E1x2 ends as E12, and X matches nothing, leaving E24.
  const TypedCase cases[] = {
      {"E12", "E12"}, {"e12", "E12"}, {"E1", "E12"},  {"E19", "E192"}, {"RES", "RES"},
      {"R", "R"},     {"RESN", "RESNET"}, {"E1x2", "E12"}, {"X", "E24"},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    view_->SetValueRange(CGXRange(kRow, kCol), "E24");
    Click(1, 1);
    Click(kRow, kCol);
    Type(c.typed);
    Key(Qt::Key_Return);
    EXPECT_EQ(Value(), c.stored);
    EXPECT_FALSE(view_->IsActiveCurrentCell());
  }
}

TEST_F(GridDropDownTest, EditsOneAfterAnotherInTheSameCellEachKeepTheirValue) {
  Click(kRow, kCol);
  // The cell stays current throughout; each Return stores and ends that edit, so the next typing
  // starts a fresh one, and the second E24 shows a value can go back to an earlier one.
  for (const char* typed : {"E12", "E24", "RES", "E24"}) {
    SCOPED_TRACE(typed);
    Type(typed);
    Key(Qt::Key_Return);
    EXPECT_EQ(Value(), typed);
  }
}

TEST_F(GridDropDownTest, EscapeDropsWhatWasTypedAndBackspaceTakesACharacterBack) {
  Click(kRow, kCol);
  Type("RES");
  Key(Qt::Key_Escape);
  EXPECT_EQ(Value(), "E24");
  // Escape left E24 untouched. Two Backspaces turn RESN into RE, whose first matching entry is
  // RES.
  Type("RESN");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Return);
  EXPECT_EQ(Value(), "RES");
}

TEST_F(GridDropDownTest, AReadOnlyCellOpensNoList) {
  view_->SetStyleRange(CGXRange(kRow, kCol), CGXStyle().SetReadOnly(TRUE));
  Click(kRow, kCol);
  Click(kRow, kCol);
  Key(Qt::Key_Down, Qt::AltModifier);
  Type("E12");
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Value(), "E24");
}

TEST_F(GridDropDownTest, TheKeyboardLeavingForAnotherWindowStoresThePick) {
  Click(kRow, kCol);
  Type("E6");
  // A separate top-level window; activating it takes the keyboard from the grid's window, which
  // ends the edit and stores E6.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(Value(), "E6");
  EXPECT_FALSE(view_->IsActiveCurrentCell());
}

}  // namespace
