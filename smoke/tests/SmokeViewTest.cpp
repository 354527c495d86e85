// The Smoke grid in its window: rows of a run, the filters' commands, the
// title, the hints of the run road, the workspace and the batch output.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>

#include "app/document/GenericQXView.h"
#include "app/status/ManagerMessages.h"
#include "core/frame/ZWMainFrame.h"
#include "platform/mfc/Dialog.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/Sandbox.h"
#include "smoke/SmokeCommands.h"
#include "smoke/frame/SmokeFilter.h"
#include "smoke/tests/SmokeTestSupport.h"

namespace corvant::smoke::testing {
namespace {

using Texts = std::vector<std::string>;

// An item's state as a menu shows it.
struct ItemState {
  bool enabled = false;
  bool checked = false;
  // The defaulted == compares both fields, so EXPECT_EQ can compare states; the << below prints
  // them when a check fails.
  bool operator==(const ItemState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ItemState& state) {
  return out << (state.enabled ? "enabled" : "greyed") << (state.checked ? ", checked" : "");
}
using MenuStates = std::map<std::string, ItemState>;

// An item's text without its shortcut.
std::string ItemText(const QString& text) { return text.section('\t', 0, 0).toStdString(); }

// Opens the menu as the menu bar opens it, so that it asks for its items'
// state, and notes each item's state by its text, sub-menus' items included.
void NoteMenu(QMenu* menu, MenuStates& states) {
  menu->popup(QPoint(0, 0));
  for (QAction* action : menu->actions()) {
    // Sub-menus feed the same map, so an item text that appears in two menus keeps the state it
    // had in the last one noted.
    if (action->menu()) NoteMenu(action->menu(), states);
    else if (!action->isSeparator()) states[ItemText(action->text())] = {action->isEnabled(), action->isChecked()};
  }
  // Closed again once its items have been read.
  menu->hide();
}

// Matches the exact text, mnemonic "&" included, and returns null when no item matches or the item
// has no sub-menu.
QMenu* SubMenu(const QWidget* menu, const QString& title) {
  for (QAction* action : menu->actions()) {
    if (action->text() == title) return action->menu();
  }
  return nullptr;
}

// Keys the recorded popup's items by text, as NoteMenu does; an item with children is not noted
// itself, only its children are.
void NotePopup(const std::vector<platform::PopupMenuItem>& items, MenuStates& states) {
  for (const auto& item : items) {
    if (!item.items.empty()) NotePopup(item.items, states);
    else if (!item.separator) states[item.text] = {item.enabled, item.checked};
  }
}

class SmokeViewTest : public SmokeWindowTest {
 protected:
  // SmokeViewSettings::Shared() is one object shared by every Smoke window, so it is reset both
  // before and after each test to keep one test's filters from carrying into the next.
  SmokeViewTest() { SmokeViewSettings::Shared() = SmokeViewSettings(); }
  ~SmokeViewTest() override { SmokeViewSettings::Shared() = SmokeViewSettings(); }

