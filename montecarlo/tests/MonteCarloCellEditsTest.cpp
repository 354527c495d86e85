// One cell of the Monte Carlo statistics edited as a person edits it, on
// the filter example after a run on the real server: Delete on a cell, a
// text typed into a cell already picked, a text the cell cannot read, an
// entry picked from the Profile list. Every row's text and the file Ctrl+S
// saves are compared before and after: a cell the row cannot be without
// stays with a message, a number the cell cannot read is refused by name, a
// limit that would pass the other is refused naming both values,
// a typed text replaces the cell's, and a row's results never outlive the
// profile and measurement they were measured for.

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/tests/GridCellClicks.h"
#include "app/tests/GridCellEdits.h"
#include "app/tests/GridRowDeletion.h"
#include "foundation/types/ZWDoubleEx.h"
#include "model/RecordValues.h"
#include "montecarlo/tests/MonteCarloExampleTest.h"
#include "platform/testing/Sandbox.h"

namespace corvant::montecarlo::testing {
namespace {

using corvant::app::testing::CellEdit;
using View = CMonteCarloStatisticsView;
using Json = nlohmann::json;

class MonteCarloCellEditsTest : public MonteCarloExampleTest {
 protected:
  // The statistics of the saved profile, as Ctrl+S writes them.
  Json SavedSpecifications() {
    SaveByKeys();
    return Json::parse(corvant::testing::ReadFile(ProfilePath()))["monteCarlo"]["specifications"];
  }
};

TEST_F(MonteCarloCellEditsTest, ACellEditedByKeysOrMouseChangesWhatItShouldAndNothingElse) {
  struct Case {
    const char* name;
    int column;
    CellEdit edit;
    const char* typed;
    // Refused: the words the message holds; null when the edit is taken.
    const char* refusal;
    // Taken: the number the cell holds after, saved under this key as shown.
    double value = 0;
    const char* savedKey = nullptr;
    // Refused for the other limit: the message names that limit's value too.
    int otherLimit = 0;
  };
  const Case cases[] = {
      {"Delete on the measurement", View::kMeasurementColumn, CellEdit::Delete, "", "Measurement cannot be left empty"},
      {"Delete on the profile", View::kProfileColumn, CellEdit::Delete, "", "Profile cannot be left empty"},
      {"Delete on Cursor Min", View::kCursorMinColumn, CellEdit::Delete, "", "Cursor Min cannot be left empty"},
      {"Delete on Cursor Max", View::kCursorMaxColumn, CellEdit::Delete, "", "Cursor Max cannot be left empty"},
      {"40% into Cursor Min", View::kCursorMinColumn, CellEdit::TypeIntoPicked, "40%", "40% is not a number"},
      {"abc into Cursor Min", View::kCursorMinColumn, CellEdit::TypeIntoPicked, "abc", "abc is not a number"},
      {"0,3 into Cursor Max", View::kCursorMaxColumn, CellEdit::TypeIntoPicked, "0,3", "0,3 is not a number"},
      {"-0.5 into Cursor Min", View::kCursorMinColumn, CellEdit::TypeIntoPicked, "-0.5", nullptr, -0.5, "min"},
      {"800m into Cursor Min", View::kCursorMinColumn, CellEdit::TypeIntoPicked, "800m", nullptr, 0.8, "min"},
      {"2k into Cursor Max", View::kCursorMaxColumn, CellEdit::TypeIntoPicked, "2k", nullptr, 2000, "max"},
      {"a Cursor Min above the Max", View::kCursorMinColumn, CellEdit::TypeIntoPicked, "1e6",
       "Cursor Min (1e6) must lie below Cursor Max (", 0, nullptr, View::kCursorMaxColumn},
      {"a Cursor Max below the Min", View::kCursorMaxColumn, CellEdit::TypeIntoPicked, "-5",
       "must lie below Cursor Max (-5).", 0, nullptr, View::kCursorMinColumn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyFreshExample();
    ASSERT_NO_FATAL_FAILURE(OpenAndRun());
    const Json savedBefore = SavedSpecifications();
    const auto rowsBefore = corvant::app::testing::RowTexts(Statistics(), 2);
    const CString otherShown =
        c.otherLimit ? Statistics().GetCellDisplayText(1, Statistics().Col(c.otherLimit)) : CString();
    m_interaction.ClearShown();
    if (c.refusal) m_interaction.QueueMessageBoxAnswer(IDOK);

    ASSERT_TRUE(corvant::app::testing::EditCell(Statistics(), 1, Statistics().Col(c.column), c.edit, c.typed));
    // A refused text stays in the editor to be mended; Escape gives the cell back.
    if (c.refusal) corvant::app::testing::PressEscape();
    Pump();

    const auto rowsAfter = corvant::app::testing::RowTexts(Statistics(), 2);
    const Json savedAfter = SavedSpecifications();
    if (c.refusal) {
      EXPECT_TRUE(Shown(c.refusal)) << ::testing::PrintToString(m_interaction.MessageBoxes().size());
      if (c.otherLimit) EXPECT_TRUE(Shown(("(" + otherShown + ")").GetString())) << otherShown.GetString();
      EXPECT_EQ(rowsAfter, rowsBefore);
      EXPECT_EQ(savedAfter, savedBefore);
    } else {
      EXPECT_TRUE(m_interaction.MessageBoxes().empty());
      const std::string shown = Cell(1, c.column);
      EXPECT_EQ(CZWDoubleEx(shown.c_str(), 14).GetValue(), c.value) << shown << ": the typed text replaced the cell's";
      EXPECT_EQ(rowsAfter[1], rowsBefore[1]) << "the other row is as it was";
      EXPECT_EQ(savedAfter[0][c.savedKey], shown);
      EXPECT_EQ(savedAfter[0]["results"], savedBefore[0]["results"]) << "the runs' values stay with their measurement";
    }
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// A row's Profile changed by picking another from its list measures
// another thing: its statistics, its graph and its saved run values go
// until it is evaluated again; the other row keeps its own. The cell is
// left by Enter, which moves on to the next row, or by a click on another
// cell of the same row, which keeps the row current.
TEST_F(MonteCarloCellEditsTest, AProfilePickedFromItsListEmptiesTheRowsResults) {
  for (bool byEnter : {true, false}) {
    SCOPED_TRACE(byEnter ? "left by Enter" : "left by a click in the row");
    CopyFreshExample();
    ASSERT_NO_FATAL_FAILURE(OpenAndRun());
    const auto rowsBefore = corvant::app::testing::RowTexts(Statistics(), 2);
    const ROWCOL profile = Statistics().Col(View::kProfileColumn);
    if (byEnter) {
      ASSERT_TRUE(corvant::app::testing::EditCell(Statistics(), 1, profile, CellEdit::PickNext));
      // Enter left the cell for the next row; the row is picked again to show its graph.
      ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(Statistics(), 1));
    } else {
      ASSERT_TRUE(corvant::app::testing::PickNextEntry(Statistics(), 1, profile));
      ASSERT_TRUE(corvant::app::testing::ClickCell(Statistics(), 1, Statistics().Col(View::kYieldColumn)));
    }
    Pump();
    EXPECT_EQ(Cell(1, View::kProfileColumn), "step.sim");
    for (int id : {View::kCursorMinColumn, View::kYieldColumn, View::kMeanColumn, View::kStdDevColumn,
                   View::kMedianColumn}) {
      EXPECT_EQ(Cell(1, id), "") << id;
    }
    EXPECT_EQ(corvant::app::testing::RowTexts(Statistics(), 2)[1], rowsBefore[1]);
    EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "step.sim::HighCutoff(V(out),3)");
    EXPECT_EQ(Graphs().GetHistogram().GetSampleCount(), 0) << "the graph shows no runs of the old profile";
    const Json saved = SavedSpecifications();
    EXPECT_EQ(saved[0]["profileName"], "step.sim");
    EXPECT_TRUE(saved[0]["results"].empty()) << "no run values of the old profile are saved for the new one";
    EXPECT_FALSE(saved[1]["results"].empty());
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// The statistics Ctrl+S saves read as the numbers the grid shows, to the
// digits a record keeps, and read back as they are: a yield of 99.74% is
// saved as 99.74%, not as the binary fraction that holds it
// (99.73999999999999%). (The limits are saved as the grid holds them.) The corner's runs are 5000 saved values, 1 to
// 5000, and a Cursor Min of 14 typed into its cell leaves 4987 of them
// between the limits.
TEST_F(MonteCarloCellEditsTest, TheSavedStatisticsReadAsTheNumbersShown) {
  Json profile = Json::parse(corvant::testing::ReadFile(ProfilePath()));
  Json& corner = profile["monteCarlo"]["specifications"][0];
  std::vector<double> runs;
  for (int value = 1; value <= 5000; ++value) runs.push_back(value);
  corner["results"] = runs;
  corner["max"] = "5000";
  profile["monteCarlo"]["settings"]["numOfRuns"] = "5000";
  WriteFile("sallen_key/sallen_key.qxp", profile.dump(1));
  ASSERT_NO_FATAL_FAILURE(Reopen());
  ASSERT_TRUE(corvant::app::testing::EditCell(Statistics(), 1, Statistics().Col(View::kCursorMinColumn),
                                              CellEdit::TypeIntoPicked, "14"));
  Pump();
  EXPECT_EQ(Statistics().GetCellDisplayText(1, Statistics().Col(View::kYieldColumn)), "99.7400%");

  const Json saved = SavedSpecifications();
  EXPECT_EQ(saved[0]["yield"], "99.74%");
  const std::pair<const char*, int> statistics[] = {
      {"yield", View::kYieldColumn},       {"mean", View::kMeanColumn},        {"stdDev", View::kStdDevColumn},
      {"sigma3", View::kThreeSigmaColumn}, {"sigma6", View::kSixSigmaColumn}, {"median", View::kMedianColumn}};
  for (const auto& [key, column] : statistics) {
    const std::string text = saved[0].value(key, "");
    ASSERT_FALSE(text.empty()) << key;
    const CZWDoubleEx number(text.c_str(), 14);
    EXPECT_EQ(corvant::model::SavedNumberText(number).str(), text) << key << " reads back as it is";
    const double shown = CZWDoubleEx(Cell(1, column).c_str(), 14).GetValue();
    EXPECT_NEAR(number.GetValue(), shown, 1e-13 * std::fabs(shown))
        << key << ": " << text << " for " << Cell(1, column);
  }
}

}  // namespace
}  // namespace corvant::montecarlo::testing
