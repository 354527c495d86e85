// A curve fit of the filter example on the real analysis server, set up as a
// user sets it up in the optimizer window: the reference file picked with
// the "..." button, its waveform picked from the list the cell offers, the
// run started; the fitted parts reach the values that made the reference.

#include <filesystem>
#include <string>

#include "app/tests/FilterReference.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::optimizer::testing {
namespace {

namespace fs = std::filesystem;
using Params = COptimizerParametersView;
using Specs = COptimizerSpecificationsView;

// The parts that make the reference; the example has R1 = 10k, C1 = 20n.
constexpr double kR1 = 15e3;
constexpr double kC1 = 30e-9;

class OptimizerCurveFitEndToEndTest : public OptimizerWindowTest {
 protected:
  OptimizerCurveFitEndToEndTest() {
    // The real server, with the catalogs and the simulator's files of the build.
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  double Number(COptimizerGridView& view, ROWCOL row, int id) {
    return CZWDoubleEx(Cell(view, row, id).c_str(), 14).GetValue();
  }
};

TEST_F(OptimizerCurveFitEndToEndTest, TheFilterIsFittedToTheResponseOfKnownParts) {
  const std::string reference =
      m_dir.WriteFile("measured/filter.csv", corvant::app::testing::FilterReferenceText(kR1, kC1));
  m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
  ASSERT_NE(Frame(), nullptr);
  // R1 is on already; R2 (as in the reference) is switched off so that the
  // curve settles both parts that are left.
  ASSERT_TRUE(Params().AddParameterNames("R1|r|C1|c"));
  ASSERT_EQ(Cell(Params(), 2, Params::kComponentColumn), "R2");
  Params().SetValueRange(CGXRange(2, Params().Col(Params::kOnOffColumn)), "0");
  ASSERT_EQ(Cell(Params(), 3, Params::kComponentColumn), "C1");
  // The corner-frequency goal is left out: only the curve counts.
  Specs().SetValueRange(CGXRange(1, Specs().Col(Specs::kOnOffColumn)), "0");

  // The user picks the reference file with "...": its waveforms are offered.
  ASSERT_NO_FATAL_FAILURE(AddResponseCurveFit(reference));

  Manager()->SetCurrentType(AnalysisOptimizer);
  ASSERT_TRUE(Manager()->StartRun()) << ::testing::PrintToString(Output());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Specs().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();
  ASSERT_GE(Manager()->GetLatestRun(), 2) << ::testing::PrintToString(Output());
  EXPECT_NEAR(Number(Params(), 1, Params::kCurrentColumn), kR1, kR1 * 0.01);
  EXPECT_NEAR(Number(Params(), 3, Params::kCurrentColumn), kC1, kC1 * 0.01);
}

}  // namespace
}  // namespace corvant::optimizer::testing