  // How the view's update handler leaves the command's item.
  corvant::testing::CommandState State(UINT id) { return corvant::testing::UpdateCommand(*View(), id, TRUE); }
  // The status cell's tooltip carries the status text.
  std::string Tip(ROWCOL row) {
    return Style(row, CSmokeView::kStatusColumn).GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT).str();
  }
  std::string Instructions() {
    // The instructions sit in the row just after the last data row, in column 1; with no data rows
    // this is row 1.
    const int row = View()->GetDataRowCount() + 1;
    return View()->GetValueRowCol(static_cast<ROWCOL>(row), 1).str();
  }
};

TEST_F(SmokeViewTest, ARunFillsOneRowPerRecordAndTypeSortedByTheBarDescending) {
  // Bar values 40, 95 and 101, with masks 2, 7 and 1.
  SetResults({{"R1", "PDM", 2, 0.25, 40}, {"Q1", "IC", 7, 0.6, 95}, {"C1", "CV", 1, 25, 101}});
  ASSERT_NE(OpenProfile(), nullptr);
  ASSERT_NE(View(), nullptr);
  // Before any run, the grid shows the instructions for a missing result.
  EXPECT_EQ(Instructions(), "Results not found...  Select a transient profile and run Smoke Analysis.");
  ASSERT_TRUE(RunSmoke());

  // Three records times three types make 9 rows, even where the mask has no limit for a type.
  EXPECT_EQ(View()->GetDataRowCount(), 9) << "three types of each record, with or without a limit";
  EXPECT_EQ(Column(CSmokeView::kComponentColumn), (Texts{"C1", "C1", "C1", "Q1", "Q1", "Q1", "R1", "R1", "R1"}));
  // Sorted by the bar value, highest first: 101, 95, 40.
  EXPECT_EQ(Column(CSmokeView::kBarColumn), (Texts{"101", "101", "101", "95", "95", "95", "40", "40", "40"}));
  EXPECT_EQ(Column(CSmokeView::kTypeColumn),
            (Texts{"Average", "Peak", "RMS", "Average", "Peak", "RMS", "Average", "Peak", "RMS"}))
      << "a record's rows keep their order among equal bars";
  // Row 2 is C1's peak row: rated 25, with the fixture's factor 0.8 giving derating 80 and a
  // derated maximum of 20; the measured value is 20 × 101 / 100 = 20.2, shown with four decimals.
  EXPECT_EQ(Cell(2, CSmokeView::kParameterColumn), "CV");
  EXPECT_EQ(Cell(2, CSmokeView::kRatedColumn), "25");
  EXPECT_EQ(Cell(2, CSmokeView::kDeratingColumn), "80");
  EXPECT_EQ(Cell(2, CSmokeView::kDeratedMaxColumn), "20");
  EXPECT_EQ(Cell(2, CSmokeView::kMeasuredColumn), "20.2000");
  // A record without a status string shows "Okay".
  EXPECT_EQ(Tip(2), "Okay");
  // The colours follow the bars' levels: 101 is red, 95 amber, 40 green.
  EXPECT_EQ(Style(2, CSmokeView::kBarColumn).GetTextColor(), kBarRed);
  EXPECT_EQ(Style(4, CSmokeView::kBarColumn).GetTextColor(), kBarAmber);
  EXPECT_EQ(Style(7, CSmokeView::kBarColumn).GetTextColor(), kBarGreen);
  // C1 has a peak limit only: its average and RMS rows are greyed, with the explanation.
  EXPECT_EQ(Tip(1), "Average limits are not typically defined for this parameter.\nComparisons may not be valid.");
  EXPECT_EQ(Tip(3), "RMS limits are not typically defined for this parameter.\nComparisons may not be valid.");
  // Row 1 (C1, average, no limit, 101) is dark grey; row 8 (R1, peak, no limit, 40) is the plain
  // grey.
  EXPECT_EQ(Style(1, CSmokeView::kBarColumn).GetTextColor(), kBarDarkGray);
  EXPECT_EQ(Style(8, CSmokeView::kBarColumn).GetTextColor(), kBarGray);
  EXPECT_EQ(View()->GetTitle(), "Smoke - tran.sim  [ No Derating ] Component Filter = [ *] ");
  EXPECT_TRUE(View()->IsReadOnly());
}

// One record at 50 per cent with a fatal status and one at 99 per cent with a warning; each has a
// limit for one type only.
TEST_F(SmokeViewTest, TheStatusCellShowsTheServersWarningsAndErrorsOverTheLimit) {
  SetResults({{"Q1", "VCE", 1, 40, 50, "Fatal: above the rated maximum"},
              {"R1", "PDM", 2, 0.25, 99, "Warning: above the derated maximum"}});
  OpenProfile();
  ASSERT_TRUE(RunSmoke());
  // The command toggles: hide, show, then hide again.
  Command(ID_SMOKE_HIDE_INVALID);
  EXPECT_EQ(View()->GetDataRowCount(), 2) << "the rows without a limit are hidden";
  EXPECT_EQ(State(ID_SMOKE_HIDE_INVALID).checked, 1);
  Command(ID_SMOKE_HIDE_INVALID);
  EXPECT_EQ(View()->GetDataRowCount(), 6);
  Command(ID_SMOKE_HIDE_INVALID);
  ASSERT_EQ(View()->GetDataRowCount(), 2);
  // R1, at 99, sorts above Q1, at 50.
  EXPECT_EQ(Tip(1), "Warning: above the derated maximum");
  EXPECT_EQ(Tip(2), "Fatal: above the rated maximum") << "an error shows on a valid row too";
  EXPECT_TRUE(HasLine("Component: Q1, Parameter: VCE", 3));
}

TEST_F(SmokeViewTest, TheTypeCommandsChooseTheRowsAndAnEmptyGridSaysWhy) {
  SetResults({{"Q1", "IC", 7, 0.6, 30}});
  OpenProfile();
  ASSERT_TRUE(RunSmoke());
  // Turning off Average and RMS leaves only the Peak row.
  Command(ID_SMOKE_AVERAGE);
  Command(ID_SMOKE_RMS);
  EXPECT_EQ(Column(CSmokeView::kTypeColumn), (Texts{"Peak"}));
  EXPECT_EQ(State(ID_SMOKE_AVERAGE).checked, 0);
  EXPECT_EQ(State(ID_SMOKE_PEAK).checked, 1);
  Command(ID_SMOKE_PEAK);
  // Turning off Peak as well leaves no type, so the grid is empty and explains why.
  EXPECT_EQ(View()->GetDataRowCount(), 0);
  EXPECT_EQ(Instructions(), "No type selected.  Choose Average, Peak, and/or RMS from the Smoke menu.");
  Command(ID_SMOKE_RMS);
  EXPECT_EQ(View()->GetDataRowCount(), 1);
  // Once rows are shown, the instructions are empty.
  EXPECT_EQ(Instructions(), "");

  // A run starts with every type when none was chosen.
  Command(ID_SMOKE_RMS);
  ASSERT_TRUE(RunSmoke());
  EXPECT_EQ(SmokeViewSettings::Shared().typeMask, 7);
  EXPECT_EQ(View()->GetDataRowCount(), 3);
}

TEST_F(SmokeViewTest, CategoriesDescriptionsAndTheBarTitleFollowTheirCommands) {
  SetResults({{"Q1", "IC", 2, 0.6, 30, "", "collector current"}, {"Q1", "VCE", 1, 40, 20, "", "collector voltage"}});
  OpenProfile();
  ASSERT_TRUE(RunSmoke());
  // While All Parameters is on, the category items are greyed.
  EXPECT_FALSE(State(ID_SMOKE_CURRENT_PARAMS).enabled) << "all parameters are on";
  Command(ID_SMOKE_ALL_PARAMS);
  // All Parameters off with no category chosen empties the grid.
  EXPECT_EQ(View()->GetDataRowCount(), 0);
  EXPECT_TRUE(State(ID_SMOKE_CURRENT_PARAMS).enabled);
  Command(ID_SMOKE_VOLTAGE_PARAMS);
  // Only VCE's three rows pass the voltage category.
  EXPECT_EQ(Column(CSmokeView::kParameterColumn), (Texts{"VCE", "VCE", "VCE"}));
  Command(ID_SMOKE_ALL_PARAMS);
  EXPECT_FALSE(State(ID_SMOKE_VOLTAGE_PARAMS).enabled);
  // Turning All Parameters back on greys the voltage item but keeps its check.
  EXPECT_EQ(State(ID_SMOKE_VOLTAGE_PARAMS).checked, 1) << "disabled, the choice is kept";

  Command(ID_SMOKE_DESCRIPTIONS);
  // Descriptions replace the keyword in the cell, and the keyword moves to the cell's tooltip.
  EXPECT_EQ(Cell(1, CSmokeView::kParameterColumn), "collector current");
  EXPECT_EQ(Style(1, CSmokeView::kParameterColumn).GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT), "IC");

