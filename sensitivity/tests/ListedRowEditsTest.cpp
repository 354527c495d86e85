// A cell edited so that its row names what another row of the grid names
// (the same simulation profile and measurement, the same part and
// parameter), as a person does it on the filter example: a text typed into
// the picked cell and Enter, the next entry picked from the cell's list, the
// text replaced in the cell's editor after F2, or a measurement chosen in
// the dialog of the row's "..." button. Every grid whose rows a
// profile lists once and whose naming cells a person edits (the plotter's
// are read-only) refuses it at the cell with one message naming the row it
// repeats; the cell keeps its text, its editor closes and the profile is
// as changed as before, and while the message is up, the keyboard its own,
// every row shows its own cells, results too. Ctrl+S then saves a profile that
// opens again with the rows as they were. A measurement longer than a
// profile takes is refused in the same way. Another profile picked in the
// row's dialog is taken, where it was dropped without a word, or refused
// as any other choice is when it makes the row another's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/GridCellEdits.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "app/tests/GridCellClicks.h"
#include "core/grid/QXGridView.h"
#include "measure/dialogs/tests/MeasurementDialogAnswers.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "montecarlo/RegisterMonteCarlo.h"
#include "optimizer/OptimizerParametersView.h"
#include "optimizer/OptimizerSpecificationsView.h"
#include "optimizer/RegisterOptimizer.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/ElidedText.h"
#include "platform/win32/Environment.h"
#include "sensitivity/RegisterSensitivity.h"
#include "sensitivity/tests/AnalysisGridViews.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using corvant::app::testing::CellEdit;
using corvant::app::testing::RowTexts;
using Json = nlohmann::json;

// A grid, where its rows stand in the profile, the fields and columns
// (by id) that name a row, the rows the example is given beyond its own, so
// that changing one naming cell of a row makes it another row, and the
// fields of a row's results that the grid shows.
struct ListedGrid {
  const char* name;
  AnalysisType analysis;
  CQXGridView* (*view)(CFrameWnd*);
  const char* list;
  const char* fields[2];
  int columns[2];
  std::vector<std::vector<std::string>> added;
  std::vector<const char*> results;
};

const ListedGrid kMonteCarlo = {"Monte Carlo statistics",
                                AnalysisMonteCarlo,
                                MonteCarloStatistics,
                                "/monteCarlo/specifications",
                                {"profileName", "name"},
                                {CMonteCarloStatisticsView::kProfileColumn, CMonteCarloStatisticsView::kMeasurementColumn},
                                {{"step.sim", "HighCutoff(V(out),3)"}},
                                {}};
const ListedGrid kSensitivity = {"sensitivity measurements",
                                 AnalysisSensitivity,
                                 SensitivityMeasurements,
                                 "/sensitivity/specifications",
                                 {"profileName", "name"},
                                 {CSensitivitySpecificationsView::kProfileColumn,
                                  CSensitivitySpecificationsView::kMeasurementColumn},
                                 {{"step.sim", "HighCutoff(V(out),3)"}},
                                 {}};
const ListedGrid kGoals = {"optimizer goals",
                           AnalysisOptimizer,
                           OptimizerGoals,
                           "/optimizer/runs/0/specifications",
                           {"profileName", "name"},
                           {COptimizerSpecificationsView::kProfileColumn, COptimizerSpecificationsView::kMeasurementColumn},
                           {{"step.sim", "Overshoot(V(out))"}, {"step.sim", "HighCutoff(V(out),3)"}},
                           {"nominal", "current"}};
const ListedGrid kParameters = {"optimizer parameters",
                                AnalysisOptimizer,
                                OptimizerParameters,
                                "/optimizer/runs/0/parameters",
                                {"refDes", "paramName"},
                                {COptimizerParametersView::kComponentColumn, COptimizerParametersView::kParameterColumn},
                                {{"C1", "c"}},
                                {"current"}};
// One edit of a row (named by its two texts) in one of its naming cells
// (0 the first, 1 the second), and what the message says of it.
struct ListedEdit {
  const ListedGrid& grid;
  const char* row[2];
  int cell;
  CellEdit way;
  const char* typed;
  const char* named;
  const char* listedAs;
};

constexpr const char* kHigh = "HighCutoff(V(out),3)";

