// A sweep of the filter example over both its simulation profiles, its
// window open, stopped by File > Close once the runs of response.sim are
// made and those of step.sim wait, and saved on the way out (OK, then Yes):
// the saved results and the sweep table hold the corner frequencies
// measured before the stop, where they held the swept values alone, the
// last save's results gone; the overshoot, none of whose runs was made,
// says so. On the real server, its runs held at step.sim's batch.

#include <QTest>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/AppTestSupport.h"
#include "app/tests/HeldSimulation.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "pplot/RegisterPPlot.h"
#include "server/engines/pplot/files/ValueTable.h"
#include "server/interface/IQXServer.h"

namespace corvant::pplot::testing {
namespace {

constexpr auto kStopLimit = std::chrono::minutes(2);
constexpr const char* kCornerColumn = "response.sim::HighCutoff(V(out),3)";
constexpr const char* kOvershootColumn = "step.sim::Overshoot(V(out))";

using Columns = std::map<std::string, std::vector<double>>;

class PPlotStoppedSaveTest : public corvant::app::testing::AppTest {
 protected:
  PPlotStoppedSaveTest() {
    RegisterPPlot();
    m_fake.Uninstall();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    // R1 over twenty values, measured in both simulation profiles.
    nlohmann::json profile = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));
    profile["simulationProfiles"] = {"response.sim", "step.sim"};
    nlohmann::json& plot = profile["parametricPlot"];
    plot["parameters"][0]["sweepType"] = 1;
    plot["parameters"][0]["points"] = "5k,6.9k,0.1k";
    plot["specifications"].push_back(
        {{"state", 1}, {"profileName", "step.sim"}, {"name", "Overshoot(V(out))"}, {"isMeasurement", true}});
    corvant::testing::WriteFile(Profile(), profile.dump(1));
  }

  std::string Profile() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }
  std::string Table() const { return (m_dir / "sallen_key" / "sallen_key.tbl").string(); }

  // The saved profile's run values, by full name.
  Columns SavedRunValues() const {
    Columns columns;
    const nlohmann::json profile = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));
    for (const nlohmann::json& column : profile.at("parametricPlot").at("runValues"))
      columns[column.at("fullName").get<std::string>()] = column.at("values").get<std::vector<double>>();
    return columns;
  }
  // The saved sweep table's columns, by full name.
  Columns SavedTable() const {
    std::vector<server::RunValues> read;
    std::string error;
    EXPECT_TRUE(server::pplot::ParseValueTable(corvant::testing::ReadFile(Table()), read, error)) << error;
    Columns columns;
    for (server::RunValues& column : read) columns[column.fullName] = std::move(column.values);
    return columns;
  }
  std::string SavedNotes(const char* name) const {
    const nlohmann::json profile = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));
    for (const nlohmann::json& item : profile.at("parametricPlot").at("specifications")) {
      if (item.value("name", "") == name) return item.value("notes", "");
    }
    return {};
  }

  void PressStart() {
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    Pump();
  }

  corvant::testing::ScopedEnvironment m_environment;
  std::optional<corvant::app::testing::HeldSimulation> m_held;
};

TEST_F(PPlotStoppedSaveTest, ASweepStoppedByCloseSavesWhatItMeasuredBeforeTheStop) {
  CCorvantDoc* document = Open(Profile());
  ASSERT_NE(document, nullptr);
  document->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
  Pump();
  // A first sweep, saved with Ctrl+S: the results a later save replaces.
  const int finished = Manager()->GetFinishedRunCount();
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kStopLimit))
      << ::testing::PrintToString(Output());
  Pump();
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_S, Qt::ControlModifier);
  Pump();
  ASSERT_EQ(SavedRunValues()[kOvershootColumn].size(), 20u);

  // The next sweep makes the runs of response.sim; those of step.sim wait.
  m_held->CloseAfter(1);
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kStopLimit));
  std::vector<double> measured;
  ASSERT_EQ(Manager()->GetServer()->GetPPlotController()->GetRunValues(kCornerColumn, measured), 0);
  ASSERT_EQ(measured.size(), 20u);

  // OK stops the run and closes the profile; Yes saves it.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning(); }, kStopLimit));
  });
  m_interaction.QueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
  Pump();
  ASSERT_EQ(OpenDocument(), nullptr) << "closed";

  Columns saved = SavedRunValues();
  EXPECT_EQ(saved["R1::r"].size(), 20u);
  EXPECT_EQ(saved[kCornerColumn], measured) << "what the runs measured before the stop";
  EXPECT_TRUE(saved[kOvershootColumn].empty()) << "no run of step.sim was made";
  EXPECT_EQ(SavedNotes("Overshoot(V(out))"), "The analysis stopped before these runs were made.");
  EXPECT_EQ(SavedNotes("HighCutoff(V(out),3)"), "Okay");
  Columns tabled = SavedTable();
  EXPECT_EQ(tabled["R1::r"], saved["R1::r"]);
  EXPECT_EQ(tabled[kCornerColumn], measured) << "the sweep table holds them too";
  EXPECT_TRUE(tabled[kOvershootColumn].empty());
}

}  // namespace
}  // namespace corvant::pplot::testing