  // Row 0 is the header row; the bar column's header names the bar mode.
  const auto title = [this] { return View()->GetValueRowCol(0, View()->GridColumn(CSmokeView::kBarColumn)).str(); };
  EXPECT_EQ(title(), "% Max");
  Command(ID_SMOKE_BAR_DELTA);
  EXPECT_EQ(title(), "% Delta");
  EXPECT_EQ(State(ID_SMOKE_BAR_DELTA).checked, 1);
  Command(ID_SMOKE_BAR_ABSOLUTE);
  EXPECT_EQ(title(), "Absolute");
  // Delete stays greyed, as the grid is read-only.
  EXPECT_FALSE(State(ID_SMOKE_DELETE).enabled);
}

TEST_F(SmokeViewTest, TheComponentFilterDialogShowsTheFilterAndItsTextChoosesTheRows) {
  SetResults({{"R1", "PDM", 2}, {"R10", "PDM", 2}, {"Q1", "IC", 2}});
  OpenProfile();
  ASSERT_TRUE(RunSmoke());
  // With showInvalid off, each record gives only its one row with a limit, so there is one row per
  // component.
  SmokeViewSettings::Shared().showInvalid = 0;
  const auto filter = [this](const char* text) {
    // The dialog's answer types the text into the filter edit, then presses OK.
    m_interaction.QueueDialogAnswer(IDOK, [text](platform::ModalDialog& dialog) {
      auto& window = Modal<CDialog>(dialog);
      CString shown;
      window.GetDlgItemText(CSmokeFilter::kFilterEdit, shown);
      window.SetDlgItemText(CSmokeFilter::kFilterEdit, text);
    });
    Command(ID_SMOKE_COMPONENT_FILTER);
  };
  filter("R?");
  // "R?" takes R1 but not R10.
  EXPECT_EQ(Column(CSmokeView::kComponentColumn), (Texts{"R1"}));
  EXPECT_EQ(View()->GetTitle(), "Smoke - tran.sim  [ No Derating ] Component Filter = [ R?] ");
  filter(" ");
  EXPECT_EQ(View()->GetDataRowCount(), 3) << "an empty filter shows every component";
  // A blank filter is shown as empty brackets in the title.
  EXPECT_EQ(View()->GetTitle(), "Smoke - tran.sim  [ No Derating ] Component Filter = [ ] ");
  m_interaction.QueueDialogAnswer(IDCANCEL);
  Command(ID_SMOKE_COMPONENT_FILTER);
  // Cancel leaves the filter as it was.
  EXPECT_EQ(View()->GetComponentFilter(), "");
}

TEST_F(SmokeViewTest, TheFiltersAreKeptInTheWorkspaceFromOneWindowToTheNext) {
  OpenProfile();
  Command(ID_SMOKE_AVERAGE);
  Command(ID_SMOKE_BAR_ABSOLUTE);
  Command(ID_SMOKE_DESCRIPTIONS);
  // Hiding the Smoke window closes its view, as the null View() below confirms.
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, 0);
  Pump();
  ASSERT_EQ(View(), nullptr);
  // Reset, so the values checked below can come back only from the workspace.
  SmokeViewSettings::Shared() = SmokeViewSettings();
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  Pump();
  ASSERT_NE(View(), nullptr);
  // One bit cleared from 7 gives 5, from the Average command; the bar mode and descriptions are
  // the ones the other two commands set.
  EXPECT_EQ(SmokeViewSettings::Shared().typeMask, 5);
  EXPECT_EQ(SmokeViewSettings::Shared().barMode, 3);
  EXPECT_EQ(SmokeViewSettings::Shared().descriptions, 1);
}

