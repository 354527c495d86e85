// A Monte Carlo run of the filter example stopped by File > Close with its
// window open, on the real server, and saved on its way out: the statistics
// saved are those of the run values saved beside them, worked out anew here
// from the saved file, and the profile opened again shows what the window
// showed when it was asked whether to save.

#include <QTest>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/GridClipboard.h"
#include "app/tests/HeldSimulation.h"
#include "foundation/types/ZWDoubleEx.h"
#include "montecarlo/tests/MonteCarloExampleTest.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"

namespace corvant::montecarlo::testing {
namespace {

using Json = nlohmann::json;
constexpr auto kHeldRunLimit = std::chrono::minutes(2);

// A saved statistic read as the program reads it back.
double Number(const Json& measurement, const char* key) {
  return CZWDoubleEx(measurement.value(key, "").c_str(), 14).GetValue();
}

// The figures of a saved measurement, worked out from its saved runs as a
// person checks them with a calculator: every run here gave a value.
struct Figures {
  double mean = 0;
  double stdDeviation = 0;
  double median = 0;
  double yield = 0;
};

Figures FiguresOf(const Json& measurement) {
  std::vector<double> runs = measurement.at("results").get<std::vector<double>>();
  Figures figures;
  const double n = static_cast<double>(runs.size());
  for (double run : runs) figures.mean += run / n;
  for (double run : runs) figures.stdDeviation += (run - figures.mean) * (run - figures.mean) / n;
  figures.stdDeviation = std::sqrt(figures.stdDeviation);
  std::sort(runs.begin(), runs.end());
  const std::size_t half = runs.size() / 2;
  figures.median = runs.size() % 2 ? runs[half] : (runs[half - 1] + runs[half]) / 2;
  const double lo = Number(measurement, "min");
  const double hi = Number(measurement, "max");
  figures.yield = 100.0 * static_cast<double>(std::count_if(runs.begin(), runs.end(), [&](double run) {
                    return lo <= run && run <= hi;
                  })) / n;
  return figures;
}

class MonteCarloStoppedSaveTest : public MonteCarloExampleTest {
 protected:
  MonteCarloStoppedSaveTest() { m_held.emplace(); }

  std::vector<std::vector<std::string>> Rows() {
    return corvant::app::testing::RowTexts(Statistics(), static_cast<ROWCOL>(Statistics().GetDataRowCount()));
  }

  std::optional<corvant::app::testing::HeldSimulation> m_held;
};

TEST_F(MonteCarloStoppedSaveTest, TheSavedStatisticsAreThoseOfTheSavedRunsAndShowSoAfterANewOpen) {
  ASSERT_NO_FATAL_FAILURE(Reopen());
  // More runs than one batch: the stop comes while the first profile's go on,
  // after the window showed some of them.
  Manager()->GetMonteCarloSettings().GetRuns() = "3000";
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  m_held->Close();
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kHeldRunLimit));
  m_held->Open();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !m_held->IsHeld(); }, kHeldRunLimit));
  m_held->Close();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kHeldRunLimit));
  Pump();

  // OK to stop, the wait for the stop, Yes to save; what the window shows
  // as the save is asked for.
  std::vector<std::vector<std::string>> shown;
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning(); }, kHeldRunLimit));
  });
  m_interaction.QueueMessageBoxAnswer(IDYES, [&](const platform::MessageBoxRequest&) { shown = Rows(); });
  ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
  Pump();
  ASSERT_EQ(OpenDocument(), nullptr) << "the profile is closed";
  ASSERT_FALSE(shown.empty());

  const Json saved = Json::parse(corvant::testing::ReadFile(ProfilePath()))["monteCarlo"]["specifications"];
  ASSERT_EQ(saved.size(), 2u);
  const Json& corner = saved[0];
  ASSERT_EQ(corner.value("profileName", ""), "response.sim");
  ASSERT_GE(corner["results"].size(), 1024u) << "the runs made before the stop";
  const Figures figures = FiguresOf(corner);
  EXPECT_NEAR(Number(corner, "mean"), figures.mean, 1e-9 * figures.mean);
  EXPECT_NEAR(Number(corner, "stdDev"), figures.stdDeviation, 1e-7 * figures.stdDeviation);
  EXPECT_NEAR(Number(corner, "median"), figures.median, 1e-9 * figures.median);
  EXPECT_NEAR(Number(corner, "yield"), figures.yield, 1e-6) << corner.value("yield", "");

  m_held->Open();
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_EQ(Rows(), shown);
}

}  // namespace
}  // namespace corvant::montecarlo::testing
