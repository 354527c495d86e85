// The sensitivity engine through the server, on a divider whose runs a
// function computes from the values the deck gives it:
// v(out) = V1 R2 / (R1 + R2), V1 = vin = 10 V, R1 = 1k, R2 = 3k, so
// v(out) = 7.5 V, dv/dR1 = -V1 R2 / (R1 + R2)^2 = -1.875 mV/ohm,
// dv/dR2 = V1 R1 / (R1 + R2)^2 = 0.625 mV/ohm, dv/dV1 = R2 / (R1 + R2) = 0.75,
// and the relative sensitivities -0.25, 0.25 and 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "platform/win32/FileContents.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/NetlistDesignSource.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/ValueText.h"
#include "server/engines/sensitivity/SensitivityAnalysis.h"
#include "server/interface/QXStatus.h"
#include "server/simfake/DeckValues.h"
#include "server/simfake/FunctionSimulator.h"

namespace corvant::server {
namespace {

using testing::CallbackRecorder;
using testing::Gate;

constexpr const char* kNetlist =
    "divider\n"
    ".param vin=10\n"
    "V1 in 0 {vin}\n"
    "R1 in out 1k\n"
    "R2 out 0 3k\n";

// The divider's output, constant over a short run; R2 = `failingR2` makes the run fail.
SimOutcome Divider(const SimJob& job, double failingR2) {
  Design design;
  std::string error;
  if (!ReadDeckDesign(job, design, error)) return {SimStatus::SimulationFailed, {}, error, {}, {}};
  const double v1 = design.NominalValue("V1").value_or(NAN);
  const double r1 = design.NominalValue("R1").value_or(NAN);
  const double r2 = design.NominalValue("R2").value_or(NAN);
  if (r2 == failingR2) return {SimStatus::SimulationFailed, {}, "timestep too small", {}, {}};
  const double out = v1 * r2 / (r1 + r2);
  SimOutcome outcome;
  outcome.waveforms.scale = {"time", {0, 1e-3}, {}};
  outcome.waveforms.vectors = {{"v(out)", {out, out}, {}}, {"v(in)", {v1, v1}, {}}};
  return outcome;
}

double Number(const std::string& text) { return ReadValueText(text).value_or(NAN); }

struct ParameterResult {
  double absolute = NAN, relative = NAN, atLow = NAN, atHigh = NAN;
  double absLinear = NAN, absLog = NAN, relLinear = NAN, relLog = NAN;
  std::string value;
};

class SensitivityEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteFile("divider.cir", kNetlist);
    folder_.WriteFile("tran.sim", ".tran 1u 1m\n");
    profilePath_ = folder_.WriteFile("divider.qxp", R"({"format": 1, "design": "divider.cir",
                                                      "simulationProfiles": ["tran.sim"]})").string();
  }

  void MakeServer(double failingR2 = -1) {
    MakeServer([failingR2](const SimJob& job) { return Divider(job, failingR2); });
  }

  void MakeServer(FunctionSimulator::RunFunction run) {
    simulator_ = std::make_shared<FunctionSimulator>(std::move(run), 3);
    ServerOptions options;
    options.designs = std::make_shared<NetlistDesignSource>();
    options.simulator = [this] { return simulator_; };
    options.engines = [] {
      EngineSet engines;
      engines.sensitivity = std::make_unique<SensitivityAnalysis>();
      return engines;
    };
    server_ = CreateServer(options);
    ASSERT_EQ(server_->OpenProfileFile(profilePath_), 0);
    controller_ = server_->GetSensitivityController();
  }

  void SetVariation(const char* percent) {
    CSensSettings settings;
    settings.setSensVar(percent);
    ASSERT_EQ(server_->SetSensitivitySettings(&settings), 0);
  }

  void SetSpecifications(const std::vector<std::tuple<bool, const char*, const char*>>& list) {
    std::vector<std::unique_ptr<CSensSpecification>> owned;
    std::vector<CSensSpecification*> pointers;
    for (const auto& [state, profile, measurement] : list) {
      owned.push_back(std::make_unique<CSensSpecification>());
      owned.back()->setState(state);
      owned.back()->setProfileName(profile);
      owned.back()->setName(measurement);
      pointers.push_back(owned.back().get());
    }
    ASSERT_EQ(controller_->SetSpecifications(pointers), 0);
  }

  void Start() {
    controller_->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder_);
    controller_->SetTextCallback(&CallbackRecorder::OnText, &recorder_);
    EXPECT_EQ(controller_->Start(1, 0), 0);
  }

  // Runs the analysis to its end; the codes it posted.
  std::vector<int> RunToEnd() {
    Start();
    EXPECT_TRUE(recorder_.WaitFor(status::kComplete));
    return recorder_.CodeList();
  }

  // A simulator whose run of the given values (R1, R2, V1) says it started
  // and waits for the gate, so that the test can ask for a pause while it
  // runs; the nominal run by default.
  void MakeServerWithHeldRun(double r1 = 1e3, double r2 = 3e3, double v1 = 10) {
    MakeServer([this, r1, r2, v1](const SimJob& job) {
      Design design;
      std::string error;
      if (ReadDeckDesign(job, design, error) && design.NominalValue("R1") == r1 &&
          design.NominalValue("R2") == r2 && design.NominalValue("V1") == v1) {
        runStarted_.Open();
        runHeld_.Await([] { return false; });
      }
      return Divider(job, -1);
    });
  }

  // The analysis of V(out) at 1 %, paused once its nominal run was made.
  void PauseAfterTheNominalRun() {
    MakeServerWithHeldRun();
    SetVariation("1");
    SetSpecifications({{true, "tran.sim", "V(out)"}});
    Start();
    ASSERT_TRUE(runStarted_.Await([] { return false; }));
    ASSERT_EQ(controller_->Pause(), 0);
    runHeld_.Open();
    ASSERT_TRUE(recorder_.WaitFor(status::kPaused));
  }

  static long IndexOf(const std::vector<int>& codes, int code) {
    auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<long>(found - codes.begin());
  }

  std::map<std::string, ParameterResult> Results(IQXSensitivityController& controller, const char* profile,
                                                 const char* measurement) {
    std::vector<CSensParameter*> list;
    EXPECT_EQ(controller.GetResults(profile, measurement, list), 0);
    std::map<std::string, ParameterResult> results;
    for (const CSensParameter* parameter : list) {
      std::string refDes, name, text;
      parameter->refDes(refDes);
      parameter->paramName(name);
      ParameterResult& r = results[refDes + "." + name];
      parameter->paramVal(r.value);
      auto read = [&](int (CSensParameter::*get)(std::string&) const, double& into) {
        text.clear();
        (parameter->*get)(text);
        into = Number(text);
      };
      read(&CSensParameter::absSens, r.absolute);
      read(&CSensParameter::relSens, r.relative);
      read(&CSensParameter::min, r.atLow);
      read(&CSensParameter::max, r.atHigh);
      read(&CSensParameter::absSensLinearBar, r.absLinear);
      read(&CSensParameter::absSensLogBar, r.absLog);
      read(&CSensParameter::relSensLinearBar, r.relLinear);
      read(&CSensParameter::relSensLogBar, r.relLog);
    }
    return results;
  }

  corvant::testing::TempDir folder_;
  std::string profilePath_;
  std::shared_ptr<FunctionSimulator> simulator_;
  std::unique_ptr<IQXServer> server_;
  IQXSensitivityController* controller_ = nullptr;
  CallbackRecorder recorder_;
  Gate runStarted_;
  Gate runHeld_;
};

