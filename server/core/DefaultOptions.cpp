/*
 * Builds the server's default options: a netlist design source, a factory for a simulator pool,
 * and a factory that creates one of each analysis engine.
 */
#include "server/core/NetlistDesignSource.h"
#include "server/core/ServerOptions.h"
#include "server/engines/montecarlo/MonteCarloAnalysis.h"
#include "server/engines/optimizer/OptimizerEngine.h"
#include "server/engines/pplot/ParametricSweepAnalysis.h"
#include "server/engines/sensitivity/SensitivityAnalysis.h"
#include "server/engines/smoke/SmokeAnalysis.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {

ServerOptions DefaultServerOptions() {
  ServerOptions options;
  options.designs = std::make_shared<NetlistDesignSource>();
  // The pool starts its workers only at its first batch.
  options.simulator = [] { return std::make_shared<SimulatorPool>(); };
  // A factory rather than one fixed set, so each call yields a fresh set of engines.
  options.engines = [] {
    EngineSet engines;
    engines.monteCarlo = std::make_unique<montecarlo::MonteCarloAnalysis>();
    engines.parametricPlot = std::make_unique<pplot::ParametricSweepAnalysis>();
    engines.optimizer = std::make_unique<OptimizerEngine>();
    engines.sensitivity = std::make_unique<SensitivityAnalysis>();
    engines.smoke = std::make_unique<SmokeAnalysis>();
    return engines;
  };
  return options;
}

}  // namespace corvant::server
