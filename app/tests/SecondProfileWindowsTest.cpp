// The analysis windows of a profile opened while another one is open fill
// the main window as tabs, as the first profile's did: the new profile's
// hidden generic frame, active while they are made, has no say in it.

#include "app/document/AnalysisWindows.h"
#include "app/tests/AppTestSupport.h"
#include "core/frame/ZWChildFrame.h"

namespace corvant::app::testing {

// An analysis window that keeps its placement as the analyses' own do.
class PlacedAnalysisFrame : public CZWChildFrame {
  DECLARE_DYNCREATE(PlacedAnalysisFrame)

 public:
  PlacedAnalysisFrame() : CZWChildFrame("PlacedAnalysisFrame") {}
};
IMPLEMENT_DYNCREATE(PlacedAnalysisFrame, CZWChildFrame)

namespace {

class SecondProfileWindowsTest : public AppTest {
 protected:
  SecondProfileWindowsTest() {
    RegisterAnalysisWindow(AnalysisSensitivity, RUNTIME_CLASS(TestSensitivityView), RUNTIME_CLASS(PlacedAnalysisFrame));
    RegisterAnalysisWindow(AnalysisMonteCarlo, RUNTIME_CLASS(TestMonteCarloView), RUNTIME_CLASS(PlacedAnalysisFrame));
  }

  // Shows the document's windows as restoring a profile does; whether each is maximised.
  std::vector<bool> ShowWindows(CCorvantDoc& document) {
    std::vector<bool> maximised;
    for (AnalysisType type : {AnalysisSensitivity, AnalysisMonteCarlo}) {
      EXPECT_TRUE(document.ShowAnalysisWindow(type, SW_SHOW));
      Pump();
      CFrameWnd* frame = document.GetAnalysisWindow(type);
      maximised.push_back(frame != nullptr && frame->IsZoomed());
    }
    return maximised;
  }
};

TEST_F(SecondProfileWindowsTest, OpenOverAnOpenProfileShowsItsWindowsMaximised) {
  CCorvantDoc* first = Open(WriteFile("first.qxp", "saved"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ShowWindows(*first), (std::vector<bool>{true, true}));

  CCorvantDoc* second = Open(WriteFile("second.qxp", "saved"));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(ShowWindows(*second), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace corvant::app::testing