TEST_F(SensitivityEngine, TheDividersSensitivitiesMeetTheAnalyticDerivatives) {
  MakeServer();
  SetVariation("1");
  SetSpecifications({{true, "tran.sim", "V(out)"}});
  std::vector<int> codes = RunToEnd();
  // Four parameters (V1, R1, R2 and vin), a nominal run and two runs each.
  std::vector<int> expected{10103, 10111, 10112, 10113};
  expected.insert(expected.end(), 4, 10607);
  expected.push_back(10116);
  expected.insert(expected.end(), 4, 10608);
  for (int code : {10117, 10114, 10115, 10118, 10119}) expected.push_back(code);
  EXPECT_EQ(codes, expected) << ::testing::PrintToString(recorder_.texts);
  EXPECT_EQ(recorder_.codes[2].value, 9) << "the total number of runs";
  EXPECT_EQ(simulator_->RunCount(), 9u);

  auto results = Results(*controller_, "tran.sim", "V(out)");
  ASSERT_EQ(results.size(), 4u);
  struct Expected {
    const char* parameter;
    double absolute, relative;
  };
  // The central difference is exact to (1 %)^2 times a small factor here.
  for (const Expected& e : {Expected{"R1.r", -10 * 3e3 / 16e6, -0.25}, Expected{"R2.r", 10 * 1e3 / 16e6, 0.25},
                            Expected{"V1.v", 0.75, 1.0}, Expected{"PARAM.vin", 0.75, 1.0}}) {
    SCOPED_TRACE(e.parameter);
    const ParameterResult& r = results[e.parameter];
    EXPECT_NEAR(r.absolute, e.absolute, std::abs(e.absolute) * 1e-4);
    EXPECT_NEAR(r.relative, e.relative, std::abs(e.relative) * 1e-4);
  }
  EXPECT_EQ(results["R1.r"].value, "1k");
  EXPECT_NEAR(results["R1.r"].atLow, 10 * 3e3 / (990 + 3e3), 1e-9) << "@Min: the measurement with R1 1 % lower";
  EXPECT_NEAR(results["R1.r"].atHigh, 10 * 3e3 / (1010 + 3e3), 1e-9);
  // Bars: by the largest magnitude, 0.75 V/V absolute and 1 relative.
  EXPECT_NEAR(results["V1.v"].absLinear, 1, 1e-9);
  EXPECT_NEAR(results["R1.r"].absLinear, 1.875e-3 / 0.75, 1e-6);
  EXPECT_NEAR(results["R2.r"].relLinear, 0.25, 1e-4);
  EXPECT_NEAR(results["V1.v"].relLog, 1, 1e-9);
  // The floor is a decade below 0.25: 0.25 stands one decade above it of log10(40) decades.
  EXPECT_NEAR(results["R1.r"].relLog, 1 / std::log10(40.0), 1e-4);

  std::vector<CSensSpecification*> specifications;
  ASSERT_EQ(controller_->GetSpecifications(specifications), 0);
  ASSERT_EQ(specifications.size(), 1u);
  std::string nominal, notes;
  int severity = 0;
  specifications[0]->nominal(nominal);
  specifications[0]->severity(severity);
  specifications[0]->notes(notes);
  EXPECT_DOUBLE_EQ(Number(nominal), 7.5);
  EXPECT_EQ(severity, 1);
  EXPECT_EQ(notes, "Okay");

  // Written and read again, the results are there as they were.
  ASSERT_EQ(server_->WriteProfile(nullptr), 0);
  ServerOptions plain;
  plain.designs = std::make_shared<NetlistDesignSource>();
  auto reader = CreateServer(plain);
  ASSERT_EQ(reader->OpenProfileFile(profilePath_), 0);
  auto reread = Results(*reader->GetSensitivityController(), "TRAN.SIM", "V(out)");
  EXPECT_EQ(reread["R1.r"].absolute, results["R1.r"].absolute);
  EXPECT_EQ(reread["PARAM.vin"].relLog, results["PARAM.vin"].relLog);
}

