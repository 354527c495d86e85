// The Smoke window on the amplifier example with the real server and
// simulator: the collector current at its bias, nothing near a limit, and
// the standard derating in the limits and the title.

#include <cstdlib>
#include <filesystem>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "smoke/SmokeCommands.h"
#include "smoke/tests/SmokeTestSupport.h"

namespace corvant::smoke::testing {
namespace {

namespace fs = std::filesystem;

class SmokeEndToEndTest : public SmokeWindowTest {
 protected:
  SmokeEndToEndTest() {
    SmokeViewSettings::Shared() = SmokeViewSettings();
    m_fake.Uninstall();
    corvant::testing::CopyExample("ce_amplifier", m_dir.Path());
  }
  // The data row of the component, keyword and type; 0 when none.
  ROWCOL Row(const char* component, const char* keyword, const char* type) {
    for (int row = 1; row <= View()->GetDataRowCount(); ++row) {
      const ROWCOL r = static_cast<ROWCOL>(row);
      if (Cell(r, CSmokeView::kComponentColumn) == component && Cell(r, CSmokeView::kParameterColumn) == keyword &&
          Cell(r, CSmokeView::kTypeColumn) == type) {
        return r;
      }
    }
    return 0;
  }
};

TEST_F(SmokeEndToEndTest, TheAmplifiersSineRunShowsTheCollectorCurrentAtItsBiasAndNothingNearALimit) {
  m_pDocument = Open(PathOf("ce_amplifier.qxp"));
  ASSERT_NE(m_pDocument, nullptr);
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  ASSERT_TRUE(Manager()->SelectTransientProfile("sine"));
  ASSERT_TRUE(RunSmoke());
  ASSERT_NE(View(), nullptr);
  ASSERT_GT(View()->GetDataRowCount(), 0) << ::testing::PrintToString(Output());
  // The profile asks for the standard derating: the collector current's limit is 80 % of its rating.
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ Standard Derating ] Component Filter = [ *] ");

  const ROWCOL current = Row("Q1", "IC", "Average");
  ASSERT_NE(current, 0u);
  const double bias = std::atof(Cell(current, CSmokeView::kMeasuredColumn).c_str());
  EXPECT_NEAR(bias, 1.38, 0.02) << Cell(current, CSmokeView::kMeasuredColumn) << " (mA)";
  EXPECT_EQ(Cell(current, CSmokeView::kMeasuredColumn).back(), 'm');
  EXPECT_EQ(Cell(current, CSmokeView::kDeratingColumn), "80");
  EXPECT_NEAR(std::atof(Cell(current, CSmokeView::kDeratedMaxColumn).c_str()), 480, 1e-6) << "mA: 80 % of 0.6 A";
  EXPECT_EQ(Style(current, CSmokeView::kBarColumn).GetTextColor(), kBarGreen);
  for (int row = 1; row <= View()->GetDataRowCount(); ++row) {
    const CGXStyle& bar = Style(static_cast<ROWCOL>(row), CSmokeView::kBarColumn);
    EXPECT_NE(bar.GetTextColor(), kBarRed) << Cell(static_cast<ROWCOL>(row), CSmokeView::kComponentColumn);
    EXPECT_NE(bar.GetTextColor(), kBarAmber) << Cell(static_cast<ROWCOL>(row), CSmokeView::kComponentColumn);
  }

  // Without derating the limits are the ratings themselves.
  Command(ID_SMOKE_NO_DERATING);
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ No Derating ] * Component Filter = [ *] ");
  ASSERT_TRUE(RunSmoke());
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ No Derating ] Component Filter = [ *] ");
  const ROWCOL rated = Row("Q1", "IC", "Average");
  ASSERT_NE(rated, 0u);
  EXPECT_EQ(Cell(rated, CSmokeView::kDeratingColumn), "100");
  EXPECT_NEAR(std::atof(Cell(rated, CSmokeView::kDeratedMaxColumn).c_str()), 600, 1e-6);
}

}  // namespace
}  // namespace corvant::smoke::testing
