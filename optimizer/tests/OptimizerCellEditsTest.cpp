// One cell of the optimizer window's goals and parameters edited as a
// person edits it, on the filter example over the real server: Delete or
// Ctrl+X on a cell, its text emptied in its editor, a text typed into a
// cell already picked, a text the cell cannot read, a Min above the Max.
// Every row's text and the file Ctrl+S saves are compared before and
// after: a cell the row cannot be without (a goal's profile, measurement
// and weight; a parameter's component, name, Min and Max) stays with a
// message, a number the cell cannot take is refused naming the column and
// the text, by one rule in every number cell ("3x" is no number in a Min
// or a weight), a part's value the design does not have is refused naming
// the part and the parameter, and a typed text replaces the cell's (a
// weight of 1 typed over with 800m is 0.8, not 1.8). A refused text is given back once its
// message is closed, and leaves the profile as changed as it was.

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tests/FilterReference.h"
#include "app/tests/GridCellClicks.h"
#include "app/tests/GridCellEdits.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "foundation/types/ZWDoubleEx.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"

namespace corvant::optimizer::testing {
namespace {

using corvant::app::testing::CellEdit;
using Params = COptimizerParametersView;
using Specs = COptimizerSpecificationsView;
using Json = nlohmann::json;

class OptimizerCellEditsTest : public OptimizerWindowTest {
 protected:
  OptimizerCellEditsTest() { m_fake.Uninstall(); }

  std::string ProfilePath() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }

  // A fresh copy of the example opened; its window shown.
  void OpenExample() {
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
    ASSERT_NE(Frame(), nullptr);
    Pump();
  }

  // The next run's inputs as Ctrl+S writes them.
  Json Saved(COptimizerGridView& view) {
    EXPECT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    return Json::parse(corvant::testing::ReadFile(ProfilePath()))["optimizer"]["runs"].back();
  }