// Each of many measurements gets its own results, found in whatever case the
// program asks for them; two rows that differ only in case are one
// measurement, measured once, and both get its results.
TEST_F(SensitivityEngine, EachOfManyMeasurementsGetsItsOwnResults) {
  constexpr int kMeasurements = 2000;
  MakeServer();
  SetVariation("1");
  std::vector<std::string> names;
  for (int k = 1; k <= kMeasurements; ++k) names.push_back("V(out)*" + std::to_string(k));
  names.push_back("v(OUT)*7");
  std::vector<std::tuple<bool, const char*, const char*>> list;
  for (const std::string& name : names) list.emplace_back(true, "tran.sim", name.c_str());
  SetSpecifications(list);
  RunToEnd();
  const double dR1 = -10 * 3e3 / 16e6;
  for (int k = 1; k <= kMeasurements; ++k) {
    const std::string& name = names[static_cast<std::size_t>(k - 1)];
    SCOPED_TRACE(name);
    auto results = Results(*controller_, "tran.sim", name.c_str());
    ASSERT_EQ(results.size(), 4u);
    EXPECT_NEAR(results["R1.r"].absolute, k * dR1, std::abs(k * dR1) * 1e-4);
  }
  auto asked = Results(*controller_, "TRAN.SIM", "V(OUT)*2000");
  EXPECT_NEAR(asked["R1.r"].absolute, kMeasurements * dR1, std::abs(kMeasurements * dR1) * 1e-4);
  auto again = Results(*controller_, "tran.sim", "v(OUT)*7");
  EXPECT_NEAR(again["R1.r"].absolute, 7 * dR1, std::abs(7 * dR1) * 1e-4) << "the row in other case";
  EXPECT_EQ(simulator_->RunCount(), 9u) << "every measurement of every run";
}

