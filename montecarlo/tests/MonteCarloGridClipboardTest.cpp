// Rows of the Monte Carlo statistics cut, copied and pasted with Ctrl+X,
// Ctrl+C and Ctrl+V on the filter example after a run on the real server:
// a pasted row is a whole row of its own, its results to come with the next
// run, before the row picked by its header, which stays as it was; a row
// the grid lists already and text that is no row of this grid are refused
// with a message; nothing lands past the last column; and what Ctrl+S saves
// is what the grid shows.

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/tests/GridCellClicks.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloExampleTest.h"
#include "platform/grid/GridClipboard.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::montecarlo::testing {
namespace {

using corvant::app::testing::ClipboardKey;
using corvant::app::testing::PressClipboardKey;
using corvant::app::testing::SelectRowByItsHeader;
using View = CMonteCarloStatisticsView;

using MonteCarloGridClipboardTest = MonteCarloExampleTest;

// The reported case: Overshoot cut, HighCutoff's header picked, Ctrl+V.
TEST_F(MonteCarloGridClipboardTest, ACutRowPastedOnAPickedRowComesInWholeBeforeIt) {
  OpenAndRun();
  const std::string cornerMean = Cell(1, View::kMeanColumn);
  const std::string cornerYield = Cell(1, View::kYieldColumn);

  PressOnRow(2, ClipboardKey::Cut);
  ASSERT_EQ(StatisticsColumn(View::kMeasurementColumn), (std::vector<std::string>{kCorner}));
  EXPECT_TRUE(corvant::app::testing::IsPasteOffered(Statistics())) << "what was cut can be pasted back";
  PressOnRow(1, ClipboardKey::Paste);

  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn), (std::vector<std::string>{kOvershoot, kCorner}));
  EXPECT_EQ(StatisticsColumn(View::kProfileColumn), (std::vector<std::string>{"step.sim", "response.sim"}));
  // The pasted row: no results until the next run, none of HighCutoff's.
  for (int id : {View::kYieldColumn, View::kMeanColumn, View::kStdDevColumn, View::kMedianColumn}) {
    EXPECT_EQ(Cell(1, id), "") << id;
  }
  EXPECT_EQ(Cell(2, View::kMeanColumn), cornerMean) << "the picked row stays as it was";
  EXPECT_EQ(Cell(2, View::kYieldColumn), cornerYield);
  EXPECT_TRUE(corvant::app::testing::NothingPastLastTitledColumn(Statistics(), 2));
  EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "step.sim::Overshoot(V(out))") << "the pasted row is current";
  EXPECT_EQ(Graphs().GetHistogram().GetSampleCount(), 0) << "and the graph shows its runs: none yet";
  EXPECT_TRUE(m_pDocument->IsModified());

  // Ctrl+S saves what the grid shows.
  const std::vector<std::string> shown = StatisticsColumn(View::kMeasurementColumn);
  SaveByKeys();
  EXPECT_FALSE(m_pDocument->IsModified());
  const nlohmann::json saved =
      nlohmann::json::parse(corvant::testing::ReadFile(ProfilePath()))["monteCarlo"]["specifications"];
  ASSERT_EQ(saved.size(), 2U);
  EXPECT_EQ(saved[0]["name"], kOvershoot);
  EXPECT_TRUE(saved[0]["results"].empty()) << "what is shown is what is saved: no run values of the cut row";
  EXPECT_FALSE(saved[1]["results"].empty());
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  Reopen();
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn), shown);
  EXPECT_EQ(Cell(1, View::kMeanColumn), "");
  EXPECT_EQ(Cell(2, View::kMeanColumn), cornerMean);
}

TEST_F(MonteCarloGridClipboardTest, APasteTheGridCannotTakeIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::function<void()> copy;
    const char* message;
  };
  const Case cases[] = {
      {"a row it lists already", [this] { PressOnRow(1, ClipboardKey::Copy); },
       "Every row on the clipboard is already in this grid"},
      {"a row of the raw values",
       [this] {
         Frame()->ActivateTab(kRawMeasTab);
         ASSERT_TRUE(SelectRowByItsHeader(Raw(), 1));
         PressClipboardKey(ClipboardKey::Copy);
         Frame()->ActivateTab(kStatisticsTab);
       },
       "Only whole rows of this grid can be pasted here"},
  };
  OpenAndRun();
  const auto before = corvant::app::testing::RowTexts(Statistics(), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_interaction.ClearShown();
    c.copy();
    m_interaction.QueueMessageBoxAnswer(IDOK);
    PressOnRow(2, ClipboardKey::Paste);
    EXPECT_TRUE(Shown(c.message));
    EXPECT_EQ(corvant::app::testing::RowTexts(Statistics(), static_cast<ROWCOL>(Statistics().GetDataRowCount())),
              before);
  }
  EXPECT_FALSE(m_pDocument->IsModified());
}

