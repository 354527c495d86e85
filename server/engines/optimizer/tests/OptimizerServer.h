/*
 * Builds a server whose only engine is an OptimizerEngine, opens a profile and routes the
 * optimizer controller's progress and text callbacks into a CallbackRecorder; the free functions
 * fill specifications and parameters that tests own and hand over as raw pointers. The tests
 * construct an OptimizerServer, call Send, UseEngine and RunToEnd, then read results back through
 * LastRunCodes, CurrentValue and ErrorHistory. The recorder is the state these share: RunToEnd and
 * LastRunCodes find a run by its position in the recorder's code list, so one object can drive
 * several runs in turn.
 */
#pragma once
// A server with the optimizer engine over a design folder of the test, and
// the helpers the engine's tests share: specifications, parameters and
// engine options sent as the program sends them, and a bounded wait for the
// end of a run.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/control/tests/CallbackRecorder.h"
#include "server/core/NetlistDesignSource.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/ValueText.h"
#include "server/engines/optimizer/OptimizerEngine.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::testing {

// Every value is passed as text without parsing; min goes to Specification, max to Specification2,
// and the weight is always "1".
inline std::unique_ptr<COptSpecification> Goal(const std::string& profile, const std::string& measurement,
                                               const std::string& min, const std::string& max) {
  auto specification = std::make_unique<COptSpecification>();
  specification->setState(true);
  specification->setGraphState(true);
  specification->setIsGoal(true);
  specification->setProfileName(profile.c_str());
  specification->setName(measurement.c_str());
  specification->setSpecification(min.c_str());
  specification->setSpecification2(max.c_str());
  specification->setWeight("1");
  return specification;
}

// Unlike Goal, this sets no graph state or weight; Send tells the two kinds apart only by the
// isCurveFit flag set here.
inline std::unique_ptr<COptSpecification> CurveFit(const std::string& profile, const std::string& trace,
                                                   const std::string& file, const std::string& column) {
  auto specification = std::make_unique<COptSpecification>();
  specification->setState(true);
  specification->setIsCurveFit(true);
  specification->setProfileName(profile.c_str());
  specification->setName(trace.c_str());
  specification->setMdpFileName(file.c_str());
  specification->setColumnName(column.c_str());
  specification->setSpecification2("0.001");
  return specification;
}

// The value and bounds are passed as the text given, such as "10k", without parsing here.
inline std::unique_ptr<COptParameter> Parameter(const std::string& component, const std::string& name,
                                                const std::string& value, const std::string& min,
                                                const std::string& max) {
  auto parameter = std::make_unique<COptParameter>();
  parameter->setState(true);
  parameter->setRefDes(component.c_str());
  parameter->setParamName(name.c_str());
  parameter->setParamVal(value.c_str());
  parameter->setMin(min.c_str());
  parameter->setMax(max.c_str());
  return parameter;
}

// The pointers borrow from the unique_ptrs, so they stay valid only while that vector and its
// objects live; order is kept.
template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& objects) {
  std::vector<T*> pointers;
  for (const auto& object : objects) pointers.push_back(object.get());
  return pointers;
}

class OptimizerServer {
 public:
  // The server's simulator is the given one; null for the real pool.
  OptimizerServer(const std::string& profilePath, std::shared_ptr<ISimulator> simulator) {
    ServerOptions options = DefaultServerOptions();
    // A null simulator leaves DefaultServerOptions' simulator in place; otherwise the lambda holds
    // the shared_ptr, so every call returns the same pool and keeps it alive.
    if (simulator) options.simulator = [simulator] { return simulator; };
    options.engines = [] {
      EngineSet engines;
      engines.optimizer = std::make_unique<OptimizerEngine>();
      return engines;
    };
    server = CreateServer(options);
    // EXPECT, not ASSERT, so a failed open is reported but construction goes on.
    EXPECT_EQ(server->OpenProfileFile(profilePath), 0);
    optimizer = server->GetOptimizerController();
    optimizer->SetProgressCallback(&CallbackRecorder::OnProgress, &recorder);
    optimizer->SetTextCallback(&CallbackRecorder::OnText, &recorder);
  }

  // Both SetSpecifications calls are made even when a list is empty, standard with false and curve
  // fits with true; a failed ASSERT returns early and leaves the later lists unsent.
  void Send(const std::vector<std::unique_ptr<COptSpecification>>& specifications,
            const std::vector<std::unique_ptr<COptParameter>>& parameters) {
    std::vector<COptSpecification*> standard;
    std::vector<COptSpecification*> curveFits;
    for (const auto& specification : specifications) {
      bool curveFit = false;
      specification->isCurveFit(curveFit);
      (curveFit ? curveFits : standard).push_back(specification.get());
    }
    ASSERT_EQ(optimizer->SetSpecifications(standard, false), 0);
    ASSERT_EQ(optimizer->SetSpecifications(curveFits, true), 0);
    ASSERT_EQ(optimizer->SetParameters(Pointers(parameters)), 0);
  }