// Names the program did not write (a control character, a megabyte of
// digits) are echoed escaped and short in what the analysis says.
TEST_F(SensitivityEngine, OutsideNamesAreEchoedEscapedAndShort) {
  MakeServer();
  SetVariation("1");
  const std::string huge = "V(out)+" + std::string(1 << 20, '9');
  SetSpecifications(
      {{true, "tran.sim", "V(o\x01ut)"}, {true, "tran.sim", huge.c_str()}, {true, "tran.sim", "V(out)"}});
  RunToEnd();
  bool escaped = false, elided = false;
  for (const std::string& text : recorder_.texts) {
    EXPECT_EQ(text.find('\x01'), std::string::npos) << text;
    EXPECT_LT(text.size(), 1000u) << text.substr(0, 300);
    escaped = escaped || text.find("V(o\\x01ut)") != std::string::npos;
    elided = elided || text.find("V(out)+999") != std::string::npos;
  }
  EXPECT_TRUE(escaped) << ::testing::PrintToString(recorder_.texts);
  EXPECT_TRUE(elided) << "the long name is said, elided";
}

TEST_F(SensitivityEngine, APauseHoldsTheAnalysisAfterTheRunInProgressUntilItResumes) {
  MakeServerWithHeldRun();
  SetVariation("1");
  SetSpecifications({{true, "tran.sim", "V(out)"}});
  Start();
  ASSERT_TRUE(runStarted_.Await([] { return false; }));
  ASSERT_EQ(controller_->Pause(), 0);
  runHeld_.Open();
  ASSERT_TRUE(recorder_.WaitFor(status::kPaused));
  EXPECT_EQ(IndexOf(recorder_.CodeList(), 10607), -1) << "no run below starts while paused";
  EXPECT_EQ(simulator_->RunCount(), 1u);
  ASSERT_EQ(controller_->Resume(), 0);
  ASSERT_TRUE(recorder_.WaitFor(status::kComplete));
  std::vector<int> codes = recorder_.CodeList();
  EXPECT_LT(IndexOf(codes, status::kResumed), IndexOf(codes, 10607));
  EXPECT_EQ(Results(*controller_, "tran.sim", "V(out)").size(), 4u);
}

TEST_F(SensitivityEngine, APauseDuringABatchHoldsItBeforeItsLastRun) {
  // R1 at its minimum, one of the minimum runs.
  MakeServerWithHeldRun(990);
  SetVariation("1");
  SetSpecifications({{true, "tran.sim", "V(out)"}});
  Start();
  ASSERT_TRUE(runStarted_.Await([] { return false; }));
  ASSERT_EQ(controller_->Pause(), 0);
  runHeld_.Open();
  ASSERT_TRUE(recorder_.WaitFor(status::kPaused));
  const std::vector<int> paused = recorder_.CodeList();
  ASSERT_EQ(controller_->Resume(), 0);
  ASSERT_TRUE(recorder_.WaitFor(status::kComplete));
  const std::vector<int> codes = recorder_.CodeList();
  const auto before = std::count(paused.begin(), paused.end(), 10607);
  EXPECT_GE(before, 1) << "the held run was kept before the pause";
  EXPECT_LT(before, std::count(codes.begin(), codes.end(), 10607)) << "the batch waited before its last run";
  EXPECT_EQ(IndexOf(paused, 10116), -1) << "the minimum runs had not completed";
  EXPECT_EQ(Results(*controller_, "tran.sim", "V(out)").size(), 4u);
}

