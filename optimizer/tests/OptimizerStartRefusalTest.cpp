// Starts of the filter example that the real server refuses before any
// simulation, set up as a user sets them up in the optimizer window: the
// refusal names what the user has to change, in the output and on the rows.

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/FilterReference.h"
#include "app/tests/GridCellClicks.h"
#include "app/tests/GridCellEdits.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"

namespace corvant::optimizer::testing {
namespace {

using Params = COptimizerParametersView;
using CurveFitView = COptimizerCurveFitView;

class OptimizerStartRefusalTest : public OptimizerWindowTest {
 protected:
  OptimizerStartRefusalTest() {
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  std::string Profile() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }
  bool OpenFilter() {
    m_pDocument = Open(Profile());
    return m_pDocument && m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW) && Frame() != nullptr;
  }
  // Ctrl+R in the optimizer window, then the window served until the start has ended.
  bool StartAndWait() {
    const int finished = Manager()->GetFinishedRunCount();
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    return corvant::testing::ProcessUntil(
        [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, std::chrono::minutes(2));
  }
  bool Said(const std::string& text) {
    const auto lines = Output();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.text.find(text) != std::string::npos; });
  }
};

// A goal's measurement that cannot be read ("Foo(", typed into its cell)
// fails the start with the parser's words, led by the measurement, its
// profile and its row, in the output and on the row.
TEST_F(OptimizerStartRefusalTest, AMeasurementThatCannotBeReadIsNamedWithItsRow) {
  ASSERT_TRUE(OpenFilter());
  COptimizerSpecificationsView& goals = *Frame()->GetSpecificationsView();
  const std::string profile = Cell(goals, 1, COptimizerSpecificationsView::kProfileColumn);
  ASSERT_TRUE(corvant::app::testing::EditCell(goals, 1, goals.Col(COptimizerSpecificationsView::kMeasurementColumn),
                                              corvant::app::testing::CellEdit::TypeIntoPicked, "Foo("));
  ASSERT_EQ(Cell(goals, 1, COptimizerSpecificationsView::kMeasurementColumn), "Foo(");
  ClearOutput();
  ASSERT_TRUE(StartAndWait()) << ::testing::PrintToString(Output());
  const std::string said = "The measurement Foo( (" + profile +
                           ") of row 1: The expression ends where a value is expected (at position 5).";
  EXPECT_TRUE(Said(said)) << ::testing::PrintToString(Output());
  CGXStyle status;
  goals.ComposeStyleRowCol(1, goals.Col(COptimizerSpecificationsView::kStatusColumn), &status);
  EXPECT_NE(status.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT).str().find(said), std::string::npos);
  EXPECT_EQ(Manager()->GetLatestRun(), 0) << "nothing was simulated";
}

// A reference file chosen again that lacks the row's waveform empties the
// waveform; a start then says that the row has none chosen, not that the
// file has no waveform "".
TEST_F(OptimizerStartRefusalTest, ACurveFitRowWithoutAWaveformIsSaidToHaveNoneChosen) {
  const std::string gain = m_dir.WriteFile("measured/gain.csv", corvant::app::testing::FilterReferenceText(15e3, 30e-9));
  std::string phaseText = corvant::app::testing::FilterReferenceText(15e3, 30e-9);
  phaseText.replace(phaseText.find("gain"), 4, "phase");
  const std::string phase = m_dir.WriteFile("measured/phase.csv", phaseText);
  ASSERT_TRUE(OpenFilter());
  ASSERT_NO_FATAL_FAILURE(AddResponseCurveFit(gain));
  m_interaction.QueueFileAnswer(phase);
  PressCellButton(CurveFit(), 1, CurveFitView::kReferenceFileColumn);
  ASSERT_EQ(Cell(CurveFit(), 1, CurveFitView::kWaveformColumn), "");
  ASSERT_TRUE(Said("choose its waveform again in Ref.  Waveform."));

  ClearOutput();
  ASSERT_TRUE(StartAndWait()) << ::testing::PrintToString(Output());
  EXPECT_TRUE(Said("No waveform is chosen for the curve-fit row of DB(V(out)) (response.sim): choose one in Ref.  "
                   "Waveform."))
      << ::testing::PrintToString(Output());
  EXPECT_FALSE(Said("has no waveform \"\"")) << ::testing::PrintToString(Output());
  EXPECT_EQ(Manager()->GetLatestRun(), 0) << "nothing was simulated";
}

