// A sensitivity run of the filter example, its window open, stopped by
// File > Close once its nominal runs are made and its runs below wait, and
// saved on the way out (OK, then Yes), on the real server: the saved
// measurements keep what the nominal runs measured and say after how many
// of the runs the analysis stopped, where the window's rows of the start
// were saved over them as though nothing had run.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/tests/AppTestSupport.h"
#include "app/tests/HeldSimulation.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "sensitivity/RegisterSensitivity.h"

namespace corvant::sensitivity::testing {
namespace {

constexpr auto kStoppedSaveLimit = std::chrono::minutes(2);

class SensitivityStoppedSaveTest : public corvant::app::testing::AppTest {
 protected:
  SensitivityStoppedSaveTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    m_fake.Uninstall();
    RegisterSensitivity();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  std::string Profile() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }

  corvant::testing::ScopedEnvironment m_environment;
  std::optional<corvant::app::testing::HeldSimulation> m_held;
};

TEST_F(SensitivityStoppedSaveTest, ARunStoppedByCloseSavesWhatItsRunsMeasuredAndWhereItStopped) {
  CCorvantDoc* document = Open(Profile());
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->ShowSensitivityFrame(SW_SHOW));
  Pump();
  // The nominal runs are made; the runs below wait.
  m_held->CloseAfter(1);
  Manager()->SetCurrentType(AnalysisSensitivity);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kStoppedSaveLimit));

  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning(); }, kStoppedSaveLimit));
  });
  m_interaction.QueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
  Pump();
  ASSERT_EQ(OpenDocument(), nullptr) << "closed";

  const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));
  const nlohmann::json& measurements = saved.at("sensitivity").at("specifications");
  ASSERT_FALSE(measurements.empty());
  const nlohmann::json& corner = measurements.at(0);
  const std::string notes = corner.value("notes", "");
  EXPECT_EQ(notes.rfind("Stopped after 2 of ", 0), 0u) << "the two profiles' nominal runs: " << notes;
  EXPECT_EQ(corner.value("severity", 0), 2);
  const double nominal = CZWDoubleEx(corner.value("nominal", "").c_str(), 14).GetValue();
  EXPECT_NEAR(nominal, 1125.4, 5) << "the corner the nominal run measured";
}

}  // namespace
}  // namespace corvant::sensitivity::testing
