// A Monte Carlo run stopped by File > Close and saved on its way out is
// saved as a run that ended is: its statistics in the texts the program
// writes and reads back as they are ("1.12375532797802k", "100%"), where the
// server's own texts were written ("1123.7984965553", "100.000000%"), and the
// cursor limits nobody set filled from its runs.
// The program runs in this process on the filter example, over the real
// server, a batch of its runs held so that it is still going when Close is
// chosen.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/tests/HeldSimulation.h"
#include "app/tests/ProgramRuns.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/ScriptedInteraction.h"
#include "server/profile/JsonDocument.h"

namespace corvant::app::testing {
namespace {

constexpr auto kSaveLimit = std::chrono::minutes(2);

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
    QMainWindow* window = dynamic_cast<CFrameWnd&>(mainWindow).GetMainWindow();
    // Stop the run and close the profile, then save it.
    interaction.QueueMessageBoxAnswer(IDOK);
    interaction.QueueDialogAnswer(IDOK, [manager](platform::ModalDialog&) {
      EXPECT_TRUE(corvant::testing::ProcessUntil([manager] { return !manager->IsRunning(); }, kSaveLimit));
    });
    interaction.QueueMessageBoxAnswer(IDYES);
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "&Close"));
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_EQ(code, 0);
  const server::Json saved = server::ParseJsonDocument(example.Text());
  const server::Json& measurement = saved.at("monteCarlo").at("specifications").at(0);
  const std::vector<double> results = measurement.at("results").get<std::vector<double>>();
  ASSERT_FALSE(results.empty());
  // Every statistic is a text the program reads back as it is.
  for (const char* key : {"min", "max", "yield", "mean", "stdDev", "sigma3", "sigma6", "median"}) {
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

}  // namespace
}  // namespace corvant::app::testing