// A stop after the nominal run keeps what the runs made measured: the
// measurement's nominal value, and no sensitivity where no run moved the
// parameter; its notes say after how many runs the analysis stopped.
TEST_F(SensitivityEngine, AStopKeepsWhatTheRunsMadeMeasuredAndSaysWhereItStopped) {
  ASSERT_NO_FATAL_FAILURE(PauseAfterTheNominalRun());
  ASSERT_EQ(controller_->Stop(), 0);
  ASSERT_TRUE(recorder_.WaitFor(status::kComplete));
  std::vector<int> codes = recorder_.CodeList();
  EXPECT_NE(IndexOf(codes, status::kStopped), -1);
  EXPECT_EQ(IndexOf(codes, 10118), -1) << "not said to be complete";
  EXPECT_EQ(simulator_->RunCount(), 1u);
  const std::string said = ::testing::PrintToString(recorder_.texts);
  EXPECT_NE(said.find("Sensitivity runs stopped after 1 of 9 runs."), std::string::npos) << said;

  std::vector<CSensSpecification*> specifications;
  ASSERT_EQ(controller_->GetSpecifications(specifications), 0);
  std::string notes, nominal;
  int severity = 0;
  specifications[0]->notes(notes);
  specifications[0]->nominal(nominal);
  specifications[0]->severity(severity);
  EXPECT_EQ(notes, "Stopped after 1 of 9 runs.");
  EXPECT_EQ(severity, 2);
  EXPECT_DOUBLE_EQ(Number(nominal), 7.5);
  auto results = Results(*controller_, "tran.sim", "V(out)");
  ASSERT_EQ(results.size(), 4u);
  for (const auto& [name, result] : results) EXPECT_TRUE(std::isnan(result.absolute)) << name << ": no run moved it";
}

// An abandoned run (a program that ends saving nothing) stops as a stop
// does, but works out and stores none of its results: the measurement keeps
// the notes and nominal value it had, and no results stand for it.
TEST_F(SensitivityEngine, AnAbandonedRunStopsAndStoresNoneOfItsResults) {
  ASSERT_NO_FATAL_FAILURE(PauseAfterTheNominalRun());
  ASSERT_EQ(controller_->Abandon(), 0);
  ASSERT_TRUE(recorder_.WaitFor(status::kComplete));
  const std::vector<int> codes = recorder_.CodeList();
  EXPECT_NE(IndexOf(codes, status::kStopped), -1);
  EXPECT_EQ(IndexOf(codes, 10115), -1) << "no bars worked out";
  EXPECT_EQ(simulator_->RunCount(), 1u);
  const std::string said = ::testing::PrintToString(recorder_.texts);
  EXPECT_EQ(said.find("Sensitivity runs stopped after"), std::string::npos) << said;
  std::vector<CSensParameter*> none;
  EXPECT_EQ(controller_->GetResults("tran.sim", "V(out)", none), status::kSpecificationNotFound);
  std::vector<CSensSpecification*> specifications;
  ASSERT_EQ(controller_->GetSpecifications(specifications), 0);
  std::string notes, nominal;
  specifications[0]->notes(notes);
  specifications[0]->nominal(nominal);
  EXPECT_EQ(notes, "");
  EXPECT_EQ(nominal, "");
}

// A stop that comes once every run is made, while the results are worked
// out (forced here from the callback of the bars' code), finds the run
// finished: it stores its results and says it completed, not stopped.
TEST_F(SensitivityEngine, AStopWhileTheResultsAreWorkedOutLeavesTheRunComplete) {
  MakeServer();
  SetVariation("1");
  SetSpecifications({{true, "tran.sim", "V(out)"}});
  struct StopAtTheBars {
    CallbackRecorder* recorder = nullptr;
    IQXSensitivityController* controller = nullptr;
    static void OnProgress(int code, long value, void* context) {
      auto& self = *static_cast<StopAtTheBars*>(context);
      if (code == 10115) self.controller->Stop();
      CallbackRecorder::OnProgress(code, value, self.recorder);
    }
  } late{&recorder_, controller_};
  controller_->SetProgressCallback(&StopAtTheBars::OnProgress, &late);
  controller_->SetTextCallback(&CallbackRecorder::OnText, &recorder_);
  ASSERT_EQ(controller_->Start(1, 0), 0);
  ASSERT_TRUE(recorder_.WaitFor(status::kComplete));
  controller_->SetProgressCallback(nullptr, nullptr);
  controller_->SetTextCallback(nullptr, nullptr);
  const std::vector<int> codes = recorder_.CodeList();
  EXPECT_EQ(IndexOf(codes, status::kStopped), -1);
  EXPECT_NE(IndexOf(codes, 10118), -1) << "the results stored";
  std::lock_guard lock(recorder_.mutex);
  ASSERT_FALSE(recorder_.texts.empty());
  EXPECT_EQ(recorder_.texts.back(), "1 Analysis complete");
  EXPECT_EQ(Results(*controller_, "tran.sim", "V(out)").size(), 4u);
}

