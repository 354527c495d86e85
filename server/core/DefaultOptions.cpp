#include "server/core/NetlistDesignSource.h"
#include "server/core/ServerOptions.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {

ServerOptions DefaultServerOptions() {
  ServerOptions options;
  options.designs = std::make_shared<NetlistDesignSource>();
  // The pool starts its workers only at its first batch.
  options.simulator = [] { return std::make_shared<SimulatorPool>(); };
  return options;
}

}  // namespace corvant::server
