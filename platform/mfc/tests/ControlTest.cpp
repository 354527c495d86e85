/*
 * Checks the control classes inside one dialog built from kControlsTemplate, which
 * PreferredResources supplies together with a PNG icon. CControlsDialog's message map turns each
 * notification it handles into a string in events. Tests compare that list after calling control
 * methods, or after acting on the control's Qt widget as a user would. The fixture creates the
 * dialog in SetUp and destroys it in TearDown, and Item looks a control up by id and casts it to
 * the class asked for. CExchangeDialog derives from the same dialog to run DDX over its controls.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/Button.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/Icon.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/ProgressCtrl.h"
#include "platform/mfc/Static.h"
#include "platform/mfc/TextMetrics.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"

namespace {

constexpr UINT kControlsDialog = 31300;

// Each id's styles give one case: 100 is a sorted drop-down, 101 a drop-down list, 111 a sorted
// extended-selection list, 150 and 151 differ only by SS_NOPREFIX, 152 names icon 31310 with '#',
// and WS_GROUP on 163 starts a second radio group after 161 and 162.
const char* kControlsTemplate =
    "caption \"Controls\"\n"
    "size 300 300\n"
    "control 100 COMBOBOX \"\" 5 5 100 80 CBS_DROPDOWN CBS_SORT\n"
    "control 101 COMBOBOX \"\" 5 20 100 80 CBS_DROPDOWNLIST\n"
    "control 110 LISTBOX \"\" 5 40 100 60 LBS_NOTIFY\n"
    "control 111 LISTBOX \"\" 110 40 100 60 LBS_EXTENDEDSEL LBS_SORT\n"
    "control 120 SysListView32 \"\" 5 110 200 60 LVS_REPORT\n"
    "control 130 msctls_progress32 \"\" 5 175 200 10\n"
    "control 140 EDIT \"\" 5 190 100 40 ES_MULTILINE ES_WANTRETURN\n"
    "control 141 EDIT \"\" 5 232 100 6\n"
    "control 150 STATIC \"&Name:\" 110 190 60 10\n"
    "control 151 STATIC \"&Name:\" 110 202 60 10 SS_NOPREFIX\n"
    "control 152 STATIC \"#31310\" 110 214 20 20 SS_ICON\n"
    "control 160 BUTTON \"Manual\" 5 240 60 10 BS_CHECKBOX\n"
    "control 161 BUTTON \"One\" 5 252 60 10 BS_AUTORADIOBUTTON WS_GROUP\n"
    "control 162 BUTTON \"Two\" 70 252 60 10 BS_AUTORADIOBUTTON\n"
    "control 163 BUTTON \"Other\" 5 264 60 10 BS_AUTORADIOBUTTON WS_GROUP\n"
    "control 164 BUTTON \"Go\" 140 264 40 14 BS_PUSHBUTTON\n";

// Renders a 16 by 16 solid green image to PNG bytes for the ICON resource 31310.
std::string IconPng() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(qRgb(0, 128, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Records the notifications its controls send.
class CControlsDialog : public CDialog {
 public:
  CControlsDialog() : CDialog(kControlsDialog) {}
  // Public so tests can read and clear the recorded notifications.
  std::vector<std::string> events;

 protected:
  void OnComboChange() { events.push_back("CBN_SELCHANGE"); }
  void OnComboPicked() { events.push_back("CBN_SELENDOK"); }
  void OnComboEdit() { events.push_back("CBN_EDITCHANGE"); }
  void OnComboFocus() { events.push_back("CBN_SETFOCUS"); }
  void OnComboFocusLost() { events.push_back("CBN_KILLFOCUS"); }
  // The list may still be changed before it shows.
  void OnComboDropDown() {
    events.push_back("CBN_DROPDOWN");
    // Adds an item to 101 each time it drops down; the drop-down test counts it among the shown
    // rows.
    static_cast<CComboBox*>(GetDlgItem(101))->AddString("added on dropping down");
  }
  void OnComboCloseUp() { events.push_back("CBN_CLOSEUP"); }
  void OnEditFocusLost() { events.push_back("EN_KILLFOCUS"); }
  void OnListChange() { events.push_back("LBN_SELCHANGE"); }
  void OnListDoubleClick() { events.push_back("LBN_DBLCLK"); }
  void OnReportDoubleClick(NMHDR* header, LRESULT*) { events.push_back("NM_DBLCLK " + std::to_string(header->idFrom)); }
  void OnReportColumnClick(NMHDR* header, LRESULT* result) {
    events.push_back("LVN_COLUMNCLICK " + std::to_string(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
    *result = 0;
  }
  void OnManual() { events.push_back("BN_CLICKED 160"); }
  void OnGo() { events.push_back("BN_CLICKED 164"); }
  DECLARE_MESSAGE_MAP()
};

// Only the listed pairs of id and code are recorded, so a notification from another control, such
// as list 110 taking the focus, leaves events unchanged.
BEGIN_MESSAGE_MAP(CControlsDialog, CDialog)
  ON_CBN_SELCHANGE(101, OnComboChange)
  ON_CBN_SELENDOK(101, OnComboPicked)
  ON_CBN_EDITCHANGE(100, OnComboEdit)
  ON_CBN_SETFOCUS(101, OnComboFocus)
  ON_CBN_KILLFOCUS(101, OnComboFocusLost)
  ON_CBN_DROPDOWN(101, OnComboDropDown)
  ON_CBN_CLOSEUP(101, OnComboCloseUp)
  ON_EN_KILLFOCUS(141, OnEditFocusLost)
  ON_LBN_SELCHANGE(110, OnListChange)
  ON_LBN_DBLCLK(110, OnListDoubleClick)
  ON_NOTIFY(NM_DBLCLK, 120, OnReportDoubleClick)
  ON_NOTIFY(LVN_COLUMNCLICK, 120, OnReportColumnClick)
  ON_BN_CLICKED(160, OnManual)
  ON_BN_CLICKED(164, OnGo)
END_MESSAGE_MAP()

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    // resources_ is initialised as a member before SetUp runs, so the template and the icon are in
    // place when the dialog is created.
    ASSERT_TRUE(dialog_.Create(kControlsDialog));
  }
  void TearDown() override { dialog_.DestroyWindow(); }

  template <class Control>
  Control& Item(int id) {
    // A missing id or a control of another class fails the test with the id in the message.
    auto* control = dynamic_cast<Control*>(dialog_.GetDlgItem(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }

  // Declared before dialog_, so the resources are constructed first and destroyed last.
  corvant::testing::PreferredResources resources_{{"DIALOG", "31300", kControlsTemplate}, {"ICON", "31310", IconPng()}};
  CControlsDialog dialog_;
};

TEST_F(ControlTest, SortedComboBoxesFindWithoutRegardToCaseAndKeepData) {
  auto& combo = Item<CComboBox>(100);
  for (const char* item : {"pear", "Apple", "banana", "apple"}) combo.AddString(item);
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    items.push_back(text.str());
  }
  // Sorted without regard to case, so both apples come before banana.
  EXPECT_EQ(items, (std::vector<std::string>{"Apple", "apple", "banana", "pear"}));
  EXPECT_EQ(combo.GetCurSel(), CB_ERR) << "adding selects nothing";
  EXPECT_EQ(combo.FindStringExact(-1, "APPLE"), 0);
  EXPECT_EQ(combo.FindStringExact(0, "APPLE"), 1) << "the search starts after the index";
  EXPECT_EQ(combo.FindStringExact(1, "apple"), 0) << "and wraps round";
  // FindString matches a prefix without regard to case; FindStringExact needs the whole text.
  EXPECT_EQ(combo.FindString(-1, "BAN"), 2);
  EXPECT_EQ(combo.FindStringExact(-1, "ban"), CB_ERR);
  EXPECT_EQ(combo.SelectString(-1, "pe"), 3);
  EXPECT_EQ(combo.GetCurSel(), 3);
  EXPECT_EQ(combo.SelectString(-1, "kiwi"), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), 3) << "a failed selection keeps the old one";
  // SetItemData returns 0 on success, and an index past the items gives CB_ERR from the getters.
  EXPECT_EQ(combo.SetItemData(2, 0xBEEF), 0);
  EXPECT_EQ(combo.GetItemData(2), 0xBEEFu);
  EXPECT_EQ(combo.GetItemData(9), static_cast<DWORD_PTR>(CB_ERR));
  EXPECT_EQ(combo.GetLBTextLen(9), CB_ERR);
  // Deleting Apple returns the 3 items left; inserting at -1 then appends at index 3 even in a
  // sorted box, and index 7 is past the 4 items.
  EXPECT_EQ(combo.DeleteString(0), 3);
  EXPECT_EQ(combo.InsertString(-1, "zzz"), 3) << "an inserted string is not sorted";
  EXPECT_EQ(combo.InsertString(7, "x"), CB_ERR);
  CString text;
  combo.GetWindowText(text);
  // The edit part still shows pear, the text SelectString put there.
  EXPECT_EQ(text, "pear");
  combo.SetWindowText("typed");
  combo.GetWindowText(text);
  EXPECT_EQ(text, "typed") << "a drop-down combo box takes any text";
}

TEST_F(ControlTest, FixedListComboBoxesShowOnlyTheirItems) {
  auto& combo = Item<CComboBox>(101);
  combo.AddString("one");
  combo.AddString("two");
  CString text;
  combo.GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(combo.SetCurSel(1), 1);
  combo.GetWindowText(text);
  EXPECT_EQ(text, "two");
  EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR) << "a bad index clears the selection";
  // WM_SETTEXT is refused by a drop-down list, whose text comes only from its items.
  EXPECT_EQ(combo.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("three")), CB_ERR);
  EXPECT_TRUE(dialog_.events.empty()) << "changes made through messages are not announced";

  // The user picks an item.
  auto* widget = qobject_cast<QComboBox*>(combo.GetWidget());
  ASSERT_NE(widget, nullptr);
  // A user's pick sets the index and emits activated; the dialog hears SELCHANGE and then
  // SELENDOK.
  widget->setCurrentIndex(0);
  emit widget->activated(0);
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"CBN_SELCHANGE", "CBN_SELENDOK"}));
  EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(ControlTest, ComboBoxesTellTheirParentWhenTheyGetTheFocus) {
  auto& combo = Item<CComboBox>(101);
  // The focus goes to 100 first so that the move to 101 is a change, and clearing drops what that
  // first move sent.
  Item<CComboBox>(100).SetFocus();
  dialog_.events.clear();
  combo.SetFocus();
  EXPECT_EQ(dialog_.events, std::vector<std::string>{"CBN_SETFOCUS"});
  combo.SetFocus();
  EXPECT_EQ(dialog_.events.size(), 1u) << "only a change of focus is announced";
}

TEST_F(ControlTest, ComboBoxListsTellTheirParentWhenTheyDropDownAndClose) {
  auto& combo = Item<CComboBox>(101);
  combo.AddString("one");
  // Shown so that a mouse click can open the popup list.
  dialog_.ShowWindow(SW_SHOW);
  combo.SetFocus();
  dialog_.events.clear();
  auto* widget = qobject_cast<QComboBox*>(combo.GetWidget());
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(dialog_.events, std::vector<std::string>{"CBN_DROPDOWN"});
  EXPECT_TRUE(combo.GetDroppedState());
  EXPECT_EQ(widget->view()->model()->rowCount(), 2) << "the item the parent added shows in the list";
  // Escape in the open list closes it and sends CBN_CLOSEUP.
  QTest::keyClick(widget->view(), Qt::Key_Escape);
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"CBN_DROPDOWN", "CBN_CLOSEUP"}));

  // Opened and closed by messages, as the system's list is.
  combo.ShowDropDown();
  combo.ShowDropDown(FALSE);
  // Closing a list that is already closed sends nothing, so only four events result.
  combo.ShowDropDown(FALSE);
  EXPECT_EQ(dialog_.events,
            (std::vector<std::string>{"CBN_DROPDOWN", "CBN_CLOSEUP", "CBN_DROPDOWN", "CBN_CLOSEUP"}));
}

TEST_F(ControlTest, EditsAndComboBoxesTellTheirParentWhenTheyLoseTheFocus) {
  auto& combo = Item<CComboBox>(101);
  auto& edit = Item<CEdit>(141);
  auto& other = Item<CListBox>(110);
  combo.SetFocus();
  dialog_.events.clear();
  // Moving from combo 101 to edit 141 sends CBN_KILLFOCUS, and moving on to list 110 sends
  // EN_KILLFOCUS from the edit.
  edit.SetFocus();
  EXPECT_EQ(dialog_.events, std::vector<std::string>{"CBN_KILLFOCUS"});
  other.SetFocus();
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"CBN_KILLFOCUS", "EN_KILLFOCUS"}));
}

TEST_F(ControlTest, ListBoxesSelectOneOrSeveral) {
  auto& single = Item<CListBox>(110);
  for (const char* item : {"c", "a", "b"}) single.AddString(item);
  CString text;
  single.GetText(0, text);
  EXPECT_EQ(text, "c") << "not sorted without LBS_SORT";
  EXPECT_EQ(single.SetCurSel(2), 2);
  EXPECT_EQ(single.GetCurSel(), 2);
  // The selection count and SetSel work only in a multiple-selection box; here they return LB_ERR.
  EXPECT_EQ(single.GetSelCount(), LB_ERR) << "a single-selection list box has no selection count";
  EXPECT_EQ(single.SetSel(1), LB_ERR);
  EXPECT_TRUE(dialog_.events.empty());

  auto& multiple = Item<CListBox>(111);
  // Sorted by LBS_SORT: d, b, a, c are kept as a, b, c, d.
  for (const char* item : {"d", "b", "a", "c"}) multiple.AddString(item);
  multiple.GetText(0, text);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(multiple.SetSel(3), 0);
  EXPECT_EQ(multiple.SetSel(1), 0);
  EXPECT_EQ(multiple.GetSelCount(), 2);
  int selected[4] = {-1, -1, -1, -1};
  // Fills the array with the selected indexes in index order, 1 then 3, and returns how many there
  // are.
  EXPECT_EQ(multiple.GetSelItems(4, selected), 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 3);
  EXPECT_EQ(multiple.GetSel(1), 1);
  // Index -1 applies to every item, so this clears both selections.
  EXPECT_EQ(multiple.SetSel(-1, FALSE), 0);
  EXPECT_EQ(multiple.GetSelCount(), 0);
  EXPECT_EQ(multiple.SetSel(9), LB_ERR);
  EXPECT_EQ(multiple.SetItemHeight(0, 20), 0);
  EXPECT_EQ(multiple.GetItemHeight(0), 20);
  EXPECT_EQ(multiple.GetTopIndex(), 0);
  // A prefix match without regard to case: C finds c at index 2.
  EXPECT_EQ(multiple.FindString(-1, "C"), 2);
}

TEST_F(ControlTest, ListBoxesTellTheParentWhatTheUserDid) {
  auto& list = Item<CListBox>(110);
  list.AddString("a");
  list.AddString("b");
  auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
  ASSERT_NE(widget, nullptr);
  // Changing the current row sends LBN_SELCHANGE, and the emitted double-click sends LBN_DBLCLK.
  widget->setCurrentRow(1);
  emit widget->itemDoubleClicked(widget->item(1));
  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"LBN_SELCHANGE", "LBN_DBLCLK"}));
  EXPECT_EQ(list.GetCurSel(), 1);
}

TEST_F(ControlTest, ReportListsKeepColumnsItemsAndSelection) {
  auto& report = Item<CListCtrl>(120);
  EXPECT_EQ(report.InsertColumn(0, "Name", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(report.InsertColumn(1, "Value", LVCFMT_RIGHT, 50), 1);
  EXPECT_EQ(report.GetColumnWidth(1), 50);
  EXPECT_TRUE(report.SetColumnWidth(1, 70));
  EXPECT_EQ(report.GetColumnWidth(1), 70);
  EXPECT_EQ(report.InsertItem(0, "first"), 0);
  // With one item, index 9 becomes index 1; inserting middle at 1 then moves last to index 2.
  EXPECT_EQ(report.InsertItem(9, "last"), 1) << "past the end appends";
  EXPECT_EQ(report.InsertItem(1, "middle"), 1);
  EXPECT_TRUE(report.SetItemText(1, 1, "42"));
  // Subitem 5 is past the two columns.
  EXPECT_FALSE(report.SetItemText(1, 5, "x"));
  EXPECT_EQ(report.GetItemText(1, 1), "42");
  EXPECT_EQ(report.GetItemText(2, 0), "last");
  EXPECT_EQ(report.GetItemCount(), 3);
  EXPECT_TRUE(report.SetItemData(2, 77));
  EXPECT_EQ(report.GetItemData(2), 77u);

  EXPECT_TRUE(report.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_TRUE(report.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(report.GetSelectedCount(), 2u);
  // A start of -1 searches from the first item; otherwise the search begins after the start, so
  // from 2 no later item is selected.
  EXPECT_EQ(report.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(report.GetNextItem(0, LVNI_SELECTED), 2);
  EXPECT_EQ(report.GetNextItem(2, LVNI_SELECTED), -1);
  EXPECT_EQ(report.GetNextItem(0, LVNI_ALL), 1);
  std::vector<int> walked;
  // Walks the selected items in index order, 0 then 2, until the position becomes null.
  for (POSITION position = report.GetFirstSelectedItemPosition(); position;) {
    walked.push_back(report.GetNextSelectedItem(position));
  }
  EXPECT_EQ(walked, (std::vector<int>{0, 2}));
  // Item -1 applies the state change to every item, here clearing all selections.
  EXPECT_TRUE(report.SetItemState(-1, 0, LVIS_SELECTED));
  EXPECT_EQ(report.GetSelectedCount(), 0u);
  EXPECT_EQ(report.GetFirstSelectedItemPosition(), nullptr);
  EXPECT_TRUE(report.EnsureVisible(2, FALSE));
  // Index 3 is past the three items.
  EXPECT_FALSE(report.EnsureVisible(3, FALSE));

  EXPECT_TRUE(report.DeleteItem(0));
  EXPECT_EQ(report.GetItemText(0, 0), "middle");
  EXPECT_TRUE(report.DeleteAllItems());
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(report.GetColumnWidth(0), 80) << "the columns stay";
}

TEST_F(ControlTest, ReportListsShowImagesMeasureTextAndReportDoubleClicks) {
  auto& report = Item<CListCtrl>(120);
  report.InsertColumn(0, "---", LVCFMT_LEFT, 25);
  CImageList images;
  images.Create(16, 16, ILC_MASK | ILC_COLOR32, 0, 1);
  images.Add(LoadIcon(nullptr, MAKEINTRESOURCE(31310)));
  // Returns the list set before, none here.
  EXPECT_EQ(report.SetImageList(&images, LVSIL_SMALL), nullptr);
  EXPECT_EQ(report.GetImageList(LVSIL_SMALL), &images);
  report.InsertItem(0, "with image", 0);
  // Image index -1 shows no icon.
  report.InsertItem(1, "without", -1);
  auto* tree = qobject_cast<QTreeWidget*>(report.GetWidget());
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(tree->topLevelItem(0)->icon(0).isNull());
  EXPECT_TRUE(tree->topLevelItem(1)->icon(0).isNull());

  // In the font the list draws with: the toolkit's, or one set on the list.
  EXPECT_EQ(report.GetStringWidth("abc"), QFontMetrics(tree->font()).horizontalAdvance("abc"));
  LOGFONT large;
  // A negative lfHeight asks for that many pixels, so the tree's font becomes 30 pixels high.
  large.lfHeight = -30;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&large));
  report.SetFont(&font);
  EXPECT_EQ(QFontInfo(tree->font()).pixelSize(), 30);
  EXPECT_EQ(report.GetStringWidth("abc"), QFontMetrics(tree->font()).horizontalAdvance("abc"));

  // With fixed metrics of 7 per character, abc measures 3 × 7 = 21.
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 12);
  EXPECT_EQ(report.GetStringWidth("abc"), 21);

  // The notification carries the list's id, 120, in idFrom.
  emit tree->itemDoubleClicked(tree->topLevelItem(1), 0);
  EXPECT_EQ(dialog_.events, std::vector<std::string>{"NM_DBLCLK 120"});
}

// Orders by the text the item data points at; the sort parameter 1 reverses.
int CompareTexts(LPARAM left, LPARAM right, LPARAM reverse) {
  // strcmp orders by byte, so Apple sorts before apple.
  const int order = std::strcmp(reinterpret_cast<const char*>(left), reinterpret_cast<const char*>(right));
  return reverse ? -order : order;
}

std::vector<std::string> ColumnTexts(const CListCtrl& report, int column) {
  std::vector<std::string> texts;
  for (int item = 0; item < report.GetItemCount(); ++item) texts.push_back(report.GetItemText(item, column).str());
  return texts;
}

TEST_F(ControlTest, ReportListsSortByTheirItemDataKeepingSelectionAndTheOrderOfEqualItems) {
  auto& report = Item<CListCtrl>(120);
  report.InsertColumn(0, "Key");
  report.InsertColumn(1, "Row");
  // Static so the pointers stored as item data stay valid while the list sorts and is checked.
  static const char* const keys[] = {"pear", "Apple", "fig", "apple", "fig"};
  for (int i = 0; i < 5; ++i) {
    report.InsertItem(i, keys[i]);
    report.SetItemText(i, 1, std::to_string(i).c_str());
    report.SetItemData(i, reinterpret_cast<DWORD_PTR>(keys[i]));
  }
  // Row 0 (pear) is selected and focused and row 4 (the second fig) is selected; both states must
  // follow their items.
  report.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  report.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);

  ASSERT_TRUE(report.SortItems(&CompareTexts, 0));
  EXPECT_EQ(ColumnTexts(report, 0), (std::vector<std::string>{"Apple", "apple", "fig", "fig", "pear"}));
  EXPECT_EQ(ColumnTexts(report, 1), (std::vector<std::string>{"1", "3", "2", "4", "0"}))
      << "equal items keep their order";
  // pear ends at index 4 and the second fig at index 3, each keeping its states.
  EXPECT_EQ(report.GetItemState(4, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(report.GetItemState(3, LVIS_SELECTED), LVIS_SELECTED);
  EXPECT_EQ(report.GetSelectedCount(), 2u);
  EXPECT_EQ(report.GetItemData(0), reinterpret_cast<DWORD_PTR>(keys[1])) << "the data goes with its item";

  ASSERT_TRUE(report.SortItems(&CompareTexts, 1));
  EXPECT_EQ(ColumnTexts(report, 0), (std::vector<std::string>{"pear", "fig", "fig", "apple", "Apple"}));
  // A null compare function refuses to sort.
  EXPECT_FALSE(report.SortItems(nullptr, 0));
}

TEST_F(ControlTest, AClickOnAReportColumnsHeaderTellsTheParentWhichColumn) {
  auto& report = Item<CListCtrl>(120);
  report.InsertColumn(0, "Profile", LVCFMT_LEFT, 80);
  report.InsertColumn(1, "Measurement", LVCFMT_LEFT, 80);
  auto* tree = qobject_cast<QTreeWidget*>(report.GetWidget());
  ASSERT_NE(tree, nullptr);
  dialog_.ShowWindow(SW_SHOW);
  QHeaderView* header = tree->header();
  // The click point is 10 pixels into the second section, halfway down the header.
  const QPoint second(header->sectionViewportPosition(1) + 10, header->height() / 2);
  // A press and then a release at the same point, both sent to the header's viewport, make one
  // click.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, second, header->viewport()->mapToGlobal(second), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &click);
  }
  EXPECT_EQ(dialog_.events, std::vector<std::string>{"LVN_COLUMNCLICK 1"});
}

TEST_F(ControlTest, ProgressBarsStayInTheirRangeAndWrapWhenStepping) {
  auto& bar = Item<CProgressCtrl>(130);
  int low = -1;
  int high = -1;
  // A new bar's range is 0 to 100.
  bar.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  bar.SetRange32(10, 50);
  EXPECT_EQ(bar.GetPos(), 10);
  // SetPos returns the old position, 10; 80 is past 50 and is clamped.
  EXPECT_EQ(bar.SetPos(80), 10);
  EXPECT_EQ(bar.GetPos(), 50) << "clamped to the range";
  // SetStep returns the old step, 10.
  EXPECT_EQ(bar.SetStep(15), 10);
  bar.SetPos(40);
  // StepIt returns the old position, 40, and 40 + 15 = 55 is past 50.
  EXPECT_EQ(bar.StepIt(), 40);
  EXPECT_EQ(bar.GetPos(), 15) << "55 is past the end: round to the start";
  // OffsetPos also returns the old position, then adds 5 to give 20.
  EXPECT_EQ(bar.OffsetPos(5), 15);
  EXPECT_EQ(bar.GetPos(), 20);
  // Narrowing the range to 0..10 clamps 20 to 10.
  bar.SetRange(0, 10);
  EXPECT_EQ(bar.GetPos(), 10);
}

TEST_F(ControlTest, EditsSelectReplaceAndCountLines) {
  auto& edit = Item<CEdit>(140);
  edit.SetWindowText("one\ntwo\nthree");
  EXPECT_EQ(edit.GetLineCount(), 3);
  EXPECT_FALSE(edit.GetModify());
  // Characters 4 to 7 are "two", the second line.
  edit.SetSel(4, 7);
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 7);
  edit.ReplaceSel("2");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "one\n2\nthree");
  // 11 characters, since each newline counts as one.
  EXPECT_EQ(edit.GetWindowTextLength(), 11);
  EXPECT_TRUE(edit.SetReadOnly(TRUE));
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
  EXPECT_TRUE(edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS) << "ES_WANTRETURN keeps Enter";
  char small[4];
  // A 4-byte buffer takes 3 characters and the terminator, and the count returned is 3.
  EXPECT_EQ(edit.GetWindowText(small, 4), 3);
  EXPECT_STREQ(small, "one");
}

TEST_F(ControlTest, StaticsDropPrefixMarksAndShowTheirIcons) {
  auto* shown = qobject_cast<QLabel*>(Item<CStatic>(150).GetWidget());
  ASSERT_NE(shown, nullptr);
  // The label shows the text without its & mark.
  EXPECT_EQ(shown->text(), "Name:");
  CString text;
  Item<CStatic>(150).GetWindowText(text);
  EXPECT_EQ(text, "&Name:") << "the window keeps its text";
  // With SS_NOPREFIX the & is shown as written.
  EXPECT_EQ(qobject_cast<QLabel*>(Item<CStatic>(151).GetWidget())->text(), "&Name:");

  auto& icon = Item<CStatic>(152);
  HICON loaded = icon.GetIcon();
  // The icon named by #31310 is the same handle LoadIcon gives for 31310.
  EXPECT_EQ(loaded, LoadIcon(nullptr, MAKEINTRESOURCE(31310)));
  EXPECT_FALSE(qobject_cast<QLabel*>(icon.GetWidget())->pixmap().isNull());
  // SetIcon returns the previous icon, and null removes the picture.
  EXPECT_EQ(icon.SetIcon(nullptr), loaded);
  EXPECT_TRUE(qobject_cast<QLabel*>(icon.GetWidget())->pixmap().isNull());
}

TEST_F(ControlTest, ButtonsFollowTheirStyles) {
  auto& manual = Item<CButton>(160);
  // BM_CLICK on a plain check box sends BN_CLICKED but does not toggle it.
  manual.SendMessage(BM_CLICK);
  EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED) << "a plain check box waits for the program";
  manual.SetCheck(BST_CHECKED);
  EXPECT_EQ(manual.GetCheck(), BST_CHECKED);
  EXPECT_EQ(dialog_.events, std::vector<std::string>{"BN_CLICKED 160"});

  auto& one = Item<CButton>(161);
  auto& two = Item<CButton>(162);
  auto& other = Item<CButton>(163);
  // One and Two share a group and Other starts the next, so clicking Two clears One but leaves
  // Other.
  one.SendMessage(BM_CLICK);
  other.SendMessage(BM_CLICK);
  two.SendMessage(BM_CLICK);
  EXPECT_EQ(one.GetCheck(), BST_UNCHECKED) << "the group's other radio button is cleared";
  EXPECT_EQ(two.GetCheck(), BST_CHECKED);
  EXPECT_EQ(other.GetCheck(), BST_CHECKED) << "another group is not touched";

  auto& go = Item<CButton>(164);
  go.EnableWindow(FALSE);
  go.SendMessage(BM_CLICK);
  EXPECT_EQ(dialog_.events.size(), 1u) << "a disabled button does not click";
  CBitmap picture;
  picture.CreateCompatibleBitmap(nullptr, 8, 8);
  // SetBitmap returns the previous bitmap, none here.
  EXPECT_EQ(go.SetBitmap(picture), nullptr);
  EXPECT_EQ(go.GetBitmap(), static_cast<HBITMAP>(picture));
  EXPECT_EQ(go.GetIcon(), nullptr);
}

// Exchanges with the controls of the test dialog.
class CExchangeDialog : public CControlsDialog {
 public:
  // Exchange loads these into the controls when save is FALSE and reads the controls back into
  // them when it is TRUE.
  int radio = 1;
  int comboIndex = 0;
  int listIndex = 0;
  CString comboText = "ap";
  BOOL save = FALSE;
  void Exchange() { UpdateData(save); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // The radio index counts from 161 through the group that ends before 163, so 1 means 162 and
    // -1 means none is checked.
    DDX_Radio(pDX, 161, radio);
    DDX_CBIndex(pDX, 101, comboIndex);
    DDX_LBIndex(pDX, 110, listIndex);
    DDX_CBString(pDX, 100, comboText);
  }
};

TEST(ControlExchange, RadioGroupsAndListsExchangeIndexes) {
  corvant::testing::TestApplication();
  corvant::testing::PreferredResources resources{{"DIALOG", "31300", kControlsTemplate}, {"ICON", "31310", IconPng()}};
  CExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create(kControlsDialog));
  static_cast<CComboBox*>(dialog.GetDlgItem(101))->AddString("x");
  static_cast<CComboBox*>(dialog.GetDlgItem(101))->AddString("y");
  static_cast<CListBox*>(dialog.GetDlgItem(110))->AddString("p");
  static_cast<CComboBox*>(dialog.GetDlgItem(100))->AddString("apple");
  // Index 5 is past list 110's single item, so loading it selects nothing; combo 101's index 1
  // selects y.
  dialog.listIndex = 5;
  dialog.comboIndex = 1;
  dialog.Exchange();
  EXPECT_EQ(dialog.IsDlgButtonChecked(162), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dialog.IsDlgButtonChecked(161), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(dialog.IsDlgButtonChecked(163), static_cast<UINT>(BST_UNCHECKED)) << "the next group is not part of it";
  CString text;
  dialog.GetDlgItemText(100, text);
  EXPECT_EQ(text, "apple") << "the first item starting with the text is selected";

  // Checks 163 and clears every other id from 161 to 163, whatever their groups.
  dialog.CheckRadioButton(161, 163, 163);
  EXPECT_EQ(dialog.IsDlgButtonChecked(163), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dialog.IsDlgButtonChecked(162), static_cast<UINT>(BST_UNCHECKED)) << "across groups, by id";
  // With 163 cleared, no button of 161's group is checked, so the radio reads -1 on saving.
  dialog.CheckDlgButton(163, BST_UNCHECKED);
  dialog.save = TRUE;
  dialog.Exchange();
  EXPECT_EQ(dialog.radio, -1);
  EXPECT_EQ(dialog.comboIndex, 1);
  EXPECT_EQ(dialog.listIndex, -1) << "an index past the end selects nothing";
  EXPECT_EQ(dialog.comboText, "apple");
  dialog.DestroyWindow();
}

}  // namespace
