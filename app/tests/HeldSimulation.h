#pragma once
// The real analysis server with its real simulator, whose next batch of
// runs can be held before it starts: a test closes the gate, starts an
// analysis, waits until its runs are held, asks for what the runs are to
// meet (a pause, a stop) and opens the gate. So a pause lands while the
// analysis runs however fast or slow the machine is. Installed in the
// server's place for its lifetime; a held batch goes on by itself after a
// generous limit or when its analysis is stopped, so no test hangs.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "server/interface/FactoryOverrides.h"

namespace corvant::app::testing {

class HeldSimulation {
 public:
  HeldSimulation();
  ~HeldSimulation();
  HeldSimulation(const HeldSimulation&) = delete;
  HeldSimulation& operator=(const HeldSimulation&) = delete;

  // The next batch of runs waits at the gate until it opens.
  void Close();
  // The next `batches` batches pass, and the one after them waits: an
  // analysis of several simulation profiles is held at a later one's runs.
  void CloseAfter(int batches);
  void Open();
  // Whether a batch waits at the closed gate now.
  bool IsHeld() const;

  // The simulator's side: waits while the gate is closed; false when the
  // batch was cancelled meanwhile.
  class Gate;

 private:
  corvant::server::FactoryOverrides previous_;
  // Shared with the simulators the servers made: a server may outlive this.
  std::shared_ptr<Gate> gate_;
};

}  // namespace corvant::app::testing