// A stop before the nominal run is made measured nothing, and changes
// nothing.
TEST_F(SensitivityEngine, AStopBeforeTheNominalRunChangesNothing) {
  MakeServerWithHeldRun();
  SetVariation("1");
  SetSpecifications({{true, "tran.sim", "V(out)"}});
  Start();
  ASSERT_TRUE(runStarted_.Await([] { return false; }));
  ASSERT_EQ(controller_->Stop(), 0);
  runHeld_.Open();
  ASSERT_TRUE(recorder_.WaitFor(status::kComplete));
  EXPECT_NE(IndexOf(recorder_.CodeList(), status::kStopped), -1);
  std::vector<CSensParameter*> none;
  EXPECT_EQ(controller_->GetResults("tran.sim", "V(out)", none), status::kSpecificationNotFound);
  std::vector<CSensSpecification*> specifications;
  ASSERT_EQ(controller_->GetSpecifications(specifications), 0);
  std::string nominal;
  specifications[0]->nominal(nominal);
  EXPECT_EQ(nominal, "");
}

TEST_F(SensitivityEngine, AStepThatWouldTakeAResistorToZeroGoesOneSided) {
  MakeServer();
  SetVariation("100");
  SetSpecifications({{true, "tran", "V(out)"}});
  RunToEnd();
  EXPECT_EQ(recorder_.codes[2].value, 7) << "no run below for R1 and R2; V1 and vin may go to 0";
  auto results = Results(*controller_, "tran", "V(out)");
  // (v(R1 = 2k) - v(1k)) / 1k = (6 - 7.5) / 1000.
  EXPECT_NEAR(results["R1.r"].absolute, -1.5e-3, 1e-12);
  EXPECT_TRUE(std::isnan(results["R1.r"].atLow)) << "no run below, no @Min";
  // V1 from 0 to 20 V: the divider is linear in it, so exactly 0.75.
  EXPECT_NEAR(results["V1.v"].absolute, 0.75, 1e-12);
}

TEST_F(SensitivityEngine, AFailedRunLeavesTheOneSidedDifferenceAndAWarning) {
  MakeServer(2970);  // R2 1 % below 3k
  SetVariation("1");
  SetSpecifications({{true, "tran.sim", "V(out)"}});
  RunToEnd();
  auto results = Results(*controller_, "tran.sim", "V(out)");
  double exact = 10 * 3030 / 4030.0 - 7.5;
  EXPECT_NEAR(results["R2.r"].absolute, exact / 30, 1e-12);
  std::vector<CSensSpecification*> specifications;
  controller_->GetSpecifications(specifications);
  int severity = 0;
  std::string notes;
  specifications[0]->severity(severity);
  specifications[0]->notes(notes);
  EXPECT_EQ(severity, 2);
  EXPECT_EQ(notes, "1 of 9 runs gave no value; the first because: timestep too small");
  bool warned = false;
  for (const std::string& text : recorder_.texts) warned = warned || text.find("R2.r = 2.97k failed") != std::string::npos;
  EXPECT_TRUE(warned) << ::testing::PrintToString(recorder_.texts);
}