const ListedEdit kEdits[] = {
    // Measurements: response.sim and step.sim each list HighCutoff; step.sim
    // lists Overshoot too.
    {kMonteCarlo, {"response.sim", kHigh}, 0, CellEdit::PickNext, "", "step.sim HighCutoff(V(out),3)",
     "step.sim HighCutoff(V(out),3)"},
    {kMonteCarlo, {"step.sim", "Overshoot(V(out))"}, 1, CellEdit::TypeIntoPicked, "highcutoff( v(OUT),3)",
     "step.sim highcutoff( v(OUT),3)", "step.sim HighCutoff(V(out),3)"},
    {kMonteCarlo, {"step.sim", "Overshoot(V(out))"}, 1, CellEdit::RewriteInEditor, "HighCutoff(V(out),3)",
     "step.sim HighCutoff(V(out),3)", "step.sim HighCutoff(V(out),3)"},
    {kSensitivity, {"response.sim", kHigh}, 0, CellEdit::PickNext, "", "step.sim HighCutoff(V(out),3)",
     "step.sim HighCutoff(V(out),3)"},
    {kSensitivity, {"step.sim", "Overshoot(V(out))"}, 1, CellEdit::TypeIntoPicked, "HIGHCUTOFF(V(out),3)",
     "step.sim HIGHCUTOFF(V(out),3)", "step.sim HighCutoff(V(out),3)"},
    {kSensitivity, {"step.sim", "Overshoot(V(out))"}, 1, CellEdit::RewriteInEditor, "HighCutoff(V(out), 3)",
     "step.sim HighCutoff(V(out), 3)", "step.sim HighCutoff(V(out),3)"},
    {kGoals, {"response.sim", kHigh}, 0, CellEdit::PickNext, "", "step.sim HighCutoff(V(out),3)",
     "step.sim HighCutoff(V(out),3)"},
    {kGoals, {"step.sim", "Overshoot(V(out))"}, 1, CellEdit::TypeIntoPicked, "highcutoff(V(out),3)",
     "step.sim highcutoff(V(out),3)", "step.sim HighCutoff(V(out),3)"},
    {kGoals, {"step.sim", "Overshoot(V(out))"}, 1, CellEdit::RewriteInEditor, "HighCutoff(V(out),3)",
     "step.sim HighCutoff(V(out),3)", "step.sim HighCutoff(V(out),3)"},
    // Parameters: R1 r, R2 r and C1 c.
    {kParameters, {"R2", "r"}, 0, CellEdit::TypeIntoPicked, "r1", "r1 r", "R1 r"},
    {kParameters, {"R2", "r"}, 0, CellEdit::RewriteInEditor, "R1", "R1 r", "R1 r"},
};

// Not a duplicate but a measurement no profile takes: one character over.
const std::string kOverlong = "Max(V(out))+" + std::string(4096 - 12 + 1 - 2, '1') + "+1";

