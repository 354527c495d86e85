#pragma once
// What an engine call gets: the services of its server and the run control
// of its controller. See Engine.h for the rules an engine keeps.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/FileContents.h"
#include "server/control/DesignCache.h"
#include "server/control/RunControl.h"
#include "server/profile/ProfileStore.h"

namespace corvant::server {

// The simulator interface of the simulator pool.
class ISimulator;

// Makes the simulator on first use, so that a server that never simulates
// never starts a worker.
class SimulatorProvider {
 public:
  using Factory = std::function<std::shared_ptr<ISimulator>()>;
  explicit SimulatorProvider(Factory factory) : factory_(std::move(factory)) {}
  // Null when the server has no simulator or it cannot be made.
  ISimulator* Get();

 private:
  Factory factory_;
  std::mutex mutex_;
  std::shared_ptr<ISimulator> simulator_;
};

// What the engines of one server share.
struct EngineServices {
  ProfileStore& store;
  DesignCache& designs;
  SimulatorProvider& simulator;
  // The file-system steps the files the engines keep are written through
  // (the server's own, so that a test can make a write fail as a full disk).
  platform::ReplaceSteps& fileSteps;
};

class EngineContext {
 public:
  EngineContext(EngineServices services, RunControl& run) : services_(services), run_(run) {}

  ProfileStore& Store() { return services_.store; }
  DesignCache& Designs() { return services_.designs; }
  ISimulator* Simulator() { return services_.simulator.Get(); }
  platform::ReplaceSteps& FileSteps() { return services_.fileSteps; }

  // Start's arguments for the current run.
  int FreshStart() const { return fresh_; }
  int StartOption() const { return option_; }
  void SetStartArguments(int fresh, int option) {
    fresh_ = fresh;
    option_ = option;
  }

  bool StopRequested() const { return run_.StopRequested(); }
  const std::atomic<bool>& StopFlag() const { return run_.StopFlag(); }
  bool AbandonRequested() const { return run_.AbandonRequested(); }
  // Set only when the server goes away (see RunControl::ShutdownFlag).
  const std::atomic<bool>& ShutdownFlag() const { return run_.ShutdownFlag(); }
  bool CheckPoint() { return run_.CheckPoint(); }
  bool PauseRequested() const { return run_.PauseRequested(); }
  // See RunControl::ClaimCompletion: called right before the run's
  // completion line; false means the run was stopped first.
  bool ClaimCompletion() { return run_.ClaimCompletion(); }
  // Where a run that pauses by ending stopped, for the next run (RunControl).
  void KeepPlace(Json place) { run_.KeepPlace(std::move(place)); }
  Json TakePlace() { return run_.TakePlace(); }
  void Progress(int code, long value) { run_.Progress(code, value); }
  void Text(int severity, std::string_view text) { run_.Text(severity, text); }
  void SetMessageArguments(std::vector<std::string> arguments) { run_.SetMessageArguments(std::move(arguments)); }

 private:
  EngineServices services_;
  RunControl& run_;
  int fresh_ = 1;
  int option_ = 0;
};

}  // namespace corvant::server
