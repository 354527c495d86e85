// What the next run's entry says when a start of the optimizer cannot make
// its runs, through the real server and worker pool on a small RC
// low-pass: a worker that is not there, exits at once or never answers, a
// measurement of a node the design lacks and a circuit ngspice cannot
// solve. Nothing the start took part in reads "Okay" without a value, and
// the start ends as failed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "server/engines/common/tests/WorkerPools.h"
#include "server/engines/optimizer/tests/OptimizerServer.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

using testing::Goal;
using testing::kExitingWorker;
using testing::kSilentWorker;
using testing::WorkerPool;
using testing::OptimizerServer;
using testing::Parameter;

constexpr const char* kLowPass = "RC low-pass\nVIN in 0 dc 1\nR1 in out 1k\nC1 out 0 1u\nRL out 0 1k\n";
constexpr const char* kGood = "Max(V(out))";

// What one specification or parameter of the next run says.
struct Said {
  int severity = 0;
  std::string notes;
  std::string current;
};

struct FailureCase {
  const char* name;
  const char* netlistExtra;  // lines after the low-pass
  // The worker: empty for the built one, "missing" for none, else the text
  // of a shell script that stands in for it.
  const char* worker;
  std::vector<const char*> measurements;
  // Per measurement, what its notes hold, and its severity.
  std::vector<std::pair<const char*, int>> specifications;
  // What the parameter's notes hold, and its severity: never "Okay", as no
  // run of these succeeded.
  std::pair<const char*, int> parameter;
};

class OptimizerFailures : public ::testing::TestWithParam<FailureCase> {
 protected:
  void Run(const FailureCase& c) {
    folder_.WriteFile("rc/rc.cir", std::string(kLowPass) + c.netlistExtra);
    folder_.WriteFile("rc/tran.sim", ".tran 10u 2m\n");
    const std::string profile = folder_.WriteFile("rc/rc.qxp", "{\"format\": 1, \"design\": \"rc.cir\"}").string();
    auto pool = std::make_shared<SimulatorPool>(WorkerPool(folder_, c.worker));
    server_ = std::make_unique<OptimizerServer>(profile, pool);
    std::vector<std::unique_ptr<COptSpecification>> specifications;
    for (const char* measurement : c.measurements) {
      specifications.push_back(Goal("tran.sim", measurement, "0.4", "0.6"));
      // As the program sends a specification that has not run yet.
      specifications.back()->setSeverity(1);
      specifications.back()->setNotes("Okay");
    }
    std::vector<std::unique_ptr<COptParameter>> parameters;
    parameters.push_back(Parameter("R1", "r", "1k", "100", "10k"));
    parameters.back()->setSeverity(1);
    parameters.back()->setNotes("Okay");
    server_->Send(specifications, parameters);
    server_->UseEngine(0, {});
    ASSERT_TRUE(server_->RunToEnd()) << ::testing::PrintToString(server_->recorder.texts);
  }

  std::vector<Said> NextSpecifications() {
    std::vector<COptSpecification*> list;
    EXPECT_EQ(server_->optimizer->GetSpecifications(list, 1000, false), 0);
    std::vector<Said> said;
    for (COptSpecification* specification : list) {
      Said one;
      specification->severity(one.severity);
      specification->notes(one.notes);
      specification->current(one.current);
      said.push_back(one);
    }
    return said;
  }

  Said NextParameter() {
    std::vector<COptParameter*> list;
    EXPECT_EQ(server_->optimizer->GetParameters(list, 1000), 0);
    Said said;
    if (list.empty()) return said;
    list[0]->severity(said.severity);
    list[0]->notes(said.notes);
    list[0]->current(said.current);
    return said;
  }

  corvant::testing::TempDir folder_;
  std::unique_ptr<OptimizerServer> server_;
};

TEST_P(OptimizerFailures, TheNextRunSaysWhyAndTheStartFails) {
  const FailureCase& c = GetParam();
  Run(c);
  const std::vector<Said> specifications = NextSpecifications();
  ASSERT_EQ(specifications.size(), c.specifications.size());
  for (std::size_t i = 0; i < specifications.size(); ++i) {
    SCOPED_TRACE(c.measurements[i]);
    const auto& [notes, severity] = c.specifications[i];
    EXPECT_EQ(specifications[i].severity, severity);
    EXPECT_NE(specifications[i].notes.find(notes), std::string::npos) << specifications[i].notes;
    EXPECT_FALSE(specifications[i].notes == "Okay" && specifications[i].current.empty());
    // The reason, not the simulator's transcript.
    EXPECT_EQ(specifications[i].notes.find('\n'), std::string::npos) << specifications[i].notes;
    EXPECT_LE(specifications[i].notes.size(), 200u);
  }
  const Said parameter = NextParameter();
  const auto& [notes, severity] = c.parameter;
  EXPECT_EQ(parameter.severity, severity);
  EXPECT_NE(parameter.notes.find(notes), std::string::npos) << parameter.notes;
  const std::vector<std::string>& texts = server_->recorder.texts;
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().rfind("3 Analysis failed", 0), 0u) << ::testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptimizerFailures,
    ::testing::Values(
        FailureCase{"NoWorker", "", "missing", {kGood}, {{"is not installed", 3}}, {"is not installed", 3}},
        FailureCase{"WorkerExits", "", kExitingWorker, {kGood}, {{"failed to start", 3}}, {"failed to start", 3}},
        FailureCase{"WorkerNeverAnswers", "", kSilentWorker, {kGood}, {{"did not answer", 3}}, {"did not answer", 3}},
        FailureCase{"MissingNode",
                    "",
                    "",
                    {kGood, "Max(V(nosuch))"},
                    {{"Not measured, as the start failed", 2}, {"nosuch", 3}},
                    {"Not tried, as the start failed", 2}},
        FailureCase{"VoltageLoop",
                    "VLOOP in 0 dc 2\n",
                    "",
                    {kGood},
                    {{"singular matrix", 3}},
                    {"The run failed: Warning: singular matrix", 3}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvant::server