  // The engine (server code) with its options as key, value pairs; a
  // Discrete engine's tables as alias, file pairs.
  void UseEngine(int code, const std::vector<std::pair<std::string, std::string>>& options,
                 const std::vector<std::pair<std::string, std::string>>& tables = {}) {
    // code must be 0 to 4: it indexes these names and is also the value given to SetCurrentEngine,
    // so 3 is "Discrete".
    static const char* const kNames[] = {"Lsq", "Random", "Hybrid", "Discrete", "Simulated Annealing"};
    COptEngineData engine(kNames[code]);
    for (const auto& [key, value] : options) engine.addOption(key.c_str(), value.c_str());
    // Built whatever code is, but sent only when another engine runs, carrying the tables, or none
    // if none were given.
    COptEngineData discrete("Discrete");
    // Owns the tables until UseEngine returns; each is typed "Resistance" whatever file it names.
    std::vector<std::unique_ptr<CDiscreteTable>> owned;
    for (const auto& [alias, file] : tables) {
      owned.push_back(std::make_unique<CDiscreteTable>(alias.c_str()));
      owned.back()->setDiscreteFile(file.c_str());
      owned.back()->setDiscreteType("Resistance");
    }
    // The tables belong to the Discrete engine's options whichever engine runs.
    if (code == 3) {
      // With code 3 the chosen engine is the Discrete one, so it carries the tables itself and is
      // the only entry sent.
      engine.setDiscreteTables(Pointers(owned));
      ASSERT_EQ(server->SetOptimizerEngineData({&engine}), 0);
    } else {
      discrete.setDiscreteTables(Pointers(owned));
      ASSERT_EQ(server->SetOptimizerEngineData({&engine, &discrete}), 0);
    }
    ASSERT_EQ(server->SetCurrentEngine(code), 0);
  }

  // Starts a run and waits, a minute at most, for its 10119.
  bool RunToEnd(int fresh = 1) {
    // Counting the codes first means a kComplete from an earlier run is never taken as this run's
    // end; each poll rescans from that count, and a failed Start or the deadline gives false.
    std::size_t before = recorder.CodeCount();
    if (optimizer->Start(fresh, 0) != 0) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<int> codes = recorder.CodeList();
      for (std::size_t i = before; i < codes.size(); ++i) {
        if (codes[i] == status::kComplete) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // The codes and values of the last run, from its 10103 on.
  std::vector<CallbackRecorder::Code> LastRunCodes() {
    // Walks back to the last kStarting and one step further, so the result begins with it: codes
    // A, kStarting, B, C give kStarting, B, C, and with no kStarting every code is returned. The
    // recorder's mutex is held while copying.
    std::lock_guard lock(recorder.mutex);
    std::size_t start = recorder.codes.size();
    while (start > 0 && recorder.codes[start - 1].code != status::kStarting) --start;
    if (start > 0) --start;
    return {recorder.codes.begin() + static_cast<std::ptrdiff_t>(start), recorder.codes.end()};
  }

  // The parameter's current value in the run, as a number.
  double CurrentValue(int run, std::size_t parameter = 0) {
    // Gives -1 when the index is past the list, the text is empty or ReadValueText cannot read it.
    std::vector<COptParameter*> parameters;
    EXPECT_EQ(optimizer->GetParameters(parameters, run), 0);
    std::string text;
    if (parameter < parameters.size()) parameters[parameter]->current(text);
    return text.empty() ? -1 : ReadValueText(text).value_or(-1);
  }

  // The error curves, which the caller of GetErrorHistory deletes.
  std::vector<std::unique_ptr<COptErrors>> ErrorHistory() {
    // Wrapping each curve at once means all of them are freed when the returned vector is dropped.
    std::vector<COptErrors*> curves;
    EXPECT_EQ(optimizer->GetErrorHistory(curves), 0);
    std::vector<std::unique_ptr<COptErrors>> owned;
    for (COptErrors* curve : curves) owned.emplace_back(curve);
    return owned;
  }

  std::unique_ptr<IQXServer> server;
  IQXOptimizerController* optimizer = nullptr;
  CallbackRecorder recorder;
};

}  // namespace corvant::server::testing
