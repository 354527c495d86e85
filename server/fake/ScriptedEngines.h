#pragma once
// Engines for the server's tests whose every call runs a function the test
// gives; without one, a call answers 0 at once.

#include <functional>
#include <string>

#include "server/control/Engine.h"

namespace corvant::server::fake {

class ScriptedEngine : public Engine {
 public:
  std::function<int(EngineContext&)> run;
  int Run(EngineContext& context) override { return run ? run(context) : 0; }
};

class ScriptedMonteCarloEngine : public MonteCarloEngine {
 public:
  std::function<int(EngineContext&)> run;
  std::function<int(EngineContext&, const std::string&, const std::string&)> evaluate;
  int Run(EngineContext& context) override { return run ? run(context) : 0; }
  int Evaluate(EngineContext& context, const std::string& profile, const std::string& measurement) override {
    return evaluate ? evaluate(context, profile, measurement) : 0;
  }
};

class ScriptedSmokeEngine : public SmokeEngine {
 public:
  // The lambda may write the check's error text into the caller's string through the last
  // argument.
  std::function<int(EngineContext&, const std::string&, const std::string&, std::string&)> check;
  int Run(EngineContext&) override { return 0; }
  int Check(EngineContext& context, const std::string& profile, const std::string& derate,
            std::string& errorText) override {
    return check ? check(context, profile, derate, errorText) : 0;
  }
};

class ScriptedPPlotEngine : public PPlotEngine {
 public:
  // Gets "SetMaxSweeps" with the maximum as number, "PrepareSweeps", "WriteSweepFile" or
  // "LoadSweepFile" with the path; path is empty and number 0 where the call has none.
  std::function<int(const std::string& operation, const std::string& path, int number)> onStore;
  // Gets "Run" with an empty argument and 0, "EvaluateMeasurement" with profile and measurement
  // joined by "::", or "WritePlotData" with the path and the plot's index.
  std::function<int(EngineContext&, const std::string& operation, const std::string& argument, int number)> onThread;
  int Run(EngineContext& context) override { return OnThread(context, "Run", "", 0); }
  // SetMaxSweeps returns nothing, so whatever status onStore answers is dropped.
  void SetMaxSweeps(int maximum) override { OnStore("SetMaxSweeps", "", maximum); }
  int PrepareSweeps(ProfileStore&) override { return OnStore("PrepareSweeps", "", 0); }
  // The error-text string is not handed to onStore and stays as the caller left it.
  int WriteSweepFile(ProfileStore&, const std::string& path, std::string&) override {
    return OnStore("WriteSweepFile", path, 0);
  }
  int LoadSweepFile(ProfileStore&, const std::string& path) override { return OnStore("LoadSweepFile", path, 0); }
  int EvaluateMeasurement(EngineContext& context, const std::string& profile, const std::string& measurement) override {
    // For profile "tran" and measurement "max(v(out))" the argument is "tran::max(v(out))".
    return OnThread(context, "EvaluateMeasurement", profile + "::" + measurement, 0);
  }
  int WritePlotData(EngineContext& context, const std::string& path, int plot) override {
    return OnThread(context, "WritePlotData", path, plot);
  }

 private:
  int OnStore(const std::string& operation, const std::string& path, int number) {
    return onStore ? onStore(operation, path, number) : 0;
  }
  int OnThread(EngineContext& context, const std::string& operation, const std::string& argument, int number) {
    return onThread ? onThread(context, operation, argument, number) : 0;
  }
};

}  // namespace corvant::server::fake