  bool Shown(const char* text) const {
    for (const auto& box : m_interaction.MessageBoxes()) {
      if (box.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(OptimizerCellEditsTest, ACellEditedByKeysChangesWhatItShouldAndNothingElse) {
  struct Case {
    const char* name;
    bool goals;  // else the parameters
    int column;
    CellEdit edit;
    const char* typed;
    // Refused: the words the message holds; null when the edit is taken.
    const char* refusal;
    // Taken: the number the cell holds after, saved under this key as shown.
    double value = 0;
    const char* savedKey = nullptr;
  };
  const Case cases[] = {
      {"Delete on a goal's profile", true, Specs::kProfileColumn, CellEdit::Delete, "", "Profile cannot be left empty"},
      {"Delete on a goal's measurement", true, Specs::kMeasurementColumn, CellEdit::Delete, "",
       "Measurement cannot be left empty"},
      {"Delete on a weight", true, Specs::kWeightColumn, CellEdit::Delete, "", "Weight cannot be left empty"},
      {"Ctrl+X on a weight", true, Specs::kWeightColumn, CellEdit::Cut, "", "Weight cannot be left empty"},
      {"a goal's measurement emptied", true, Specs::kMeasurementColumn, CellEdit::Empty, "",
       "Measurement cannot be left empty"},
      {"800m over the weight 1", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "800m", nullptr, 0.8, "weight"},
      {"-0.5 into a weight", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "-0.5", "Weight: -0.5 is below 0"},
      {"40% into a weight", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "40%",
       "Weight: 40% is not a number"},
      {"2x into a weight", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "2x", "Weight: 2x is not a number"},
      {"3x into a weight", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "3x", "Weight: 3x is not a number"},
      {"Delete on a parameter's component", false, Params::kComponentColumn, CellEdit::Delete, "",
       "Component cannot be left empty"},
      {"Delete on a parameter's name", false, Params::kParameterColumn, CellEdit::Delete, "",
       "Parameter cannot be left empty"},
      {"Delete on a parameter's Min", false, Params::kMinColumn, CellEdit::Delete, "", "Min cannot be left empty"},
      {"Delete on a parameter's Max", false, Params::kMaxColumn, CellEdit::Delete, "", "Max cannot be left empty"},
      {"Ctrl+X on a parameter's component", false, Params::kComponentColumn, CellEdit::Cut, "",
       "Component cannot be left empty"},
      {"Ctrl+X on a parameter's Max", false, Params::kMaxColumn, CellEdit::Cut, "", "Max cannot be left empty"},
      {"a parameter's name emptied", false, Params::kParameterColumn, CellEdit::Empty, "",
       "Parameter cannot be left empty"},
      {"a parameter's Min emptied", false, Params::kMinColumn, CellEdit::Empty, "", "Min cannot be left empty"},
      {"40% into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "40%",
       "Min: 40% is not a number"},
      {"abc into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "abc",
       "Min: abc is not a number"},
      {"3x into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "3x",
       "Min: 3x is not a number"},
      {"0,3 into a parameter's Max", false, Params::kMaxColumn, CellEdit::TypeIntoPicked, "0,3",
       "Max: 0,3 is not a number"},
      {"1e3k into a Min below the Max 100k", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "1e3k",
       "The Min 1e3k is above this parameter's Max 100k"},
      {"500 into a Max above the Min 1k", false, Params::kMaxColumn, CellEdit::TypeIntoPicked, "500",
       "The Max 500 is below this parameter's Min 1k"},
      {"800m into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "800m", nullptr, 0.8,
       "min"},
      {"-0.5 into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "-0.5", nullptr, -0.5,
       "min"},
      {"the Max 100k as Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "100k", nullptr, 100e3, "min"},
      {"1megOhm into a parameter's Max", false, Params::kMaxColumn, CellEdit::TypeIntoPicked, "1megOhm", nullptr,
       1e6, "max"},
      // The row names a value the design has, or it would be a parameter
      // no run can vary: an inductor's "l" typed for the resistor R1, the
      // capacitor C1 typed over R1 of its "r", a part the design has not.
      {"l into the resistor's parameter", false, Params::kParameterColumn, CellEdit::TypeIntoPicked, "l",
       "The design has no parameter l of R1, so l was not taken: the parameters it gives R1 are r."},
      {"C1 over the resistor R1 of its r", false, Params::kComponentColumn, CellEdit::TypeIntoPicked, "C1",
       "The design has no parameter r of C1, so C1 was not taken: the parameters it gives C1 are c."},
      {"a part the design has not", false, Params::kComponentColumn, CellEdit::TypeIntoPicked, "X9",
       "The design has no part X9, so X9 was not taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenExample());
    COptimizerGridView& view = c.goals ? static_cast<COptimizerGridView&>(Specs()) : Params();
    const char* list = c.goals ? "specifications" : "parameters";
    const Json before = Saved(view)[list];
    const auto rowsBefore = corvant::app::testing::RowTexts(view, static_cast<ROWCOL>(view.GetDataRowCount()));
    m_interaction.ClearShown();
    if (c.refusal) m_interaction.QueueMessageBoxAnswer(IDOK);

    ASSERT_TRUE(corvant::app::testing::EditCell(view, 1, view.Col(c.column), c.edit, c.typed));
    if (c.refusal) {
      // The message closed, the refused text is gone: no editor holds it
      // for a later click to type into, and Escape changes nothing.
      EXPECT_FALSE(view.IsActiveCurrentCell());
      corvant::app::testing::PressEscape();
      EXPECT_FALSE(m_pDocument->IsModified()) << "nothing changed, so closing asks nothing";
    }
    Pump();

    auto rowsAfter = corvant::app::testing::RowTexts(view, static_cast<ROWCOL>(view.GetDataRowCount()));
    const Json after = Saved(view)[list];
    if (c.refusal) {
      EXPECT_TRUE(Shown(c.refusal));
      EXPECT_EQ(rowsAfter, rowsBefore);
      EXPECT_EQ(after, before);
    } else {
      EXPECT_TRUE(m_interaction.MessageBoxes().empty());
      const std::string shown = Cell(view, 1, c.column);
      EXPECT_EQ(CZWDoubleEx(shown.c_str(), 14).GetValue(), c.value) << shown << ": typed over, not added to";
      EXPECT_EQ(CZWDoubleEx(after[0][c.savedKey].get<std::string>().c_str(), 14).GetValue(), c.value);
      // Nothing but the cell changed.
      rowsAfter[0][view.Col(c.column) - 1] = rowsBefore[0][view.Col(c.column) - 1];
      EXPECT_EQ(rowsAfter, rowsBefore);
    }
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// A refused text is given back once its message is closed: the next click
// and keys make a text of their own, never one added to the refused text
// ("40%", Enter, OK, a click, "abc" is "abc", not "40%abc").
TEST_F(OptimizerCellEditsTest, ARefusedTextIsGivenBackAndTheNextTypingStandsAlone) {
  ASSERT_NO_FATAL_FAILURE(OpenExample());
  COptimizerParametersView& view = Params();
  const ROWCOL min = view.Col(Params::kMinColumn);
  const Json before = Saved(view)["parameters"];
  for (const char* typed : {"40%", "abc"}) {
    SCOPED_TRACE(typed);
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(corvant::app::testing::EditCell(view, 1, min, CellEdit::TypeIntoPicked, typed));
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
    EXPECT_EQ(m_interaction.MessageBoxes()[0].text.find(std::string("Min: ") + typed + " is not a number"), 0U)
        << m_interaction.MessageBoxes()[0].text;
    EXPECT_FALSE(view.IsActiveCurrentCell());
    EXPECT_EQ(Cell(view, 1, Params::kMinColumn), "1k");
  }
  m_interaction.ClearShown();
  ASSERT_TRUE(corvant::app::testing::EditCell(view, 1, min, CellEdit::TypeIntoPicked, "2k"));
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(CZWDoubleEx(Cell(view, 1, Params::kMinColumn).c_str(), 14).GetValue(), 2000);
  Json expected = before;
  expected[0]["min"] = "2k";
  EXPECT_EQ(Saved(view)["parameters"], expected);
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
}

// A curve fit's reference waveform is a cell its row needs, as its profile,
// trace, reference file, tolerance and weight are: Delete and Ctrl+X on it
// leave it, with a message.
TEST_F(OptimizerCellEditsTest, ACurveFitKeepsItsReferenceWaveform) {
  const std::string reference = m_dir.WriteFile("measured/filter.csv",
                                                corvant::app::testing::FilterReferenceText(15e3, 30e-9));
  ASSERT_NO_FATAL_FAILURE(OpenExample());
  ASSERT_NO_FATAL_FAILURE(AddResponseCurveFit(reference));
  const Json before = Saved(CurveFit());
  for (CellEdit edit : {CellEdit::Delete, CellEdit::Cut}) {
    SCOPED_TRACE(edit == CellEdit::Delete ? "Delete" : "Ctrl+X");
    // Another cell picked first: a click on the picked list cell opens its list.
    const ROWCOL trace = CurveFit().Col(COptimizerCurveFitView::kTraceColumn);
    ASSERT_TRUE(corvant::app::testing::ScrollCellIntoView(CurveFit(), 1, trace));
    ASSERT_TRUE(corvant::app::testing::ClickCell(CurveFit(), 1, trace));
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);

    ASSERT_TRUE(corvant::app::testing::EditCell(CurveFit(), 1, CurveFit().Col(COptimizerCurveFitView::kWaveformColumn),
                                                edit));
    Pump();

    EXPECT_TRUE(Shown("Waveform cannot be left empty"));
    EXPECT_EQ(Cell(CurveFit(), 1, COptimizerCurveFitView::kWaveformColumn), "gain");
    EXPECT_EQ(Saved(CurveFit()), before);
  }
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
}

// A goal's row renamed after a run (another profile picked from its list,
// another measurement typed over its own) shows none of the values the run
// measured for the name it had, and saves none: they were the other
// measurement's. The other cells stay as they were.
TEST_F(OptimizerCellEditsTest, AGoalRenamedAfterARunKeepsNoneOfTheRunsValues) {
  struct Case {
    const char* name;
    int column;
    CellEdit edit;
    const char* typed;
  };
  const Case cases[] = {
      {"another profile picked from the list", Specs::kProfileColumn, CellEdit::PickNext, ""},
      {"another measurement typed", Specs::kMeasurementColumn, CellEdit::TypeIntoPicked, "Overshoot(V(out))"},
  };
  constexpr int kResults[] = {Specs::kOriginalColumn, Specs::kCurrentColumn, Specs::kErrorColumn};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenExample());
    Manager()->SetCurrentType(AnalysisOptimizer);
    ASSERT_TRUE(Manager()->StartRun());
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return Manager()->IsIdle(); }, std::chrono::minutes(2)));
    Pump();
    COptimizerSpecificationsView& view = Specs();
    for (int id : kResults) ASSERT_NE(Cell(view, 1, id), "") << id;
    const auto rowsBefore = corvant::app::testing::RowTexts(view, 1);

    ASSERT_TRUE(corvant::app::testing::EditCell(view, 1, view.Col(c.column), c.edit, c.typed));
    Pump();

    EXPECT_TRUE(m_interaction.MessageBoxes().empty());
    EXPECT_NE(Cell(view, 1, c.column), rowsBefore[0][view.Col(c.column) - 1]);
    for (int id : kResults) EXPECT_EQ(Cell(view, 1, id), "") << id;
    const Json saved = Saved(view)["specifications"][0];
    EXPECT_EQ(saved["nominal"], "");
    EXPECT_EQ(saved["current"], "");
    EXPECT_EQ(saved["errorRel"], "");
    // Nothing but the name and the results changed.
    auto rowsAfter = corvant::app::testing::RowTexts(view, 1);
    for (int id : kResults) rowsAfter[0][view.Col(id) - 1] = rowsBefore[0][view.Col(id) - 1];
    rowsAfter[0][view.Col(c.column) - 1] = rowsBefore[0][view.Col(c.column) - 1];
    EXPECT_EQ(rowsAfter, rowsBefore);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

}  // namespace
}  // namespace corvant::optimizer::testing
