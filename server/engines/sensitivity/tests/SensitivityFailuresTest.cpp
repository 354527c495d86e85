// What a sensitivity analysis keeps and says when its runs give no value,
// through the real server and worker pool on a small RC low-pass: a worker
// that is not there, exits at once or never answers, a measurement of a node
// the design lacks and a circuit ngspice cannot solve. Each measurement that got
// no value says why (never "Okay"), and the analysis ends as failed, as a
// Monte Carlo analysis does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/tests/EngineServer.h"
#include "server/engines/common/tests/WorkerPools.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;
using testing::kExitingWorker;
using testing::kSilentWorker;
using testing::WorkerPool;

constexpr const char* kLowPass = "RC low-pass\nVIN in 0 dc 1\nR1 in out 1k\nC1 out 0 1u\n";
// A second source across the first: a loop of voltage sources ngspice cannot solve.
constexpr const char* kVoltageLoop = "VLOOP in 0 dc 2\n";
constexpr const char* kGood = "Max(V(out))";

struct Said {
  int severity = 0;
  std::string notes;
  std::string nominal;
  bool hasResults = false;
};

struct FailureCase {
  const char* name;
  const char* netlistExtra;  // lines after the low-pass
  // The worker: empty for the built one, "missing" for none, else the text
  // of a shell script that stands in for it.
  const char* worker;
  std::vector<const char*> measurements;
  // Per measurement: the notes hold this; empty: "Okay" with results.
  std::vector<const char*> reasons;
};

class SensitivityFailures : public ::testing::TestWithParam<FailureCase> {
 protected:
  std::vector<Said> Run(const FailureCase& c) {
    folder_.WriteFile("rc/rc.cir", std::string(kLowPass) + c.netlistExtra);
    folder_.WriteFile("rc/tran.sim", ".tran 10u 2m\n");
    const std::string profile = folder_.WriteFile("rc/rc.qxp", "{\"format\": 1, \"design\": \"rc.cir\"}").string();
    SimulatorPoolOptions pool = WorkerPool(folder_, c.worker);
    ServerOptions options = DefaultServerOptions();
    options.simulator = [pool] { return std::make_shared<SimulatorPool>(pool); };
    auto server = CreateServer(std::move(options));
    EXPECT_EQ(server->OpenProfileFile(profile), 0);
    CSensSettings settings;
    settings.setSensVar("1");
    EXPECT_EQ(server->SetSensitivitySettings(&settings), 0);
    IQXSensitivityController& controller = *server->GetSensitivityController();
    std::vector<CSensSpecification> sent(c.measurements.size());
    std::vector<CSensSpecification*> list;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      sent[i].setState(true);
      sent[i].setProfileName("tran.sim");
      sent[i].setName(c.measurements[i]);
      // As the program sends a measurement it has not run yet.
      sent[i].setSeverity(1);
      sent[i].setNotes("Okay");
      list.push_back(&sent[i]);
    }
    EXPECT_EQ(controller.SetSpecifications(list), 0);
    EXPECT_TRUE(testing::EngineServer::RunToEnd(controller, recorder_));
    std::vector<CSensSpecification*> stored;
    EXPECT_EQ(controller.GetSpecifications(stored), 0);
    std::vector<Said> said;
    for (CSensSpecification* specification : stored) {
      Said one;
      specification->severity(one.severity);
      specification->notes(one.notes);
      specification->nominal(one.nominal);
      std::string name;
      specification->name(name);
      std::vector<CSensParameter*> results;
      one.hasResults = controller.GetResults("tran.sim", name, results) == 0 && !results.empty();
      said.push_back(one);
    }
    return said;
  }

  corvant::testing::TempDir folder_;
  CallbackRecorder recorder_;
};

TEST_P(SensitivityFailures, MeasurementsWithoutValueSayWhyAndTheAnalysisFails) {
  const FailureCase& c = GetParam();
  const std::vector<Said> said = Run(c);
  ASSERT_EQ(said.size(), c.measurements.size());
  for (std::size_t i = 0; i < said.size(); ++i) {
    SCOPED_TRACE(c.measurements[i]);
    if (*c.reasons[i] == '\0') {
      EXPECT_EQ(said[i].severity, 1);
      EXPECT_EQ(said[i].notes, "Okay");
      EXPECT_FALSE(said[i].nominal.empty());
      EXPECT_TRUE(said[i].hasResults);
      continue;
    }
    EXPECT_EQ(said[i].severity, 3);
    EXPECT_NE(said[i].notes.find(c.reasons[i]), std::string::npos) << said[i].notes;
    EXPECT_TRUE(said[i].nominal.empty()) << said[i].nominal;
    EXPECT_FALSE(said[i].hasResults);
  }
  const std::vector<std::string>& texts = recorder_.texts;
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().rfind("3 Analysis failed", 0), 0u) << ::testing::PrintToString(texts);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1 Analysis complete"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SensitivityFailures,
    ::testing::Values(FailureCase{"NoWorker", "", "missing", {kGood}, {"is not installed"}},
                      FailureCase{"WorkerExits", "", kExitingWorker, {kGood}, {"failed to start"}},
                      FailureCase{"WorkerNeverAnswers", "", kSilentWorker, {kGood}, {"did not answer"}},
                      FailureCase{"MissingNode", "", "", {kGood, "Max(V(nosuch))"}, {"", "nosuch"}},
                      FailureCase{"VoltageLoop", kVoltageLoop, "", {kGood}, {"singular matrix"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvant::server
