// A specification's row of the optimizer's specifications grid whose run
// results are without their data (the data folder removed, the profile's
// backup put back, a data file of another save copied in) shows a warning
// flag whose tip says why, naming the simulation profile and the file. The
// mark is not saved, and a new run takes it away.

#include "app/document/CorvantDoc.h"
#include "app/tests/DataMarkSupport.h"
#include "optimizer/OptimizerSpecificationsView.h"
#include "optimizer/OptimizerSplitterFrame.h"
#include "optimizer/RegisterOptimizer.h"

namespace corvant::optimizer::testing {
namespace {

using SpecificationsView = COptimizerSpecificationsView;

class OptimizerDataMarkTest : public corvant::app::testing::DataMarkTest {
 protected:
  OptimizerDataMarkTest() { RegisterOptimizer(); }

  std::pair<std::string, std::string> Status(CCorvantDoc& document, const char* profile) {
    document.ShowAnalysisFrame(AnalysisOptimizer, SW_SHOW);
    Pump();
    auto* frame = dynamic_cast<COptimizerSplitterFrame*>(document.GetAnalysisWindow(AnalysisOptimizer));
    SpecificationsView* view = frame ? frame->GetSpecificationsView() : nullptr;
    if (!view) return {};
    return corvant::app::testing::RowStatus(*view, view->Col(SpecificationsView::kProfileColumn),
                                            view->Col(SpecificationsView::kStatusColumn), profile);
  }
};

TEST_P(OptimizerDataMarkTest, ARowWhoseResultsAreWithoutTheirDataShowsAWarningSayingWhyUntilANewRun) {
  ExpectMarkedUntilARun(AnalysisOptimizer, "response", "opt.dat",
                        [this](CCorvantDoc& document, const char* profile) { return Status(document, profile); });
}

INSTANTIATE_TEST_SUITE_P(Filter, OptimizerDataMarkTest, ::testing::Values("sallen_key"));

}  // namespace
}  // namespace corvant::optimizer::testing