class ListedRowEditsTest : public corvant::app::testing::AppTest {
 protected:
  ListedRowEditsTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    m_fake.Uninstall();
    RegisterSensitivity();
    RegisterMonteCarlo();
    RegisterOptimizer();
  }

  std::string ProfilePath() const { return PathOf("sallen_key/sallen_key.qxp"); }

  // A fresh copy of the example with the grid's added rows, each a copy of
  // its list's first entry under other names; the text written.
  std::string WriteExample(const ListedGrid& grid) {
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    Json profile = Json::parse(corvant::testing::ReadFile(ProfilePath()));
    Json& list = profile[Json::json_pointer(grid.list)];
    for (const std::vector<std::string>& names : grid.added) {
      Json entry = list.front();
      entry[grid.fields[0]] = names[0];
      entry[grid.fields[1]] = names[1];
      list.push_back(entry);
    }
    // Each row its own results, where the grid shows them.
    int place = 0;
    for (Json& entry : list) {
      ++place;
      for (const char* key : grid.results) entry[key] = std::to_string(place) + "k";
    }
    return WriteFile("sallen_key/sallen_key.qxp", profile.dump(1));
  }

  CQXGridView* Show(const ListedGrid& grid) {
    if (!m_pDocument || !m_pDocument->ShowAnalysisWindow(grid.analysis, SW_SHOW)) return nullptr;
    CQXGridView* view = grid.view(m_pDocument->GetAnalysisWindow(grid.analysis));
    Pump();
    return view;
  }

  // The data row the two texts name, exactly as shown; 0 for none.
  static ROWCOL RowNamed(CQXGridView& view, const ListedGrid& grid, const char* const (&names)[2]) {
    const auto first = static_cast<ROWCOL>(view.FindColumn(grid.columns[0]));
    const auto second = static_cast<ROWCOL>(view.FindColumn(grid.columns[1]));
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
      if (view.GetValueRowCol(row, first) == names[0] && view.GetValueRowCol(row, second) == names[1]) return row;
    }
    return 0;
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : m_interaction.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  // Edits the cell, which refuses the edit with the one message said; then
  // Ctrl+S saves the profile, which opens again with the rows as they were.
  void ExpectRefused(const ListedGrid& grid, ROWCOL row, int cell, CellEdit way, const std::string& typed,
                     const std::string& said) {
    const std::string written = WriteExample(grid);
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    CQXGridView* view = Show(grid);
    ASSERT_NE(view, nullptr);
    const auto dataRows = static_cast<ROWCOL>(view->GetDataRowCount());
    const auto before = RowTexts(*view, dataRows);
    m_interaction.ClearShown();
    std::vector<std::vector<std::string>> whileUp;
    m_interaction.QueueMessageBoxAnswer(IDOK, [&](const corvant::platform::MessageBoxRequest&) {
      EXPECT_TRUE(corvant::app::testing::HoldKeyboardAsABoxDoes([&] { whileUp = RowTexts(*view, dataRows); }));
    });

    ASSERT_TRUE(corvant::app::testing::EditCell(*view, row, static_cast<ROWCOL>(view->FindColumn(grid.columns[cell])),
                                                way, typed));
    Pump();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{said});
    EXPECT_EQ(whileUp, before) << "while the message is up every row shows its own cells";
    EXPECT_FALSE(view->IsActiveCurrentCell()) << "no editor left open";
    EXPECT_FALSE(m_pDocument->IsModified()) << "no changed mark";
    EXPECT_EQ(RowTexts(*view, dataRows), before) << "the cell keeps its text";

    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(*view, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    EXPECT_NE(corvant::testing::ReadFile(ProfilePath()), written) << "Ctrl+S wrote the profile";
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr) << "the saved profile opens";
    view = Show(grid);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(RowTexts(*view, dataRows), before);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }

  CCorvantDoc* m_pDocument = nullptr;
};

TEST_F(ListedRowEditsTest, AnEditThatMakesARowAnotherRowIsRefusedAtTheCell) {
  for (const ListedEdit& edit : kEdits) {
    SCOPED_TRACE(std::string(edit.grid.name) + ", " + edit.row[0] + " " + edit.row[1] + ", cell " +
                 std::to_string(edit.cell) + ", way " + std::to_string(static_cast<int>(edit.way)));
    // The row is found on a first open: the grid may show its rows in its own order.
    WriteExample(edit.grid);
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    CQXGridView* view = Show(edit.grid);
    ASSERT_NE(view, nullptr);
    const ROWCOL row = RowNamed(*view, edit.grid, edit.row);
    ASSERT_NE(row, 0U);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
    ExpectRefused(edit.grid, row, edit.cell, edit.way, edit.typed,
                  std::string(edit.named) + " is listed already, in the row of " + edit.listedAs +
                      ", so it was not taken: this grid lists each once. Type or choose another, or change or "
                      "delete that row first.");
  }
}