TEST_F(SmokeViewTest, ABatchRunWritesTheGridsTextIntoTheOutputFile) {
  SetResults({{"Q1", "IC", 2, 0.6, 30}});
  OpenProfile();
  const std::string out = PathOf("out.txt");
  // Opened before the run so that the run's grid is written to it; the Flush below comes before
  // the file is read.
  ASSERT_TRUE(Manager()->OpenBatchOutputFile(out.c_str()));
  ASSERT_TRUE(RunSmoke());
  Manager()->GetBatchOutput()->Flush();
  const std::string text = corvant::testing::ReadFile(out);
  EXPECT_NE(text.find("---QXSmokeView---"), std::string::npos) << text;
  EXPECT_NE(text.find("Q1"), std::string::npos) << text;
  EXPECT_NE(text.find("Average"), std::string::npos) << text;
}

TEST_F(SmokeViewTest, TheWindowPrintsItsGrid) {
  std::vector<ResultSpec> results;
  // 60 records, each giving three rows, make 180 rows.
  for (int i = 0; i < 60; ++i) results.emplace_back("R" + std::to_string(i + 1), "PDM", 2, 0.25, i);
  SetResults(results);
  OpenProfile();
  ASSERT_TRUE(RunSmoke());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PathOf("smoke.pdf")));
  CGenericQXView* view = CGenericQXView::Of(m_pDocument);
  ASSERT_NE(view, nullptr);
  // The returned count must be at least 2 for the 180 rows.
  EXPECT_GE(view->PrintTo(printer, FALSE), 2u) << "180 rows take more than a page";
  EXPECT_GT(std::filesystem::file_size(PathOf("smoke.pdf")), 0u);
}

