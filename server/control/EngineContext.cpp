/*
 * Holds the engine base destructor and the simulator's creation on first use, under a lock.
 */
#include "server/control/EngineContext.h"

#include "server/control/Engine.h"

namespace corvant::server {

Engine::~Engine() = default;

ISimulator* SimulatorProvider::Get() {
  std::lock_guard lock(mutex_);
  if (!simulator_ && factory_) simulator_ = factory_();
  return simulator_.get();
}

}  // namespace corvant::server
