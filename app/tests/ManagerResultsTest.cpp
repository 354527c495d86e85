// The results refresh: Monte Carlo statistics, the optimizer's history and
// run indexes, clearing the history, and the design's property map.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/tests/ExchangeTestSupport.h"
#include "server/fake/FakeDesignSource.h"

namespace corvant::app::testing {
namespace {

// Tests the refresh of results: Monte Carlo statistics over runs that include the no-value markers
// FLT_MIN and DBL_MAX, the optimizer's run indexes and error curves, clearing and copying history,
// pulling a past run by index, and the property map and sensitivity parameters built from a sample
// design. MeasurementWithRuns replaces the manager's whole Monte Carlo list with a single
// measurement that holds the given runs and cursor limits. ComputeMonteCarloStatistics therefore
// works on that one measurement only. The returned reference points into the manager's list, so it
// is replaced by the next call of the helper.
class ManagerResultsTest : public ExchangeTest {
 protected:
  CQXMonteCarloData& MeasurementWithRuns(CCorvantManager& manager, std::vector<double> runs, const char* minimum,
                                         const char* maximum) {
    // assign(1, ...) drops every measurement the open profile brought, so the earlier statistics
    // cannot mix in.
    manager.GetMonteCarloData().assign(1, CQXMonteCarloData());
    CQXMonteCarloData& measurement = manager.GetMonteCarloData()[0];
    measurement.SetResults(std::move(runs));
    measurement.SetMin(minimum);
    measurement.SetMax(maximum);
    return measurement;
  }
};

TEST_F(ManagerResultsTest, StatisticsOfTheExampleRuns) {
  CCorvantManager& manager = OpenProfile();
  // Runs 1, 2, FLT_MIN and 4 with limits 1 and 3: 1 and 2 pass, so the yield is 2 of 4, 50%. The
  // mean covers the runs that have a value, (1+2+4)/3 = 7/3.
  CQXMonteCarloData& measurement = MeasurementWithRuns(manager, {1.0, 2.0, FLT_MIN, 4.0}, "1", "3");
  ASSERT_TRUE(manager.ComputeMonteCarloStatistics());
  // Two of the four runs: the one without a value is no pass.
  EXPECT_DOUBLE_EQ(measurement.GetYield().GetValue(), 50.0);
  EXPECT_EQ(measurement.GetYield().GetUnit(), "%");
  EXPECT_DOUBLE_EQ(measurement.GetMean().GetValue(), 7.0 / 3.0);

  // Once restricted to the cursors, only 1 and 2 lie between them, so the mean and the median both
  // become 1.5 while the yield stays 50%.
  manager.SetRestrictedToCursors(true);
  ASSERT_TRUE(manager.ComputeMonteCarloStatistics());
  EXPECT_DOUBLE_EQ(measurement.GetYield().GetValue(), 50.0);
  EXPECT_DOUBLE_EQ(measurement.GetMean().GetValue(), 1.5);
  EXPECT_DOUBLE_EQ(measurement.GetMedian().GetValue(), 1.5);
}

TEST_F(ManagerResultsTest, StatisticsRestrictedToTheCursorsLeaveTheRunMarkersOut) {
  CCorvantManager& manager = OpenProfile();
  manager.SetRestrictedToCursors(true);
  // Cursors at -1 and at the largest double take in both markers' values;
  // neither is a run's value.
  CQXMonteCarloData& measurement =
      MeasurementWithRuns(manager, {1.0, DBL_MAX, 2.0, FLT_MIN, 3.0}, "-1", "1.7976931348623157e308");
  // The maximum text must parse to exactly DBL_MAX for the cursor to reach the marker.
  ASSERT_EQ(measurement.GetMax().GetValue(), DBL_MAX);
  ASSERT_TRUE(manager.ComputeMonteCarloStatistics());
  EXPECT_DOUBLE_EQ(measurement.GetMean().GetValue(), 2.0);
  EXPECT_DOUBLE_EQ(measurement.GetMedian().GetValue(), 2.0);
  // The deviation divides by the count, not the count minus one: ((1)² + 0 + (1)²)/3 = 2/3.
  EXPECT_DOUBLE_EQ(measurement.GetStdDev().GetValue(), std::sqrt(2.0 / 3.0));
  EXPECT_DOUBLE_EQ(measurement.Get3Sigma().GetValue(), 100.0);
}

TEST_F(ManagerResultsTest, AYieldOfNoPerCentShowsAsZero) {
  CCorvantManager& manager = OpenProfile();
  // Neither 1 nor 2 lies between 5 and 6, so the yield is exactly 0 and reads "0%" rather than
  // blank.
  CQXMonteCarloData& measurement = MeasurementWithRuns(manager, {1.0, 2.0}, "5", "6");
  ASSERT_TRUE(manager.ComputeMonteCarloStatistics());
  EXPECT_EQ(measurement.GetYield().GetValue(), 0.0);
  EXPECT_EQ(measurement.GetYieldText(), "0%");
  // Runs that all gave no value: none of them passed.
  CQXMonteCarloData& failed = MeasurementWithRuns(manager, {FLT_MIN, DBL_MAX}, "5", "6");
  ASSERT_TRUE(manager.ComputeMonteCarloStatistics());
  EXPECT_EQ(failed.GetYieldText(), "0%");
  EXPECT_EQ(failed.GetMeanText(), "");
}

TEST_F(ManagerResultsTest, TheRunIndexesFollowTheHistory) {
  struct Case {
    std::size_t points;
    int latest;
    int previous;
  };
  CCorvantManager& manager = OpenFilled();
  // Each case gives the number of history points and the latest and previous run indexes that must
  // follow: 6 points give 5 and 4, 2 give 1 and 0, and both 1 and 0 points give 0 and 0.
  for (const Case& c : {Case{6, 5, 4}, Case{1, 0, 0}, Case{0, 0, 0}, Case{2, 1, 0}}) {
    SCOPED_TRACE(c.points);
    // The point count of the first error curve sets how many runs the history holds.
    m_fake.Data().profile.optimizer.errors[0].setErrors(std::vector<double>(c.points, 0.5));
    ASSERT_TRUE(manager.RefreshRunHistory());
    EXPECT_EQ(manager.GetLatestRun(), c.latest);
    // A refresh also selects the latest run.
    EXPECT_EQ(manager.GetSelectedRun(), c.latest);
    EXPECT_EQ(manager.GetPreviousRun(), c.previous);
    // -1 asks about the selected run, and the latest run is not historical.
    EXPECT_FALSE(manager.IsHistoricalRun(-1));
  }
}

TEST_F(ManagerResultsTest, ErrorCurvesAreFoundWithoutRegardToCase) {
  CCorvantManager& manager = OpenFilled();
  // Both the profile and the measure name match regardless of case.
  std::vector<CQXGraphPoint>* curve = manager.FindErrorCurve("ac.SIM", "GAIN");
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->size(), 3u);
  // The third point of the filled curve is (2, 0.25).
  EXPECT_EQ((*curve)[2].GetX(), 2.0);
  EXPECT_EQ((*curve)[2].GetY(), 0.25);
  EXPECT_EQ(manager.FindErrorCurve("ac.sim", "phase"), nullptr);
}

TEST_F(ManagerResultsTest, ClearingTheHistoryKeepsTheInputsButNotTheirResults) {
  CCorvantManager& manager = OpenFilled();
  manager.ShowAnalysisFrame(AnalysisOptimizer);
  m_fake.ClearCalls();
  RecordedHints().clear();
  // The latest run of the filled profile is 2, so the whole range 0 to 2 is cleared.
  ASSERT_TRUE(manager.ClearHistory(0, manager.GetLatestRun()));
  EXPECT_EQ(ArgumentsOf("Optimizer.ClearRuns"), (std::vector<std::vector<std::string>>{{"0", "2"}}));
  const CQXOptimizerData& data = manager.GetOptimizerData();
  ASSERT_EQ(data.GetStdSpecs().size(), 1u);
  EXPECT_EQ(data.GetStdSpecs()[0].GetName(), "gain");
  // The inputs survive, a minimum of 1000 and a tolerance of 5, while the current value and both
  // errors become blank.
  EXPECT_DOUBLE_EQ(data.GetStdSpecs()[0].GetMin().GetValue(), 1000.0);
  EXPECT_EQ(data.GetStdSpecs()[0].GetCurrent().FormatText(), "");
  EXPECT_EQ(data.GetStdSpecs()[0].GetError().FormatText(), "");
  EXPECT_EQ(data.GetStdSpecs()[0].GetErrorRel().FormatText(), "");
  EXPECT_EQ(data.GetCurveFitSpecs()[0].GetErrorRel().FormatText(), "");
  EXPECT_DOUBLE_EQ(data.GetCurveFitSpecs()[0].GetTolerance().GetValue(), 5.0);
  EXPECT_EQ(data.GetParams().size(), 1u);
  // The cleared inputs went back as the next run's.
  EXPECT_EQ(TextOf(m_fake.Data().profile.optimizer.NextRun().specifications[0], &COptSpecification::current), "");
  // Exactly these three hints are recorded, in this order.
  EXPECT_EQ(RecordedHints(), (std::vector<int>{41, 5, 4}));
  EXPECT_TRUE(OpenDocument()->IsModified());
}

TEST_F(ManagerResultsTest, CopyingAPastRunMakesItsParametersTheNextRunsInputs) {
  CCorvantManager& manager = OpenFilled();
  manager.SetSelectedRun(0);
  // With run 0 selected, -1 reports a historical run.
  EXPECT_TRUE(manager.IsHistoricalRun(-1));
  ASSERT_TRUE(manager.CopyHistoryToNextRun());
  // Run 0's minimum, 100, becomes the current input, and its parameter value, 10k, is sent for the
  // next run.
  EXPECT_DOUBLE_EQ(manager.GetOptimizerData().GetStdSpecs()[0].GetMin().GetValue(), 100.0);
  EXPECT_EQ(TextOf(m_fake.Data().profile.optimizer.NextRun().parameters[0], &COptParameter::paramVal), "10k");
}

TEST_F(ManagerResultsTest, APastRunIsPulledByItsIndex) {
  CCorvantManager& manager = OpenFilled();
  // Run 1's minimum is 200, and run 0's parameter reads back as the number 10000.
  EXPECT_DOUBLE_EQ(manager.GetOptimizerStdSpecs(1)[0].GetMin().GetValue(), 200.0);
  EXPECT_DOUBLE_EQ(manager.GetOptimizerParams(0)[0].GetValue().GetValue(), 10000.0);
  EXPECT_EQ(manager.GetOptimizerCurveFitSpecs(1).size(), 1u);
}

TEST_F(ManagerResultsTest, ThePropertyMapHoldsEveryPropertyOfEveryPart) {
  {
    auto lock = m_fake.Lock();
    // The sample design replaces the fake's design before the open, so the map is built from it.
    m_fake.Data().design = corvant::server::fake::SampleDesign();
  }
  CCorvantManager& manager = OpenFilled();
  const std::vector<CQXPropertyMap>& map = manager.LoadPropertyMap();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map[0].GetRefDes(), "R1");
  EXPECT_EQ(map[0].GetParamName(), "r");
  EXPECT_EQ(map[0].GetKind(), QX_PART_RESISTOR);
  // The resistor's range, 1k to 100k, surrounds its original 10k.
  EXPECT_DOUBLE_EQ(map[0].GetOriginal().GetValue(), 10000.0);
  EXPECT_DOUBLE_EQ(map[0].GetMin().GetValue(), 1000.0);
  EXPECT_DOUBLE_EQ(map[0].GetMax().GetValue(), 100000.0);
  EXPECT_EQ(map[1].GetKind(), QX_PART_CAPACITOR);
  EXPECT_EQ(map[2].GetRefDes(), "PARAM");
  EXPECT_EQ(map[2].GetKind(), QX_PART_PARAMETER);
  // The lookup matches the map entry "R1", "r" regardless of case.
  EXPECT_EQ(manager.GetPropertyKind("r1", "R"), QX_PART_RESISTOR);
}

TEST_F(ManagerResultsTest, BeforeTheFirstRunTheSensitivityParametersAreTheDesigns) {
  {
    auto lock = m_fake.Lock();
    m_fake.Data().design = corvant::server::fake::SampleDesign();
  }
  CCorvantManager& manager = OpenFilled();
  {
    auto lock = m_fake.Lock();
    // Emptying the server's sensitivity parameters stands for a profile that has not run yet.
    m_fake.Data().profile.sensitivity.parameters = {};
  }
  ASSERT_TRUE(manager.RefreshSensitivity());
  const std::vector<CQXSensitivityParams>& params = manager.GetSensitivityParams();
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[1].GetRefDes(), "C1");
  // With nothing from the server, the refresh takes the design's three parts, so C1 carries its
  // design value of 10 nF.
  EXPECT_DOUBLE_EQ(params[1].GetValue().GetValue(), 10e-9);
}

}  // namespace
}  // namespace corvant::app::testing