// Runs a worker lost (it exited or passed its time limit) give no value and
// end the analysis in error, as in a Monte Carlo analysis, even where the
// measurement has values from the other runs.
TEST_F(SensitivityEngine, RunsTheWorkerLostEndTheAnalysisInError) {
  struct Case {
    const char* name;
    SimStatus status;
    const char* why;
    double lostR2;  // the runs of this R2 are lost; 0: every run
    int severity;
    const char* notes;
  };
  const Case cases[] = {
      {"every run, the worker exiting", SimStatus::WorkerExited, "the simulator worker exited with status 3", 0, 3,
       "1 of 1 runs gave no value; the first because: the simulator worker exited with status 3"},
      {"one run, past its time", SimStatus::TimedOut, "the simulation did not finish within 120 s", 2970, 2,
       "1 of 9 runs gave no value; the first because: the simulation did not finish within 120 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_.texts.clear();
    recorder_.codes.clear();
    MakeServer([&c](const SimJob& job) {
      Design design;
      std::string error;
      if (c.lostR2 == 0 || (ReadDeckDesign(job, design, error) && design.NominalValue("R2") == c.lostR2)) {
        return SimOutcome{c.status, {}, c.why, {}, {}};
      }
      return Divider(job, -1);
    });
    SetVariation("1");
    SetSpecifications({{true, "tran.sim", "V(out)"}});
    RunToEnd();
    std::vector<CSensSpecification*> specifications;
    ASSERT_EQ(controller_->GetSpecifications(specifications), 0);
    ASSERT_EQ(specifications.size(), 1u);
    int severity = 0;
    std::string notes;
    specifications[0]->severity(severity);
    specifications[0]->notes(notes);
    EXPECT_EQ(severity, c.severity);
    EXPECT_EQ(notes, c.notes);
    ASSERT_FALSE(recorder_.texts.empty());
    EXPECT_EQ(recorder_.texts.back().rfind("3 Analysis failed", 0), 0u) << ::testing::PrintToString(recorder_.texts);
  }
}

TEST_F(SensitivityEngine, SpecificationsItCannotMeasureAreMarkedAndTheRestRun) {
  MakeServer();
  SetVariation("1");
  SetSpecifications({{true, "nosuch.sim", "V(out)"},
                     {false, "tran.sim", "V(in)"},
                     {true, "tran.sim", "Nosuch(V(out))"},
                     {true, "tran.sim", "V(out)"}});
  std::vector<int> codes = RunToEnd();
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes[1], 10329);
  EXPECT_EQ(recorder_.codes[1].value, 2);
  std::vector<CSensSpecification*> invalid;
  ASSERT_EQ(controller_->GetInvalidSpecifications(invalid), 0);
  ASSERT_EQ(invalid.size(), 2u);
  std::string name, notes;
  int severity = 0;
  invalid[0]->profileName(name);
  invalid[0]->severity(severity);
  invalid[0]->notes(notes);
  EXPECT_EQ(name, "nosuch.sim");
  EXPECT_EQ(severity, 3);
  EXPECT_NE(notes.find("no simulation profile nosuch.sim"), std::string::npos) << notes;
  invalid[1]->notes(notes);
  EXPECT_NE(notes.find("Nosuch"), std::string::npos) << notes;

  std::vector<CSensParameter*> none;
  EXPECT_EQ(controller_->GetResults("tran.sim", "V(in)", none), status::kSpecificationNotFound)
      << "a disabled measurement is not measured";
  EXPECT_EQ(Results(*controller_, "tran.sim", "V(out)").size(), 4u);
}

TEST_F(SensitivityEngine, RefusesWithoutMeasurementsOrWithABadVariation) {
  MakeServer();
  SetSpecifications({{false, "tran.sim", "V(out)"}});
  RunToEnd();
  EXPECT_EQ(recorder_.CodeList(), (std::vector<int>{10103, 10119}));
  EXPECT_EQ(simulator_->RunCount(), 0u);

  SetSpecifications({{true, "tran.sim", "V(out)"}});
  SetVariation("lots");
  recorder_.codes.clear();
  RunToEnd();
  EXPECT_EQ(recorder_.CodeList(), (std::vector<int>{10103, 10119}));
  bool said = false;
  for (const std::string& text : recorder_.texts) said = said || text.find("\"lots\"") != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(recorder_.texts);
}

TEST_F(SensitivityEngine, TheProfilesParameterListChoosesWhatIsVaried) {
  MakeServer();
  SetVariation("1");
  SetSpecifications({{true, "tran.sim", "V(out)"}});
  // The program sends no parameter list; a profile file may hold one.
  ASSERT_EQ(server_->WriteProfile(nullptr), 0);
  std::string written = platform::ReadFileContents(profilePath_).value_or("");
  std::string listed = R"("parameters": [{"refDes": "r2", "paramName": "R"}, {"refDes": "X9", "paramName": "r"}])";
  auto at = written.find("\"parameters\": []", written.find("\"sensitivity\""));
  ASSERT_NE(at, std::string::npos) << written;
  written.replace(at, std::string("\"parameters\": []").size(), listed);
  folder_.WriteFile("divider.qxp", written);
  ASSERT_EQ(server_->OpenProfileFile(profilePath_), 0);
  RunToEnd();
  EXPECT_EQ(recorder_.codes[2].value, 3) << "R2 alone: the unknown X9 is left out";
  auto results = Results(*controller_, "tran.sim", "V(out)");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NEAR(results["R2.r"].relative, 0.25, 1e-4);
}

}  // namespace
}  // namespace corvant::server
