#pragma once
// The sensitivity engine. Each enabled measurement is measured in a nominal
// run of its simulation profile and in two runs per parameter, with the
// parameter moved down and up by the variation (sensVar, per cent); the
// measurement's derivative by each parameter is the central difference of
// those two runs, or the one-sided difference to the nominal run when only
// one of them can be made (a resistor, capacitor or inductor cannot go to 0)
// or measured. Every run of one step goes to the simulator as one batch.
//
// Codes, in order: 10329 (with the number of specifications it cannot use,
// GetInvalidSpecifications lists them), 10111, 10112 (the total number of
// runs), 10113, 10607 per run below (its number), 10116, 10608 per run
// above, 10117, 10114, 10115, 10118.

#include "server/control/Engine.h"

namespace corvant::server {

class SensitivityAnalysis : public Engine {
 public:
  int Run(EngineContext& context) override;
};

}  // namespace corvant::server
