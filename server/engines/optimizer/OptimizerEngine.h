#pragma once
// The optimizer: the engine behind the optimizer controller. Each start
// reads the next run's specifications and parameters and the engine chosen
// in the profile, makes the nominal run at the start point, and lets the
// engine search; every run it makes joins the run history. At the end the
// next run's entry holds the best run's parameters and values, so that a
// start after a stop or a pause goes on from there. README.md says what
// each engine does with its options.

#include "server/control/Engine.h"

namespace corvant::server {

class OptimizerEngine : public Engine {
 public:
  int Run(EngineContext& context) override;
};

}  // namespace corvant::server
