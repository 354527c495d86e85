// The state of a profile's analysis windows kept in the workspace from one
// opening of the profile to the next.

#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "platform/mfc/MDIChildWnd.h"

namespace corvant::app::testing {
namespace {

class ViewStateTest : public AppTest {
 protected:
  // The analyses whose windows show, in the order of their tabs.
  std::vector<int> ShownInTabOrder(CCorvantDoc& document) {
    std::vector<int> shown;
    for (CMDIChildWnd* child : m_pFrame->GetChildFrames()) {
      for (int type = AnalysisOptimizer; type <= AnalysisPPlot; ++type) {
        if (document.GetAnalysisWindow(static_cast<AnalysisType>(type)) == child && child->IsWindowVisible())
          shown.push_back(type);
      }
    }
    return shown;
  }
};

// A profile reopened shows its windows again in the order their tabs stood
// in when it closed, whatever order the analyses have among themselves.
TEST_F(ViewStateTest, AReopenedProfileShowsItsWindowsInTheOrderOfTheirTabs) {
  const std::vector<int> orders[] = {{AnalysisSmoke, AnalysisOptimizer},
                                     {AnalysisMonteCarlo, AnalysisSensitivity, AnalysisSmoke},
                                     {AnalysisPPlot, AnalysisOptimizer, AnalysisMonteCarlo}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
    ASSERT_NE(document, nullptr);
    // The windows the last case left open come back with the profile.
    for (int type = AnalysisOptimizer; type <= AnalysisPPlot; ++type)
      document->ShowAnalysisWindow(static_cast<AnalysisType>(type), 0);
    Pump();
    for (int type : order) ASSERT_TRUE(document->ShowAnalysisWindow(static_cast<AnalysisType>(type), SW_SHOW));
    Pump();
    ASSERT_EQ(ShownInTabOrder(*document), order);
    document = SaveAndReopen(document);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(ShownInTabOrder(*document), order);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

}  // namespace
}  // namespace corvant::app::testing
