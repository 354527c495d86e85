/*
 * Wraps the server factory so each server it makes is a GatedServer, which forwards every call to
 * the made server but hands out a GatedController in place of its Monte Carlo controller. That
 * controller forwards to the real one and notes each call's thread; Evaluate first waits in Pass
 * until the test opens the gate, a Stop or Abandon arrives through Stopped, or twenty seconds
 * pass. All gate state sits under one mutex, and one condition variable is notified on each
 * change. Servers made while the override is installed keep a reference to the gate, and the
 * destructor restores the earlier overrides.
 */
#include "app/tests/GatedMonteCarlo.h"

#include <chrono>
#include <memory>

#include "server/interface/IQXServer.h"

namespace corvant::app::testing {
namespace {

// Wraps the real controller without owning it; the server that made it owns the real one.
class GatedController : public IQXMonteCarloController {
 public:
  GatedController(IQXMonteCarloController& inner, GatedMonteCarlo& gate) : inner_(inner), gate_(gate) {}

  int Start(int fresh, int option) override { return Other().Start(fresh, option); }
  // The gate is told first, so an Evaluate waiting in Pass on another thread is released before
  // the real controller is asked to stop.
  int Stop() override {
    gate_.Stopped();
    return Other().Stop();
  }
  int Abandon() override {
    gate_.Stopped();
    return Other().Abandon();
  }
  int Pause() override { return Other().Pause(); }
  int Resume() override { return Other().Resume(); }
  bool IsRunning() override { return Other().IsRunning(); }
  // Called on inner_ directly, not through Other, so setting a callback is not recorded as a
  // controller call.
  void SetTextCallback(QXTextCallback callback, void* context) override { inner_.SetTextCallback(callback, context); }
  int GetSpecifications(std::vector<CMonteSpecification*>& list) override { return Other().GetSpecifications(list); }
  int CompleteMessageText(std::string& text) override { return Other().CompleteMessageText(text); }
  int SetSpecifications(const std::vector<CMonteSpecification*>& list) override {
    return Other().SetSpecifications(list);
  }
  int Evaluate(const std::string& profileName, const std::string& measurement) override {
    gate_.Note(true);
    // When Pass returns false (a stop, or twenty seconds with the gate closed), the inner
    // controller is never reached and the call returns 10104.
    if (!gate_.Pass()) return 10104;
    return inner_.Evaluate(profileName, measurement);
  }
  void SetProgressCallback(QXProgressCallback callback, void* context) override {
    inner_.SetProgressCallback(callback, context);
  }

 private:
  // Records the caller's thread as a non-evaluate call, then hands back the real controller; every
  // forwarded method except Evaluate and the two callback setters goes through here.
  IQXMonteCarloController& Other() {
    gate_.Note(false);
    return inner_;
  }

  IQXMonteCarloController& inner_;
  GatedMonteCarlo& gate_;
};

// The fake's server with the gated Monte Carlo controller in place of its own.
class GatedServer : public IQXServer {
 public:
  GatedServer(IQXServer* inner, GatedMonteCarlo& gate) : inner_(inner), gate_(gate) {}

