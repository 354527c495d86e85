#pragma once
// What every controller does the same way: the run calls over its
// RunControl, the engine it owns, and the answers from the profile store.

#include <memory>
#include <string>
#include <vector>

#include "server/control/Engine.h"
#include "server/control/EngineContext.h"
#include "server/control/RunControl.h"
#include "server/interface/QXStatus.h"
#include "server/profile/ProfileStore.h"

namespace corvant::server {

// New copies of the list's objects, for the calls whose caller deletes them.
template <class T>
std::vector<T*> NewCopies(const ObjectList<T>& objects) {
  std::vector<T*> copies;
  objects.ForEach([&](const T& object) { copies.push_back(new T(object)); });
  return copies;
}

template <class Interface, class EngineType>
class ControllerBase : public Interface {
 public:
  // `missingEngine` is the status of a call that needs the engine when the
  // server has none for this analysis.
  ControllerBase(Analysis analysis, std::string name, EngineServices services, std::unique_ptr<EngineType> engine,
                 int missingEngine)
      : analysis_(analysis),
        name_(name),
        missingEngine_(missingEngine),
        services_(services),
        engine_(std::move(engine)),
        run_(std::move(name)),
        context_(services, run_) {}
  // The thread goes before the members it uses.
  ~ControllerBase() override { run_.Shutdown(); }

  int Start(int fresh, int option) override {
    int refused = Refusal();
    if (refused != status::kOk) return refused;
    services_.store.ReleaseRetired(analysis_);
    context_.SetStartArguments(fresh, option);
    return run_.Start([this] { return engine_->Run(context_); });
  }
  int Stop() override { return run_.Stop(); }
  int Abandon() override { return run_.Abandon(); }
  int Pause() override { return run_.Pause(); }
  int Resume() override { return run_.Resume(); }
  bool IsRunning() override { return run_.IsRunning(); }
  void SetTextCallback(QXTextCallback callback, void* context) override { run_.SetTextCallback(callback, context); }

  // Silences the controller and asks its job to stop; the destructor waits for it.
  void RequestShutdown() { run_.RequestShutdown(); }

 protected:
  // Runs an engine call on the controller's thread and waits for its status.
  template <class Call>
  int RunEngineJob(Call call) {
    int refused = Refusal();
    if (refused != status::kOk) return refused;
    return run_.RunAndWait([this, &call] { return call(*engine_, context_); });
  }

  // Calls the function with an Access to the open profile; 10301 without one.
  template <class Function>
  int WithProfile(Function function) {
    auto access = services_.store.Lock();
    if (!access.IsOpen()) return status::kNoProfile;
    return function(access);
  }

  // The profile's objects themselves, for the program.
  template <class T>
  int Hand(const ObjectList<T>& objects, std::vector<T*>& list) {
    list = objects.Pointers();
    return status::kOk;
  }

  EngineType* EngineObject() { return engine_.get(); }
  int MissingEngine() const { return missingEngine_; }
  RunControl& Runs() { return run_; }
  EngineServices& Services() { return services_; }
  Analysis Kind() const { return analysis_; }

 private:
  // Why an engine call cannot start now, said through the text callback; 0 when it can.
  int Refusal() {
    if (!engine_) return run_.Refuse(missingEngine_, "This server has no " + name_ + " engine.");
    if (!services_.store.Lock().IsOpen()) return run_.Refuse(status::kNoProfile, "No profile is open.");
    if (run_.HasJob()) {
      return run_.Refuse(status::kAlreadyRunning, "The " + name_ + " analysis is already running or paused.");
    }
    return status::kOk;
  }

  const Analysis analysis_;
  const std::string name_;
  const int missingEngine_;
  EngineServices services_;
  std::unique_ptr<EngineType> engine_;
  RunControl run_;
  EngineContext context_;
};

}  // namespace corvant::server