TEST_F(SmokeViewTest, ARightClickShowsTheSmokeViewsPopup) {
  SetResults({{"Q1", "IC", 2}});
  OpenProfile();
  ASSERT_TRUE(RunSmoke());
  const CPoint point = View()->CalcRectFromRowCol(1, 2).CenterPoint();
  // Calls the grid's right-click handler directly, without a mouse event.
  View()->OnRButtonClickedRowCol(1, 2, 0, point);
  ASSERT_EQ(m_interaction.PopupMenus().size(), 1u);
  const auto& items = m_interaction.PopupMenus()[0].items;
  ASSERT_FALSE(items.empty());
  // The popup starts with the Average item and includes the component filter command.
  EXPECT_EQ(items[0].id, ID_SMOKE_AVERAGE);
  EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                          [](const platform::PopupMenuItem& item) { return item.id == ID_SMOKE_COMPONENT_FILTER; }));
}

}  // namespace
}  // namespace corvant::smoke::testing

namespace corvant::smoke::testing {
namespace {

// A right click on the grid, as the mouse gives it, on a row that is not
// the current one: the row becomes current and the menu that comes up
// reads, item by item, as the menu bar's Smoke and Edit menus read.
TEST_F(SmokeViewTest, AContextMenuIsEnabledAndCheckedAsTheMenuBarIs) {
  // Two records with a limit for every type, so each gives three rows.
  SetResults({{"Q1", "IC", 7, 0.6, 30}, {"R1", "PDM", 7, 0.25, 40}});
  OpenProfile();
  ASSERT_TRUE(RunSmoke());
  // Turning off Peak gives the menus a mix of checked and unchecked items to compare.
  Command(ID_SMOKE_PEAK);
  // Row 1 is made current, so the click on row 3 must move the current cell.
  View()->SetCurrentCell(1, 2);
  const CPoint at = View()->CalcRectFromRowCol(3, 2).CenterPoint();
  // A real mouse event at the centre of row 3, column 2.
  QTest::mouseClick(View()->GetWidget(), Qt::RightButton, Qt::NoModifier, QPoint(at.x, at.y));
  ROWCOL row = 0, col = 0;
  ASSERT_TRUE(View()->GetCurrentCell(row, col));
  EXPECT_EQ(row, 3u) << "the row clicked became current first";
  ASSERT_EQ(m_interaction.PopupMenus().size(), 1u);
  MenuStates popup;
  NotePopup(m_interaction.PopupMenus()[0].items, popup);

  // The program's title update puts the open profile's menus in the menu bar.
  m_pFrame->CMainFrame::UpdateTitle("d");
  QMainWindow* window = m_pFrame->GetMainWindow();
  // Both menus are looked up by their texts, mnemonics included.
  QMenu* analysis = SubMenu(window->menuBar(), "&Analysis");
  QMenu* edit = SubMenu(window->menuBar(), "&Edit");
  ASSERT_NE(analysis, nullptr);
  ASSERT_NE(edit, nullptr);
  MenuStates bar;
  // The Analysis menu is opened before the Smoke sub-menu is looked up and read, and is closed
  // once that is done.
  analysis->popup(QPoint(0, 0));
  QMenu* smoke = SubMenu(analysis, "Smo&ke");
  ASSERT_NE(smoke, nullptr);
  NoteMenu(smoke, bar);
  analysis->hide();
  NoteMenu(edit, bar);
  int compared = 0;
  // Only items found in both the popup and the menu bar are compared; the others are skipped.
  for (const auto& [text, state] : popup) {
    auto found = bar.find(text);
    if (found == bar.end()) continue;
    EXPECT_EQ(state, found->second) << text;
    ++compared;
  }
  EXPECT_GE(compared, 15) << "the smoke items and the grid actions are in both";

  // The popup reflects the settings: Average is checked, Peak is not, and Current Parameters is
  // greyed while All Parameters is on.
  EXPECT_EQ(popup["&Average Values"], (ItemState{true, true}));
  EXPECT_EQ(popup["Pea&k Values"], (ItemState{true, false}));
  EXPECT_EQ(popup["All &Parameters"], (ItemState{true, true}));
  EXPECT_EQ(popup["Cu&rrent Parameters"], (ItemState{false, false}));
  // Editing actions are greyed on the read-only results, while Copy stays enabled.
  for (const char* action : {"Cu&t", "&Paste", "&Delete"}) {
    EXPECT_FALSE(popup[action].enabled) << action << " on the read-only results";
  }
  EXPECT_TRUE(popup["&Copy"].enabled);
}

}  // namespace
}  // namespace corvant::smoke::testing
