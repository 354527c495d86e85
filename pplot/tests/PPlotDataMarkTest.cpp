// A measurement's row of the parametric plot's measurements grid whose
// sweep results are without their data (the data folder removed, the
// profile's backup put back, a data file of another save copied in) shows a
// warning flag whose tip says why, naming the simulation profile and the
// file. The mark is not saved, and a new sweep takes it away.

#include "app/document/CorvantDoc.h"
#include "app/tests/DataMarkSupport.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/PplotmsmtView.h"
#include "pplot/RegisterPPlot.h"

namespace corvant::pplot::testing {
namespace {

using MeasurementsView = CPplotmsmtView;

class PPlotDataMarkTest : public corvant::app::testing::DataMarkTest {
 protected:
  PPlotDataMarkTest() { RegisterPPlot(); }

  std::pair<std::string, std::string> Status(CCorvantDoc& document, const char* profile) {
    document.ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
    Pump();
    auto* frame = dynamic_cast<CPPlotSplitterFrame*>(document.GetAnalysisWindow(AnalysisPPlot));
    MeasurementsView* view = frame ? frame->GetMeasurementsView() : nullptr;
    if (!view) return {};
    return corvant::app::testing::RowStatus(*view, view->Col(MeasurementsView::kProfileColumn), view->Col(MeasurementsView::kStatusColumn),
                                            profile);
  }
};

TEST_P(PPlotDataMarkTest, ARowWhoseResultsAreWithoutTheirDataShowsAWarningSayingWhyUntilANewSweep) {
  ExpectMarkedUntilARun(AnalysisPPlot, "response", "pp.dat",
                        [this](CCorvantDoc& document, const char* profile) { return Status(document, profile); });
}

INSTANTIATE_TEST_SUITE_P(Filter, PPlotDataMarkTest, ::testing::Values("sallen_key"));

}  // namespace
}  // namespace corvant::pplot::testing