  int QueryDesignValue(int& value) override { return inner_->QueryDesignValue(value); }
  IQXSensitivityController* GetSensitivityController() override { return inner_->GetSensitivityController(); }
  IQXOptimizerController* GetOptimizerController() override { return inner_->GetOptimizerController(); }
  IQXSmokeController* GetSmokeController() override { return inner_->GetSmokeController(); }
  // Built once and cached, so repeated calls return the same wrapper; when the inner server has no
  // controller, nothing is cached and the next call asks again.
  IQXMonteCarloController* GetMonteCarloController() override {
    if (!controller_) {
      IQXMonteCarloController* inner = inner_->GetMonteCarloController();
      if (!inner) return nullptr;
      controller_ = std::make_unique<GatedController>(*inner, gate_);
    }
    return controller_.get();
  }
  IQXPPlotController* GetPPlotController() override { return inner_->GetPPlotController(); }
  IQXProfileObject* GetProfileObject() override { return inner_->GetProfileObject(); }
  bool IsProfileOpen() override { return inner_->IsProfileOpen(); }
  int GetOptimizerEngineData(std::vector<COptEngineData*>& list) override {
    return inner_->GetOptimizerEngineData(list);
  }
  int GetMonteCarloSettings(CMonteSettings*& settings) override { return inner_->GetMonteCarloSettings(settings); }
  int GetSensitivitySettings(CSensSettings*& settings) override { return inner_->GetSensitivitySettings(settings); }
  int GetSmokeSettings(CSmokeSettings*& settings) override { return inner_->GetSmokeSettings(settings); }
  int GetSimulationProfiles(std::vector<CProfileData*>& list) override { return inner_->GetSimulationProfiles(list); }
  int SetOptimizerEngineData(const std::vector<COptEngineData*>& list) override {
    return inner_->SetOptimizerEngineData(list);
  }
  int SetMonteCarloSettings(const CMonteSettings* settings) override {
    return inner_->SetMonteCarloSettings(settings);
  }
  int SetSensitivitySettings(const CSensSettings* settings) override {
    return inner_->SetSensitivitySettings(settings);
  }
  int SetSmokeSettings(const CSmokeSettings* settings) override { return inner_->SetSmokeSettings(settings); }
  int GetPageSetup(CPageSetupData*& page) override { return inner_->GetPageSetup(page); }
  int SetPageSetup(const CPageSetupData* page) override { return inner_->SetPageSetup(page); }
  int SetCurrentEngine(int engine) override { return inner_->SetCurrentEngine(engine); }
  int GetCurrentEngine(int& engine) override { return inner_->GetCurrentEngine(engine); }
  int GetRunEngine(int run, int& engine) override { return inner_->GetRunEngine(run, engine); }
  int SetCurveFitErrorMode(int mode) override { return inner_->SetCurveFitErrorMode(mode); }
  int GetCurveFitErrorMode(int& mode) override { return inner_->GetCurveFitErrorMode(mode); }
  int GetSaveMode(int kind) override { return inner_->GetSaveMode(kind); }
  int SetSaveMode(int kind, int mode) override { return inner_->SetSaveMode(kind, mode); }
  bool GetFilterNodes(int kind) override { return inner_->GetFilterNodes(kind); }
  int SetFilterNodes(int kind, bool filter) override { return inner_->SetFilterNodes(kind, filter); }
  int OpenProfileWithList(const std::string& path, const std::vector<std::string>& profiles) override {
    return inner_->OpenProfileWithList(path, profiles);
  }
  int OpenProfileFile(const std::string& path) override { return inner_->OpenProfileFile(path); }
  int CheckProfileFile(const std::string& path) override { return inner_->CheckProfileFile(path); }
  int CopyProfileFile(const std::string& path, const std::string& copyPath) override {
    return inner_->CopyProfileFile(path, copyPath);
  }
  int SetSavedDataFolder(const std::string& folder) override { return inner_->SetSavedDataFolder(folder); }
  void SetReadStop(std::function<bool()> stopped) override { inner_->SetReadStop(std::move(stopped)); }
  void SetWriteStop(std::function<bool()> stopped) override { inner_->SetWriteStop(std::move(stopped)); }
  int SetSimulationProfileList(const std::vector<std::string>& profiles) override {
    return inner_->SetSimulationProfileList(profiles);
  }
  int WriteProfile(const char* path) override { return inner_->WriteProfile(path); }
  IQXDesignProperties* GetDesignProperties() override { return inner_->GetDesignProperties(); }
  int GetLastErrorText(std::string& text) override { return inner_->GetLastErrorText(text); }
  int LoadDerateFile(const char* path, int flag) override { return inner_->LoadDerateFile(path, flag); }
  int SaveDerateFile(const char* path) override { return inner_->SaveDerateFile(path); }
  IQXDerate* GetDerateObject() override { return inner_->GetDerateObject(); }

 private:
  // Owns the made server. It is declared before controller_, so it is destroyed after it, and the
  // wrapper never outlives the controller it refers to.
  std::unique_ptr<IQXServer> inner_;
  GatedMonteCarlo& gate_;
  std::unique_ptr<GatedController> controller_;
};

}  // namespace

GatedMonteCarlo::GatedMonteCarlo(corvant::server::fake::FakeServer&) : previous_(server::GetFactoryOverrides()) {
  server::FactoryOverrides overrides = previous_;
  // Captured by value, so the earlier factory is still used even after the overrides change. With
  // no earlier factory, or one that returns null, the override returns null.
  std::function<IQXServer*()> inner = previous_.server;
  // Captures this, so the lambda is valid only while this object lives; the destructor puts the
  // earlier overrides back.
  overrides.server = [this, inner]() -> IQXServer* {
    IQXServer* made = inner ? inner() : nullptr;
    return made ? new GatedServer(made, *this) : nullptr;
  };
  server::SetFactoryOverrides(overrides);
}

GatedMonteCarlo::~GatedMonteCarlo() { server::SetFactoryOverrides(previous_); }

// No notify is needed, since closing the gate releases no waiter.
void GatedMonteCarlo::Close() {
  std::lock_guard lock(mutex_);
  open_ = false;
}

// Notifies after the lock is released, so woken waiters can take the mutex at once.
void GatedMonteCarlo::Open() {
  {
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

// Returns false when no Evaluate reaches the gate within ten seconds; waiting_ is true only while
// some Pass is waiting.
bool GatedMonteCarlo::WaitUntilEvaluating() {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waiting_; });
}

GatedMonteCarlo::Record GatedMonteCarlo::Snapshot() {
  std::lock_guard lock(mutex_);
  return record_;
}

// Called by every controller call, so both lists grow by one thread id per call, duplicates
// included.
void GatedMonteCarlo::Note(bool evaluate) {
  std::lock_guard lock(mutex_);
  (evaluate ? record_.evaluateThreads : record_.otherThreads).push_back(std::this_thread::get_id());
}

bool GatedMonteCarlo::Pass() {
  std::unique_lock lock(mutex_);
  // A stop asked before the evaluation began does not end it, as in the server.
  stopped_ = false;
  // Notifying here wakes WaitUntilEvaluating.
  waiting_ = true;
  changed_.notify_all();
  // Bounded: a test that forgets to open the gate fails instead of hanging.
  const bool passed =
      changed_.wait_for(lock, std::chrono::seconds(20), [&] { return open_ || stopped_; }) && !stopped_;
  // Cleared on every exit, timeout included, so a later WaitUntilEvaluating waits for the next
  // Evaluate.
  waiting_ = false;
  if (passed) ++record_.evaluations;
  else ++record_.stopsInside;
  return passed;
}

void GatedMonteCarlo::Stopped() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

}  // namespace corvant::app::testing