// Rows copied, mended in a spreadsheet that wrote its own numbers ("40%",
// "0,3") and pasted back with Ctrl+V: the rows come in, but their cursor
// limits are left empty rather than stored as texts that read as no
// number, and the message names each text refused; Ctrl+S saves no such
// text.
TEST_F(MonteCarloGridClipboardTest, PastedRowsLeaveNumbersTheirCellsCannotReadEmptyAndNameThem) {
  Reopen();
  m_interaction.ClearShown();
  PressOnRow(2, ClipboardKey::Cut);
  ASSERT_EQ(StatisticsColumn(View::kMeasurementColumn), (std::vector<std::string>{kCorner}));
  corvant::grid::TextTable rows = corvant::grid::ParseClipboardText(corvant::grid::GetClipboardText());
  ASSERT_EQ(rows.size(), 2U);
  const std::vector<std::string>& titles = rows.front();
  const auto cellUnder = [&](const char* title) -> std::string& {
    const auto at = std::find(titles.begin(), titles.end(), title);
    EXPECT_NE(at, titles.end()) << title;
    return rows[1][static_cast<std::size_t>(at - titles.begin())];
  };
  cellUnder("Cursor Min") = "40%";
  cellUnder("Cursor Max") = "0,3";
  ASSERT_TRUE(corvant::grid::SetClipboardText(corvant::grid::FormatClipboardText(rows)));

  m_interaction.QueueMessageBoxAnswer(IDOK);
  PressOnRow(1, ClipboardKey::Paste);
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn), (std::vector<std::string>{kOvershoot, kCorner}));
  EXPECT_EQ(Cell(1, View::kCursorMinColumn), "");
  EXPECT_EQ(Cell(1, View::kCursorMaxColumn), "");
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
  const std::string& message = m_interaction.MessageBoxes()[0].text;
  EXPECT_NE(message.find("40% (Cursor Min), 0,3 (Cursor Max)"), std::string::npos) << message;

  SaveByKeys();
  EXPECT_FALSE(m_pDocument->IsModified());
  std::ifstream saved(ProfilePath());
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("40%"), std::string::npos);
  EXPECT_EQ(text.find("0,3"), std::string::npos);
}

// Of two rows copied, one the grid still lists: the other comes in and the
// message names the one left out by its profile and measurement, as it
// names a row Send To does not send, rather than by its place.
TEST_F(MonteCarloGridClipboardTest, ARowTheGridListsAlreadyIsLeftOutOfAPasteByName) {
  Reopen();
  corvant::app::testing::PickedRows picked;
  ASSERT_TRUE(corvant::app::testing::PickRows(Statistics(), corvant::app::testing::RowPick::ShiftHeaders, 1,
                                              Statistics().Col(View::kProfileColumn), picked));
  PressClipboardKey(ClipboardKey::Copy);
  // Overshoot goes by the Delete key, which leaves the clipboard as it is.
  ASSERT_TRUE(SelectRowByItsHeader(Statistics(), 2));
  corvant::app::testing::DeleteSelectedRows(Statistics(), 2, corvant::app::testing::RowDeletion::DeleteKey,
                                            m_interaction);
  Pump();
  ASSERT_EQ(StatisticsColumn(View::kMeasurementColumn), (std::vector<std::string>{kCorner}));
  m_interaction.ClearShown();
  m_interaction.QueueMessageBoxAnswer(IDOK);
  PressOnRow(1, ClipboardKey::Paste);
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn), (std::vector<std::string>{kOvershoot, kCorner}));
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
  EXPECT_EQ(m_interaction.MessageBoxes()[0].text,
            std::string("Rows that are in this grid already were not pasted: response.sim ") + kCorner + ".");
}

// A row picked by its header and the next one added with Shift+Down are
// copied whole with Ctrl+C, as a Shift+click on the next header picks
// them, rather than as the empty header cells beside them or the cells
// from one clicked before.
TEST_F(MonteCarloGridClipboardTest, ShiftDownFromARowPickedByItsHeaderCopiesBothRowsWhole) {
  Reopen();
  // A cell clicked first, as a person works in the grid before picking.
  ASSERT_TRUE(SelectRowByItsHeader(Statistics(), 1));
  ASSERT_TRUE(corvant::app::testing::ClickCell(Statistics(), 1, Statistics().Col(View::kProfileColumn)));
  ASSERT_TRUE(SelectRowByItsHeader(Statistics(), 1));
  // Shift goes down first, as a keyboard sends it.
  QWidget* grid = QApplication::focusWidget();
  QTest::keyPress(grid, Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyRelease(grid, Qt::Key_Shift, Qt::NoModifier);
  Pump();
  PressClipboardKey(ClipboardKey::Copy);
  const corvant::grid::TextTable rows = corvant::grid::ParseClipboardText(corvant::grid::GetClipboardText());
  ASSERT_EQ(rows.size(), 3U) << corvant::grid::GetClipboardText();
  const auto at = std::find(rows[0].begin(), rows[0].end(), "Measurement");
  ASSERT_NE(at, rows[0].end());
  const std::size_t measurement = static_cast<std::size_t>(at - rows[0].begin());
  EXPECT_EQ(rows[1][measurement], kCorner);
  EXPECT_EQ(rows[2][measurement], kOvershoot);
}

// A cursor limit typed as a text the cell cannot read is refused at once
// with a message naming it; the limit and the yield stay as they were.
TEST_F(MonteCarloGridClipboardTest, ACursorLimitTheCellCannotReadIsRefusedByName) {
  OpenAndRun();
  View& view = Statistics();
  const ROWCOL min = view.Col(View::kCursorMinColumn);
  const std::string limit = Cell(1, View::kCursorMinColumn);
  const std::string yield = Cell(1, View::kYieldColumn);
  for (const char* typed : {"40%", "abc", "0,3"}) {
    SCOPED_TRACE(typed);
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(corvant::app::testing::TypeIntoCell(view, view.GetWidget(), 1, min, typed));
    // The refused text stays in the editor for the user to mend; here it is
    // dropped.
    view.TransferCurrentCell(FALSE);
    Pump();
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
    EXPECT_NE(m_interaction.MessageBoxes()[0].text.find(typed), std::string::npos);
    EXPECT_EQ(Cell(1, View::kCursorMinColumn), limit);
    EXPECT_EQ(Cell(1, View::kYieldColumn), yield);
  }
}

}  // namespace
}  // namespace corvant::montecarlo::testing
