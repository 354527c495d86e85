#pragma once
// The fake server with a gate in its Monte Carlo evaluation: while the gate
// is closed, Evaluate waits in the calling thread until the test opens it or
// the evaluation is stopped, so a test can act while an evaluation thread is
// inside the evaluation. It also notes the thread of every other call of
// the Monte Carlo controller. Installed over an installed fake server for
// its lifetime.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/fake/FakeServer.h"
#include "server/interface/FactoryOverrides.h"

namespace corvant::app::testing {

class GatedMonteCarlo {
 public:
  explicit GatedMonteCarlo(corvant::server::fake::FakeServer& fake);
  ~GatedMonteCarlo();
  GatedMonteCarlo(const GatedMonteCarlo&) = delete;
  GatedMonteCarlo& operator=(const GatedMonteCarlo&) = delete;

  void Close();
  void Open();
  // Waits (at most ten seconds) until an Evaluate waits at the closed gate.
  bool WaitUntilEvaluating();

  struct Record {
    int evaluations = 0;   // Evaluate calls that reached the server
    int stopsInside = 0;   // evaluations a Stop ended at the gate
    std::vector<std::thread::id> evaluateThreads;
    std::vector<std::thread::id> otherThreads;  // every other controller call
  };
  Record Snapshot();

  // The controller's side.
  void Note(bool evaluate);
  // Waits at the gate; false when a stop ended the wait.
  bool Pass();
  void Stopped();

 private:
  corvant::server::FactoryOverrides previous_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  bool waiting_ = false;
  bool stopped_ = false;
  Record record_;
};

}  // namespace corvant::app::testing
