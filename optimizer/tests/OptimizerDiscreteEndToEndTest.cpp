// The amplifier example on the real analysis server, as the user rounds an
// optimized part off to values that can be bought: an LSQ run brings CL
// between the values of the E12 series, then the Discrete engine, with E12
// chosen in CL's Discrete Table cell, rounds it. Its result, its next run
// and its warnings are those of the values it rounded to.

#include <algorithm>
#include <string>

#include <QTest>

#include "app/status/ManagerMessages.h"
#include "core/frame/ZWMainFrame.h"
#include "foundation/types/ZWDoubleEx.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::optimizer::testing {
namespace {

using Params = COptimizerParametersView;

class OptimizerDiscreteEndToEndTest : public OptimizerWindowTest {
 protected:
  OptimizerDiscreteEndToEndTest() {
    m_fake.Uninstall();
    corvant::testing::CopyExample("ce_amplifier", m_dir / "ce_amplifier");
  }
  // Ctrl+R in the optimizer window, then the window served until the run has ended.
  bool RunToEnd() {
    const int finished = Manager()->GetFinishedRunCount();
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    return corvant::testing::ProcessUntil(
        [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, std::chrono::minutes(5));
  }
  // CL, the only parameter, as its Current cell shows it.
  double CurrentOfCL() { return CZWDoubleEx(Cell(Params(), 1, Params::kCurrentColumn).c_str(), 14).GetValue(); }
  bool Said(const std::string& text) {
    const auto lines = Output();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; });
  }
  // The number the output gives the best run; -1 when it names none.
  int BestRun() {
    constexpr const char* kBest = "The best run is run ";
    const auto lines = Output();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (line->text.rfind(kBest, 0) == 0) return std::stoi(line->text.substr(std::string(kBest).size()));
    }
    return -1;
  }
};

TEST_F(OptimizerDiscreteEndToEndTest, ADiscreteRunAfterLsqEndsOnTheTableValueAndSaysItMissesTheGoal) {
  const std::string table =
      m_dir.WriteFile("tables/e12.table", ".decades\n1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2\n");
  m_pDocument = Open((m_dir / "ce_amplifier" / "ce_amplifier.qxp").string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
  ASSERT_NE(Frame(), nullptr);
  ASSERT_EQ(Cell(Params(), 1, Params::kComponentColumn), "CL");

  // LSQ meets the 40 kHz corner with CL between 1.2n and 1.5n.
  ASSERT_TRUE(RunToEnd()) << ::testing::PrintToString(Output());
  Graph().SelectRun(Manager()->GetLatestRun());
  const double lsq = CurrentOfCL();
  ASSERT_GT(lsq, 1.21e-9);
  ASSERT_LT(lsq, 1.35e-9) << "nearer 1.2n than 1.5n";
  const int firstDiscreteRun = Manager()->GetLatestRun();

  // The Discrete engine with the E12 table of capacitances, as the settings
  // sheet's OK leaves them; the table picked in CL's cell.
  CQXOptimizerSettings& settings = Manager()->GetOptimizerSettings();
  settings.SetEngine(QX_ENGINE_DISCRETE);
  settings.GetDiscreteSettings().GetTableFiles().Add(table.c_str());
  settings.GetDiscreteSettings().GetTableAliases().Add("E12");
  settings.GetDiscreteSettings().GetPartTypes().Add("Capacitance");
  m_pDocument->UpdateAllViewsHint(HintSettingsSheetClosed);
  PickFromList(Params(), 1, Params::kDiscreteTableColumn);
  ASSERT_EQ(Cell(Params(), 1, Params::kDiscreteTableColumn), "E12");

  ClearOutput();
  ASSERT_TRUE(RunToEnd()) << ::testing::PrintToString(Output());
  EXPECT_TRUE(Said("Rounding off parameters to the nearest discrete table value"));
  EXPECT_TRUE(Said("Specifications not met after rounding off parameter value(s)"))
      << ::testing::PrintToString(Output());
  const int best = BestRun();
  EXPECT_GT(best, firstDiscreteRun) << "a run the Discrete engine rounded, not its nominal run";
  Graph().SelectRun(Manager()->GetLatestRun());
  EXPECT_NEAR(CurrentOfCL(), 1.2e-9, 1e-15) << "the next run";
  Graph().SelectRun(best);
  EXPECT_NEAR(CurrentOfCL(), 1.2e-9, 1e-15) << "the best run";
}

}  // namespace
}  // namespace corvant::optimizer::testing