// The row's "..." button opens the measurement dialog, in which a person
// picks a profile from its list and types a measurement. A choice that
// names a row the grid lists already is refused with the one message, the
// row as it was; another profile (the reported case) or measurement is
// taken, the row's earlier results gone, and Ctrl+S saves a profile that
// opens again with it.
TEST_F(ListedRowEditsTest, AMeasurementChosenInTheRowsDialogIsTakenUnlessAnotherRowNamesIt) {
  struct Case {
    const char* row[2];
    const char* chosen[2];
    const char* listedAs;  // null: taken
  };
  const Case cases[] = {
      {{"step.sim", "Overshoot(V(out))"}, {"step.sim", "highcutoff(V(out), 3)"}, "step.sim HighCutoff(V(out),3)"},
      {{"step.sim", "HighCutoff(V(out),3)"},
       {"response.sim", "HighCutoff(V(out),3)"},
       "response.sim HighCutoff(V(out),3)"},
      {{"step.sim", "Overshoot(V(out))"}, {"response.sim", "Overshoot(V(out))"}, nullptr},
      {{"step.sim", "Overshoot(V(out))"}, {"step.sim", "Max(V(out))"}, nullptr},
  };
  for (const ListedGrid* grid : {&kMonteCarlo, &kSensitivity, &kGoals}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(grid->name) + ", " + c.row[0] + " " + c.row[1] + " to " + c.chosen[0] + " " +
                   c.chosen[1]);
      WriteExample(*grid);
      m_pDocument = Open(ProfilePath());
      ASSERT_NE(m_pDocument, nullptr);
      CQXGridView* view = Show(*grid);
      ASSERT_NE(view, nullptr);
      const ROWCOL row = RowNamed(*view, *grid, c.row);
      ASSERT_NE(row, 0U);
      const auto dataRows = static_cast<ROWCOL>(view->GetDataRowCount());
      const auto before = RowTexts(*view, dataRows);
      m_interaction.ClearShown();
      corvant::measure::testing::QueueNewMeasurement(m_interaction, c.chosen[0], c.chosen[1]);
      if (c.listedAs) m_interaction.QueueMessageBoxAnswer(IDOK);

      ASSERT_TRUE(
          corvant::app::testing::PressCellButton(*view, row, static_cast<ROWCOL>(view->FindColumn(grid->columns[1]))));
      Pump();
      if (c.listedAs) {
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(c.chosen[0]) + " " + c.chosen[1] +
                                                           " is listed already, in the row of " + c.listedAs +
                                                           ", so it was not taken: this grid lists each once. Type or "
                                                           "choose another, or change or delete that row first."});
        EXPECT_EQ(RowTexts(*view, dataRows), before) << "the row keeps its measurement";
        m_pTemplate->CloseAllDocuments(FALSE);
        Pump();
        continue;
      }
      EXPECT_TRUE(MessageTexts().empty());
      // The row names the choice; what it showed of its results went with
      // its old name, as they were measured for that.
      const auto after = RowTexts(*view, dataRows);
      for (ROWCOL r = 1; r <= dataRows; ++r) {
        for (ROWCOL col = view->GetHeaderCols() + 1; col <= view->GetColCount(); ++col) {
          const std::string& shown = after[r - 1][col - view->GetHeaderCols() - 1];
          std::string wanted = before[r - 1][col - view->GetHeaderCols() - 1];
          if (r == row && col == static_cast<ROWCOL>(view->FindColumn(grid->columns[0]))) wanted = c.chosen[0];
          if (r == row && col == static_cast<ROWCOL>(view->FindColumn(grid->columns[1]))) wanted = c.chosen[1];
          const bool result = view->IsResultColumn(col) && static_cast<int>(col) != view->FindStatusTipColumn();
          if (r == row && result) wanted.clear();
          EXPECT_EQ(shown, wanted) << "row " << r << ", column " << col;
        }
      }
      ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(*view, 1));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
      Pump();
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
      m_pDocument = Open(ProfilePath());
      ASSERT_NE(m_pDocument, nullptr) << "the saved profile opens";
      view = Show(*grid);
      ASSERT_NE(view, nullptr);
      EXPECT_NE(RowNamed(*view, *grid, c.chosen), 0U) << "the choice was saved";
      EXPECT_EQ(RowNamed(*view, *grid, c.row), 0U);
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
    }
  }
}

TEST_F(ListedRowEditsTest, AMeasurementLongerThanAProfileTakesIsRefusedAtTheCell) {
  ASSERT_EQ(kOverlong.size(), 4097U);
  for (const ListedGrid* grid : {&kMonteCarlo, &kSensitivity, &kGoals}) {
    SCOPED_TRACE(grid->name);
    ExpectRefused(*grid, 1, 1, CellEdit::RewriteInEditor, kOverlong,
                  "The measurement \"" + corvant::platform::EchoedText(kOverlong) +
                      "\" cannot be used: it is 4097 characters long, longer than any measurement can be: a "
                      "measurement holds at most 4096 characters.");
  }
}

}  // namespace
}  // namespace corvant::sensitivity::testing
