// An optimizer run of the filter example stopped by File > Close, on the
// real server, and saved on its way out: a Random run of many runs, of a
// goal or of a curve fit. While the save is asked for, the window shows the next run,
// which the stop filled with the best run's values and which the save
// writes, not the run it showed last on the way; the saved profile holds
// the parameters it showed.

#include <QTest>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/tests/FilterReference.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"

namespace corvant::optimizer::testing {
namespace {

using Json = nlohmann::json;
using Params = COptimizerParametersView;
using Specs = COptimizerSpecificationsView;
constexpr auto kRunLimit = std::chrono::minutes(2);

class OptimizerStoppedSaveTest : public OptimizerWindowTest {
 protected:
  OptimizerStoppedSaveTest() { m_fake.Uninstall(); }

  std::string ProfilePath() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }
};

// What the window shows as the save is asked for.
struct Shown {
  std::string goalsTitle;
  std::string parametersTitle;
  std::vector<std::string> current;
};

TEST_F(OptimizerStoppedSaveTest, TheWindowShowsTheRunTheSaveWrites) {
  struct Case {
    const char* name;
    bool curveFit;  // else the goal
  };
  for (const Case& c : {Case{"a Random run", false}, Case{"a curve fit", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    // The Random engine, with more runs than the run goes through before the stop.
    Json profile = Json::parse(corvant::testing::ReadFile(ProfilePath()));
    profile["optimizer"]["engine"] = 1;
    profile["optimizer"]["engines"] = Json::array({{{"name", "Random"}, {"options", {{"NumRuns", "100000"}}}}});
    WriteFile("sallen_key/sallen_key.qxp", profile.dump(1));
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
    ASSERT_NE(Frame(), nullptr);
    if (c.curveFit) {
      const std::string reference =
          m_dir.WriteFile("measured/filter.csv", corvant::app::testing::FilterReferenceText(15e3, 30e-9));
      Specs().SetValueRange(CGXRange(1, Specs().Col(Specs::kOnOffColumn)), "0");
      ASSERT_NO_FATAL_FAILURE(AddResponseCurveFit(reference));
    }

    // Started with Ctrl+R; the stop comes as the runs go on, once the window
    // showed some of them.
    Manager()->SetCurrentType(AnalysisOptimizer);
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return Manager()->GetLatestRun() >= 3; }, kRunLimit));

    // OK to stop, the wait for the stop, Yes to save.
    Shown shown;
    m_interaction.QueueMessageBoxAnswer(IDOK);
    m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
      EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning(); }, kRunLimit));
    });
    m_interaction.QueueMessageBoxAnswer(IDYES, [&](const platform::MessageBoxRequest&) {
      shown = {Specs().GetShownTitle().str(), Params().GetShownTitle().str(), Column(Params(), Params::kCurrentColumn)};
    });
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
    Pump();
    ASSERT_EQ(OpenDocument(), nullptr) << "the profile is closed";

    EXPECT_EQ(shown.goalsTitle, "Specifications [Next Run]");
    EXPECT_EQ(shown.parametersTitle, "Parameters [Next Run]");
    const Json saved = Json::parse(corvant::testing::ReadFile(ProfilePath()))["optimizer"]["runs"];
    ASSERT_GE(saved.size(), 3u) << "runs were made before the stop";
    const Json& parameters = saved.back()["parameters"];
    ASSERT_EQ(parameters.size(), shown.current.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const double written = CZWDoubleEx(parameters[i].value("current", "").c_str(), 14).GetValue();
      const double seen = CZWDoubleEx(shown.current[i].c_str(), 14).GetValue();
      EXPECT_NEAR(seen, written, 1e-12 * std::fabs(written)) << parameters[i].value("refDes", "");
    }
  }
}

}  // namespace
}  // namespace corvant::optimizer::testing
