// One cell of the optimizer window's goals and parameters edited as a
// person edits it, on the filter example over the real server: Delete on a
// cell, a text typed into a cell already picked, a text the cell cannot
// read. Every row's text and the file Ctrl+S saves are compared before and
// after: a cell the row cannot be without (a goal's profile, measurement
// and weight) stays with a message, a number the cell cannot take is
// refused by name, and a typed text replaces the cell's (a weight of 1
// typed over with 800m is 0.8, not 1.8).

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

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
      {"800m over the weight 1", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "800m", nullptr, 0.8, "weight"},
      {"-0.5 into a weight", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "-0.5", "-0.5 is below 0"},
      {"40% into a weight", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "40%", "40% is not a number"},
      {"2x into a weight", true, Specs::kWeightColumn, CellEdit::TypeIntoPicked, "2x", "2x is not a number"},
      {"40% into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "40%",
       "40% is not a number"},
      {"abc into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "abc",
       "abc is not a number"},
      {"0,3 into a parameter's Max", false, Params::kMaxColumn, CellEdit::TypeIntoPicked, "0,3",
       "0,3 is not a number"},
      {"800m into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "800m", nullptr, 0.8,
       "min"},
      {"-0.5 into a parameter's Min", false, Params::kMinColumn, CellEdit::TypeIntoPicked, "-0.5", nullptr, -0.5,
       "min"},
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
    // A refused text stays in the editor to be mended; Escape gives the cell back.
    if (c.refusal) corvant::app::testing::PressEscape();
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
