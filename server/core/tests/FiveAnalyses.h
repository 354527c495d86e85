#pragma once
// The five analyses of one small design through the server, as the program
// runs them: the profile as its file holds it (each test changes what it
// tests), the server's own engines over a computed simulator, and each
// analysis started through its controller and awaited (bounded) to its last
// line. A run "failed" when it said an error: a batch run then ends with 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/design/Design.h"
#include "server/engines/common/tests/EngineServer.h"
#include "server/interface/QXStatus.h"
#include "server/simfake/DeckValues.h"

namespace corvant::server::testing {

// R1 varies in every analysis: it has a tolerance, an optimizer range and
// a rating, as C1 has.
inline constexpr const char* kFiveAnalysesDesign =
    "rc\n"
    "V1 in 0 1\n"
    "R1 in out 1k ;@ tol=5% min=500 max=2k pdm=1\n"
    "C1 out 0 1u ;@ cv=16\n";

// Every analysis measures max(v(out)) of tran.sim over R1, keeping no run
// data where it may choose.
inline nlohmann::ordered_json FiveAnalysesProfile() {
  const nlohmann::ordered_json measurement = {{"state", true}, {"profileName", "tran.sim"}, {"name", "max(v(out))"}};
  return {
      {"format", 1},
      {"design", "design.cir"},
      {"simulationProfiles", {"tran.sim"}},
      {"optimizer",
       {{"engine", 0},
        {"curveFitErrorMode", 0},
        {"dataCollection", {{"saveMode", 1}}},
        {"engines", nlohmann::ordered_json::array()},
        {"runs",
         {{{"engine", 0},
           {"specifications",
            {{{"state", true}, {"isGoal", true}, {"profileName", "tran.sim"}, {"name", "max(v(out))"},
              {"specification", "900"}, {"specification2", "1100"}, {"weight", "1"}}}},
           {"parameters",
            {{{"state", true}, {"refDes", "R1"}, {"paramName", "r"}, {"paramVal", "1k"}, {"min", "500"},
              {"max", "2k"}}}}}}}}},
      {"sensitivity", {{"settings", {{"sensVar", "1"}}}, {"specifications", {measurement}}}},
      {"monteCarlo",
       {{"settings", {{"numOfRuns", "3"}, {"seed", "1"}, {"numOfBins", "10"}, {"startingRunNum", "1"}}},
        {"dataCollection", {{"saveMode", 1}}},
        {"specifications", {measurement}}}},
      {"smoke", {{"settings", {{"settings", {{"DerateType", "0"}}}}}}},
      {"parametricPlot",
       {{"parameters",
         {{{"state", 1}, {"refDes", "R1"}, {"paramName", "r"}, {"sweepVariable", "outer"}, {"sweepType", 0},
           {"points", "1k,2k"}}}},
        {"specifications",
         {{{"state", 1}, {"profileName", "tran.sim"}, {"name", "max(v(out))"}, {"isMeasurement", true}}}}}},
  };
}

// v(out) is R1's value throughout the run; R1's power and the source's
// current are there for the smoke check.
inline SimOutcome FiveAnalysesRun(const SimJob& job) {
  Design design;
  std::string error;
  if (!ReadDeckDesign(job, design, error)) return SimOutcome{SimStatus::SimulationFailed, {}, error, {}, {}};
  const double r1 = design.NominalValue("R1").value_or(NAN);
  SimOutcome outcome;
  outcome.waveforms.scale = {"time", {0, 1e-3}, {}};
  outcome.waveforms.vectors = {
      {"v(out)", {r1, r1}, {}}, {"v(in)", {1, 1}, {}}, {"@r1[p]", {1e-3, 1e-3}, {}}, {"i(v1)", {-1e-3, -1e-3}, {}}};
  return outcome;
}

inline EngineServer FiveAnalysesServer(
    const nlohmann::ordered_json& profile,
    std::shared_ptr<platform::ReplaceSteps> fileSteps = std::make_shared<platform::ReplaceSteps>()) {
  return EngineServer(kFiveAnalysesDesign, {{"tran.sim", ".tran 1u 1m\n"}}, DefaultServerOptions().engines,
                      FiveAnalysesRun, 1, profile.dump(), std::move(fileSteps));
}

struct AnalysisEnd {
  std::vector<std::string> texts;  // "<severity> <text>", in order
  bool ended = false;              // its last line came
  bool failed = false;             // it said an error

  bool Says(const std::string& text) const {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& said) { return said.find(text) != std::string::npos; });
  }
  // Whether a text of that severity holds the text.
  bool SaysAt(int severity, const std::string& text) const {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& said) {
      return said.rfind(std::to_string(severity) + " ", 0) == 0 && said.find(text) != std::string::npos;
    });
  }
  std::string All() const { return ::testing::PrintToString(texts); }
};

inline IQXController* ControllerOf(IQXServer& server, Analysis analysis) {
  switch (analysis) {
    case Analysis::Optimizer:
      return server.GetOptimizerController();
    case Analysis::Sensitivity:
      return server.GetSensitivityController();
    case Analysis::MonteCarlo:
      return server.GetMonteCarloController();
    case Analysis::Smoke:
      return server.GetSmokeController();
    case Analysis::ParametricPlot:
      return server.GetPPlotController();
  }
  return nullptr;
}

// Starts the analysis and waits, two minutes at most, for its last line.
inline AnalysisEnd RunAnalysis(IQXServer& server, Analysis analysis) {
  CallbackRecorder recorder;
  IQXController& controller = *ControllerOf(server, analysis);
  controller.SetTextCallback(&CallbackRecorder::OnText, &recorder);
  AnalysisEnd end;
  if (controller.Start(1, 0) == 0) {
    std::unique_lock lock(recorder.mutex);
    end.ended = recorder.changed.wait_for(lock, std::chrono::minutes(2), [&] {
      return std::any_of(recorder.texts.begin(), recorder.texts.end(), [](const std::string& text) {
        return text == "1 Analysis complete" || text.rfind("3 Analysis failed", 0) == 0;
      });
    });
  }
  controller.SetTextCallback(nullptr, nullptr);
  std::lock_guard lock(recorder.mutex);
  end.texts = recorder.texts;
  end.failed = std::any_of(end.texts.begin(), end.texts.end(),
                           [](const std::string& text) { return status::IsErrorGroup(std::atoi(text.c_str())); });
  return end;
}

}  // namespace corvant::server::testing
