// A stop signal during an open ends the open at its next step: the check
// of the profile, the server's open of its working copy and the pulls of
// its records each stop what would follow. The open then says nothing of its
// own (no box, no error line), leaves no working copy, and the signal is the
// program's to handle.

#include <csignal>
#include <filesystem>
#include <string>

#include "app/start/StopSignals.h"
#include "app/tests/AppTestSupport.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

class OpenStopTest : public AppTest {};

TEST_F(OpenStopTest, ASignalDuringAnOpenEndsItAtTheNextStepWithoutAWordOfItsOwn) {
  struct Case {
    const char* step;   // the call the signal comes during
    const char* later;  // a call of a later step, never made
  };
  const Case cases[] = {
      {"Server.CheckProfileFile", "Server.OpenProfileFile"},
      {"Server.OpenProfileFile", "Server.GetSensitivitySettings"},
      {"Sensitivity.GetSpecifications", "MonteCarlo.GetSpecifications"},
  };
  const std::string profile = WriteFile("d.qxp", "saved");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    StopSignals stops;
    int handled = 0;
    ASSERT_TRUE(stops.Install([&handled](int number) { handled = number; }));
    m_fake.ClearCalls();
    m_fake.OnCall(c.step, [] { std::raise(SIGTERM); });
    m_interaction.ClearShown();
    ClearOutput();

    EXPECT_EQ(Open(profile), nullptr);
    Pump();
    EXPECT_TRUE(m_fake.WasCalled(c.step));
    EXPECT_FALSE(m_fake.WasCalled(c.later));
    EXPECT_EQ(OpenDocument(), nullptr);
    EXPECT_TRUE(m_interaction.MessageBoxes().empty()) << m_interaction.MessageBoxes().front().text;
    // No error line (kind 3) of the open.
    for (const OutputLine& line : Output()) EXPECT_LT(line.kind, 3) << line.text;
    EXPECT_FALSE(fs::exists(PathOf("d.$xp")));
    EXPECT_FALSE(fs::exists(profile + ".lock"));
    EXPECT_EQ(stops.TakeUndelivered() + handled, SIGTERM) << "the signal is the program's to handle";
    m_fake.OnCall(c.step, nullptr);
  }
  // With no signal, the same profile opens.
  EXPECT_NE(Open(profile), nullptr);
}

}  // namespace
}  // namespace corvant::app::testing
