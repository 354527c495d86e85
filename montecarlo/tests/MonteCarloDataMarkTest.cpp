// A measurement's row of the statistics grid whose results are without
// their data (the data folder removed, the profile's backup put back, a
// data file of another save copied in) shows a warning flag whose tip says
// why, naming the simulation profile and the file. The mark is not saved:
// a save and a new open show it again from the data, and a new run of the
// analysis takes it away.

#include "app/document/CorvantDoc.h"
#include "app/tests/DataMarkSupport.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "montecarlo/RegisterMonteCarlo.h"

namespace corvant::montecarlo::testing {
namespace {

using StatisticsView = CMonteCarloStatisticsView;

class MonteCarloDataMarkTest : public corvant::app::testing::DataMarkTest {
 protected:
  MonteCarloDataMarkTest() { RegisterMonteCarlo(); }

  std::pair<std::string, std::string> Status(CCorvantDoc& document, const char* profile) {
    document.ShowAnalysisFrame(AnalysisMonteCarlo, SW_SHOW);
    Pump();
    auto* frame = dynamic_cast<CMonteCarloSplitterFrame*>(document.GetAnalysisWindow(AnalysisMonteCarlo));
    StatisticsView* view = frame ? frame->GetStatisticsView() : nullptr;
    if (!view) return {};
    return corvant::app::testing::RowStatus(*view, view->Col(StatisticsView::kProfileColumn), view->Col(StatisticsView::kStatusColumn),
                                            profile);
  }
};

TEST_P(MonteCarloDataMarkTest, ARowWhoseResultsAreWithoutTheirDataShowsAWarningSayingWhyUntilANewRun) {
  ExpectMarkedUntilARun(AnalysisMonteCarlo, "step", "mc.dat",
                        [this](CCorvantDoc& document, const char* profile) { return Status(document, profile); });
}

INSTANTIATE_TEST_SUITE_P(Filter, MonteCarloDataMarkTest, ::testing::Values("sallen_key"));

}  // namespace
}  // namespace corvant::montecarlo::testing
