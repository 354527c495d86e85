// A measurement's row of the statistics grid whose results are without
// their data (the data folder removed, the profile's backup put back, a
// data file of another save copied in) shows a warning flag whose tip says
// why, naming the simulation profile and the file; a row whose data is
// there keeps "Okay". The mark is not saved: a save and a new open show it
// again from the data, and a new run of the analysis takes it away.

#include <filesystem>
#include <string>
#include <utility>

#include "app/document/CorvantDoc.h"
#include "app/tests/DataMarkSupport.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "montecarlo/RegisterMonteCarlo.h"
#include "platform/testing/Sandbox.h"

namespace corvant::montecarlo::testing {
namespace {

namespace fs = std::filesystem;
using View = CMonteCarloStatisticsView;
using corvant::app::testing::kOkayFlag;
using corvant::app::testing::kWarningFlag;

class MonteCarloDataMarkTest : public corvant::app::testing::DataMarkTest {
 protected:
  MonteCarloDataMarkTest() { RegisterMonteCarlo(); }

  std::pair<std::string, std::string> Status(CCorvantDoc& document, const char* profile) {
    document.ShowAnalysisFrame(AnalysisMonteCarlo, SW_SHOW);
    Pump();
    auto* frame = dynamic_cast<CMonteCarloSplitterFrame*>(document.GetAnalysisWindow(AnalysisMonteCarlo));
    View* view = frame ? frame->GetStatisticsView() : nullptr;
    if (!view) return {};
    return corvant::app::testing::RowStatus(*view, view->Col(View::kProfileColumn), view->Col(View::kStatusColumn),
                                            profile);
  }
};

TEST_P(MonteCarloDataMarkTest, ARowWhoseResultsAreWithoutTheirDataShowsAWarningSayingWhyUntilANewRun) {
  ASSERT_TRUE(SaveTwice(AnalysisMonteCarlo)) << ::testing::PrintToString(Output());
  const std::pair<std::string, std::string> okay{kOkayFlag, "Okay"};
  int index = 0;
  for (const corvant::app::testing::DataLoss& loss : corvant::app::testing::DataLosses("mc.dat")) {
    SCOPED_TRACE(loss.what);
    const fs::path profile = CopyOfSaved("case" + std::to_string(++index));
    loss.act(profile.parent_path(), FirstSave());
    const std::pair<std::string, std::string> marked{kWarningFlag, loss.reason(profile.parent_path())};

    CCorvantDoc* document = Open(profile.string());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Status(*document, "step.sim"), marked);

    document = SaveAndReopen(document);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Status(*document, "step.sim"), marked);
    EXPECT_EQ(corvant::testing::ReadFile(profile).find("without their data"), std::string::npos)
        << "the mark was saved";

    ASSERT_TRUE(RunToEnd(AnalysisMonteCarlo, [] { return true; })) << ::testing::PrintToString(Output());
    EXPECT_EQ(Status(*document, "step.sim"), okay);
    EXPECT_EQ(Status(*document, "response.sim"), okay);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

INSTANTIATE_TEST_SUITE_P(Filter, MonteCarloDataMarkTest, ::testing::Values("sallen_key"));

}  // namespace
}  // namespace corvant::montecarlo::testing
