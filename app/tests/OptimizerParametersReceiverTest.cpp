// The optimizer window's parameters grid as the other windows and the
// automation object reach it: found among the document's views, or, when
// the optimizer window is not there, a line in the output window saying so.

#include "app/document/AnalysisWindows.h"
#include "app/document/OptimizerParametersReceiver.h"
#include "app/tests/AppTestSupport.h"

namespace corvant::app::testing {
namespace {

// An optimizer window whose view takes parameters.
class ReceivingOptimizerView : public TestAnalysisView, public CQXOptimizerParametersReceiver {
  DECLARE_DYNCREATE(ReceivingOptimizerView)

 public:
  void AddParameters(const std::vector<CQXOptimizerParams>&) override {}
  void AddParametersFromList(const char*) override {}
};
IMPLEMENT_DYNCREATE(ReceivingOptimizerView, TestAnalysisView)

class OptimizerParametersReceiverTest : public AppTest {
 protected:
  const std::string kUnavailable = "The Optimizer window is not available in this version of Corvant.";
};

TEST_F(OptimizerParametersReceiverTest, WithoutTheOptimizerWindowTheOutputWindowSaysSoOnlyWhenAsked) {
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->ShowOptimizerFrame(SW_SHOW)) << "a window whose view takes no parameters";
  ClearOutput();
  EXPECT_EQ(CQXOptimizerParametersReceiver::Find(document, false), nullptr);
  EXPECT_TRUE(Output().empty());
  EXPECT_EQ(CQXOptimizerParametersReceiver::Find(document, true), nullptr);
  EXPECT_TRUE(HasLine(kUnavailable, 2)) << ::testing::PrintToString(Output());
  EXPECT_EQ(CQXOptimizerParametersReceiver::Find(nullptr, true), nullptr);
}

TEST_F(OptimizerParametersReceiverTest, TheOptimizerWindowsViewTakesTheParametersOnceTheWindowIsThere) {
  RegisterAnalysisWindow(AnalysisOptimizer, RUNTIME_CLASS(ReceivingOptimizerView), RUNTIME_CLASS(TestAnalysisFrame));
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(CQXOptimizerParametersReceiver::Find(document, true), nullptr) << "no window yet";
  ASSERT_TRUE(document->ShowOptimizerFrame(SW_SHOW));
  ClearOutput();
  CQXOptimizerParametersReceiver* receiver = CQXOptimizerParametersReceiver::Find(document, true);
  CView* view = document->FindViewOfClass(RUNTIME_CLASS(ReceivingOptimizerView));
  EXPECT_EQ(receiver, dynamic_cast<ReceivingOptimizerView*>(view));
  EXPECT_NE(receiver, nullptr);
  EXPECT_TRUE(Output().empty());
}

}  // namespace
}  // namespace corvant::app::testing
