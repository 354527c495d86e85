// A run stopped by File > Close and saved on its way out is saved as a run
// that ended is. A Monte Carlo run: its statistics and limits in the texts
// the program writes and reads back as they are ("1.123755327978k",
// "100%"), where the server's own texts were written ("1123.7984965553",
// "100.000000%"),
// and the cursor limits nobody set filled from its runs. A parametric sweep:
// the results and the sweep table hold what its runs measured, where they
// held the swept values alone and the earlier save's results were gone.
// The program runs in this process on the filter example, over the real
// server, a batch of its runs held so that it is still going when Close is
// chosen.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/tests/HeldSimulation.h"
#include "app/tests/ProgramRuns.h"
#include "foundation/types/ZWDoubleEx.h"
#include "model/RecordValues.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Examples.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/ScriptedInteraction.h"
#include "server/engines/pplot/files/ValueTable.h"
#include "server/interface/IQXServer.h"
#include "server/profile/JsonDocument.h"

namespace corvant::app::testing {
namespace {

constexpr auto kSaveLimit = std::chrono::minutes(2);

// File > Close during the run: OK to stop it, its end waited for, Yes to
// save; then the program ends.
void StopCloseAndSave(corvant::testing::ScriptedInteraction& interaction, CCorvantManager& manager, CWnd& mainWindow) {
  interaction.QueueMessageBoxAnswer(IDOK);
  interaction.QueueDialogAnswer(IDOK, [&manager](platform::ModalDialog&) {
    EXPECT_TRUE(corvant::testing::ProcessUntil([&manager] { return !manager.IsRunning(); }, kSaveLimit));
  });
  interaction.QueueMessageBoxAnswer(IDYES);
  QMainWindow* window = dynamic_cast<CFrameWnd&>(mainWindow).GetMainWindow();
  ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "&Close"));
  mainWindow.PostMessage(WM_CLOSE);
}

TEST(StoppedRunSave, ARunStoppedByCloseIsSavedAsARunThatEndedIsSaved) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example(ExampleProfile::kLongMonteCarlo);
  HeldSimulation held;
  const int code = RunInProcess([&](CWnd& mainWindow) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
    ASSERT_NE(document, nullptr);
    CCorvantManager* manager = document->GetManager();
    manager->SetCurrentType(AnalysisMonteCarlo);
    ASSERT_TRUE(manager->StartRun());
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return manager->GetMonteCarloRunCount() > 0; }, kSaveLimit));
    held.Close();
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return held.IsHeld(); }, kSaveLimit));
    StopCloseAndSave(interaction, *manager, mainWindow);
  });
  EXPECT_EQ(code, 0);
  const server::Json saved = server::ParseJsonDocument(example.Text());
  const server::Json& measurement = saved.at("monteCarlo").at("specifications").at(0);
  const std::vector<double> results = measurement.at("results").get<std::vector<double>>();
  ASSERT_FALSE(results.empty());
  // Every statistic and limit is a text the program reads back as it is.
  for (const char* key : {"yield", "mean", "stdDev", "sigma3", "sigma6", "median"}) {
    const std::string text = measurement.value(key, "");
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(corvant::model::SavedNumberText(CZWDoubleEx(text.c_str(), 14)).str(), text) << key;
  }
  for (const char* key : {"min", "max"}) {
    const std::string text = measurement.value(key, "");
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(CZWDoubleEx(text.c_str(), 14).FormatText().str(), text) << key;
  }
  // The limits enclose the run's own values, half a per cent beyond them.
  const auto [smallest, largest] = std::minmax_element(results.begin(), results.end());
  const double minimum = CZWDoubleEx(measurement.value("min", "").c_str(), 14).GetValue();
  const double maximum = CZWDoubleEx(measurement.value("max", "").c_str(), 14).GetValue();
  EXPECT_NEAR(minimum, *smallest * 0.995, 1e-9 * *smallest);
  EXPECT_NEAR(maximum, *largest * 1.005, 1e-9 * *largest);
  EXPECT_EQ(measurement.value("yield", ""), "100%");
}