// Parameters that are switched on but all locked leave the run nothing to
// vary: the refusal names the locks.
TEST_F(OptimizerStartRefusalTest, ParametersThatAreOnButAllLockedAreNamedWhenTheStartIsRefused) {
  ASSERT_TRUE(OpenFilter());
  ASSERT_EQ(Column(Params(), Params::kComponentColumn), (std::vector<std::string>{"R1", "R2"}));
  for (ROWCOL row : {1u, 2u}) {
    ASSERT_TRUE(corvant::app::testing::ClickCell(Params(), row, Params().Col(Params::kLockColumn)));
    ASSERT_EQ(Cell(Params(), row, Params::kLockColumn), "1") << "the click locks row " << row;
    ASSERT_EQ(Cell(Params(), row, Params::kOnOffColumn), "1");
  }
  ClearOutput();
  ASSERT_TRUE(StartAndWait()) << ::testing::PrintToString(Output());
  const std::string refusal =
      "Input error. You should have at least one enabled parameter and one enabled measurement. The parameters "
      "switched on are all locked (R1 r, R2 r): a locked parameter keeps its value. Click its padlock to unlock it.";
  EXPECT_TRUE(Said(refusal)) << ::testing::PrintToString(Output());

  // Switched off, locked or not, a parameter is no lock to name.
  for (ROWCOL row : {1u, 2u}) {
    ASSERT_TRUE(corvant::app::testing::ClickCell(Params(), row, Params().Col(Params::kOnOffColumn)));
    ASSERT_EQ(Cell(Params(), row, Params::kOnOffColumn), "0");
  }
  ClearOutput();
  ASSERT_TRUE(StartAndWait()) << ::testing::PrintToString(Output());
  EXPECT_TRUE(Said("Input error. You should have at least one enabled parameter and one enabled measurement."));
  EXPECT_FALSE(Said("locked")) << ::testing::PrintToString(Output());
}

// Every parameter switched off after a run and the start refused: the
// Specifications grid keeps the last run's values and flags, and Ctrl+S
// saves the next run's entry with them, as before the refusal.
TEST_F(OptimizerStartRefusalTest, ARefusedStartKeepsTheLastRunsValuesOnScreenAndInTheSave) {
  ASSERT_TRUE(OpenFilter());
  ASSERT_TRUE(StartAndWait()) << ::testing::PrintToString(Output());
  Pump();
  const auto shown = [&] {
    std::vector<std::vector<std::string>> columns;
    for (int id : {COptimizerSpecificationsView::kStatusColumn, COptimizerSpecificationsView::kOriginalColumn,
                   COptimizerSpecificationsView::kCurrentColumn, COptimizerSpecificationsView::kErrorColumn})
      columns.push_back(Column(*Frame()->GetSpecificationsView(), id));
    return columns;
  };
  const std::vector<std::vector<std::string>> measured = shown();
  ASSERT_NE(measured[2].at(0), "") << "the run's current value";
  const int latest = Manager()->GetLatestRun();
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_S, Qt::ControlModifier);
  Pump();
  const nlohmann::json before = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));

  for (ROWCOL row : {1u, 2u}) {
    ASSERT_TRUE(corvant::app::testing::ClickCell(Params(), row, Params().Col(Params::kOnOffColumn)));
    ASSERT_EQ(Cell(Params(), row, Params::kOnOffColumn), "0");
  }
  ClearOutput();
  ASSERT_TRUE(StartAndWait()) << ::testing::PrintToString(Output());
  Pump();
  ASSERT_TRUE(Said("Input error. You should have at least one enabled parameter and one enabled measurement."))
      << ::testing::PrintToString(Output());
  EXPECT_EQ(shown(), measured) << "the grid keeps the last run's values and flags";
  EXPECT_EQ(Manager()->GetLatestRun(), latest) << "no run was added";

  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_S, Qt::ControlModifier);
  Pump();
  const nlohmann::json after = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));
  const nlohmann::json& runs = after.at("optimizer").at("runs");
  ASSERT_EQ(runs.size(), before.at("optimizer").at("runs").size()) << "no history entry was added";
  EXPECT_EQ(runs.back().at("specifications"), before.at("optimizer").at("runs").back().at("specifications"))
      << "the next run's entry, values and notes, as saved before";
}

}  // namespace
}  // namespace corvant::optimizer::testing
