/*
 * Wraps each simulator the server factory makes in a GatedSimulator whose Run first passes a
 * shared Gate, so a test can hold a batch of runs before it starts. The constructor saves the
 * current factory overrides and installs one that builds the default server with its simulator
 * factory wrapped; the destructor restores the saved ones. All Gate state sits under one mutex.
 */
#include "app/tests/HeldSimulation.h"

#include <chrono>
#include <utility>

#include "server/core/ServerOptions.h"
#include "server/sim/Simulator.h"

namespace corvant::app::testing {

class HeldSimulation::Gate {
 public:
  void Close() { CloseAfter(0); }
  void CloseAfter(int batches) {
    std::lock_guard lock(mutex_);
    passing_ = batches;
    // With CloseAfter(2), the first Pass counts down to 1 and goes on, the second reaches 0 and
    // shuts the gate behind it, and the third waits.
    open_ = batches > 0;
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
      passing_ = 0;
    }
    changed_.notify_all();
  }
  bool IsHeld() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  // Waits while the gate is closed; the cancel flag is looked at often, as
  // the real simulator looks at it.
  bool Pass(const std::atomic<bool>* cancel) {
    // The two-minute cap lets a held batch go on by itself; waking every 20 ms notices a cancel
    // flag that sends no notification.
    constexpr auto kLimit = std::chrono::minutes(2);
    constexpr auto kCancelCheck = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    std::unique_lock lock(mutex_);
    if (passing_ > 0 && --passing_ == 0) {
      // This batch passes; the next one waits.
      open_ = false;
      return !(cancel && *cancel);
    }
    // held_ is true only while a batch really waits, which IsHeld reports.
    held_ = !open_;
    while (!open_ && !(cancel && *cancel) && std::chrono::steady_clock::now() < deadline)
      changed_.wait_for(lock, kCancelCheck);
    held_ = false;
    // One batch is held for each closing.
    open_ = true;
    return !(cancel && *cancel);
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  bool held_ = false;
  // Batches still to pass before the gate closes.
  int passing_ = 0;
};

namespace {

class GatedSimulator final : public corvant::server::ISimulator {
 public:
  GatedSimulator(std::shared_ptr<corvant::server::ISimulator> inner, std::shared_ptr<HeldSimulation::Gate> gate)
      : inner_(std::move(inner)), gate_(std::move(gate)) {}

  corvant::server::SimulatorFeatures Features() const override { return inner_->Features(); }
  std::size_t Run(std::span<const corvant::server::SimJob> jobs, const corvant::server::OutcomeCallback& done,
                  const std::atomic<bool>* cancel) override {
    // When Pass returns false the batch never reaches the real simulator and reports zero runs.
    return gate_->Pass(cancel) ? inner_->Run(jobs, done, cancel) : 0;
  }

 private:
  std::shared_ptr<corvant::server::ISimulator> inner_;
  std::shared_ptr<HeldSimulation::Gate> gate_;
};

}  // namespace

HeldSimulation::HeldSimulation()
    : previous_(corvant::server::GetFactoryOverrides()), gate_(std::make_shared<Gate>()) {
  corvant::server::FactoryOverrides overrides = previous_;
  overrides.server = [gate = gate_]() -> IQXServer* {
    corvant::server::ServerOptions options = corvant::server::DefaultServerOptions();
    // The default simulator factory moves into the new one, which wraps what it makes; a null
    // simulator passes through unwrapped.
    options.simulator = [made = std::move(options.simulator), gate]() -> std::shared_ptr<corvant::server::ISimulator> {
      std::shared_ptr<corvant::server::ISimulator> simulator = made();
      if (!simulator) return nullptr;
      return std::make_shared<GatedSimulator>(std::move(simulator), gate);
    };
    return corvant::server::CreateServer(std::move(options)).release();
  };
  corvant::server::SetFactoryOverrides(overrides);
}

HeldSimulation::~HeldSimulation() { corvant::server::SetFactoryOverrides(previous_); }

void HeldSimulation::Close() { gate_->Close(); }

void HeldSimulation::CloseAfter(int batches) { gate_->CloseAfter(batches); }

void HeldSimulation::Open() { gate_->Open(); }

bool HeldSimulation::IsHeld() const { return gate_->IsHeld(); }

}  // namespace corvant::app::testing