// A sweep of R1 measured in both of the filter's simulation profiles, with
// the results of an earlier sweep saved.
constexpr const char* kSweep =
    "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\", \"step.sim\"],\n"
    " \"parametricPlot\": {\"parameters\": [{\"state\": 1, \"refDes\": \"R1\", \"paramName\": \"r\",\n"
    "  \"sweepVariable\": \"outer\", \"sweepType\": 1, \"points\": \"5k,6.9k,0.1k\"}],\n"
    " \"specifications\": [{\"state\": 1, \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\",\n"
    "  \"isMeasurement\": true}, {\"state\": 1, \"profileName\": \"step.sim\", \"name\": \"Overshoot(V(out))\",\n"
    "  \"isMeasurement\": true}],\n"
    " \"runValues\": [{\"fullName\": \"R1::r\", \"values\": [1000.0, 2000.0]},\n"
    "  {\"fullName\": \"response.sim::HighCutoff(V(out),3)\", \"values\": [9000.0, 4500.0]},\n"
    "  {\"fullName\": \"step.sim::Overshoot(V(out))\", \"values\": [0.0, 0.0]}]}}\n";
constexpr const char* kCorner = "response.sim::HighCutoff(V(out),3)";

// The run values of the saved sweep, by full name.
std::map<std::string, std::vector<double>> SavedRunValues(const server::Json& profile) {
  std::map<std::string, std::vector<double>> columns;
  for (const server::Json& column : profile.at("parametricPlot").at("runValues"))
    columns[column.at("fullName").get<std::string>()] = column.at("values").get<std::vector<double>>();
  return columns;
}

TEST(StoppedRunSave, ASweepStoppedByCloseIsSavedWithWhatItMeasured) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example(kSweep);
  corvant::testing::CopyExampleFiles("sallen_key", (example / "filter.qxp").parent_path(), {"step.sim", "step.vtl"});
  const std::string table = (example / "filter.tbl").string();
  example.WriteFile("filter.tbl", "* " + std::string(server::pplot::kSweepTableComment) + "\n\"R1::r\"\t\"" +
                                      kCorner + "\"\n1000\t9000\n2000\t4500\n");
  HeldSimulation held;
  // The runs of response.sim are made; those of step.sim wait.
  held.CloseAfter(1);
  std::vector<double> measured;
  const int code = RunInProcess([&](CWnd& mainWindow) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
    ASSERT_NE(document, nullptr);
    CCorvantManager* manager = document->GetManager();
    manager->SetCurrentType(AnalysisPPlot);
    ASSERT_TRUE(manager->StartRun());
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return held.IsHeld(); }, kSaveLimit));
    ASSERT_EQ(manager->GetServer()->GetPPlotController()->GetRunValues(kCorner, measured), 0);
    StopCloseAndSave(interaction, *manager, mainWindow);
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(measured.size(), 20u) << "every run of response.sim was made before the stop";

  const server::Json saved = server::ParseJsonDocument(example.Text());
  std::map<std::string, std::vector<double>> columns = SavedRunValues(saved);
  EXPECT_EQ(columns["R1::r"].size(), 20u);
  EXPECT_EQ(columns[kCorner], measured) << "the values the runs measured, not an empty column";
  EXPECT_TRUE(columns["step.sim::Overshoot(V(out))"].empty()) << "no run of step.sim was made";
  const server::Json& step = saved.at("parametricPlot").at("specifications").at(1);
  EXPECT_EQ(step.value("notes", ""), "The analysis stopped before these runs were made.");

  std::vector<server::RunValues> tabled;
  std::string error;
  ASSERT_TRUE(server::pplot::ParseValueTable(corvant::testing::ReadFile(table), tabled, error)) << error;
  for (const server::RunValues& column : tabled) {
    EXPECT_EQ(column.values, columns[column.fullName]) << column.fullName;
  }
  ASSERT_GE(tabled.size(), 2u);
  EXPECT_EQ(tabled[1].fullName, kCorner);
}

}  // namespace
}  // namespace corvant::app::testing
