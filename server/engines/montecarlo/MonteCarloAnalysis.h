#pragma once
// The Monte Carlo engine. A run simulates every simulation profile its
// enabled measurements name, once per Monte Carlo run, with the design's
// toleranced values drawn afresh for each run (ToleranceSampler.h) from the
// run's own generator (RunGenerator.h), and stores in each measurement the
// value of every run (a failed run holding a marker, MeasurementRuns.h) and
// its statistics texts (SpecificationStatistics.h). With save mode 0 each
// profile's runs are kept in its data file "mc.dat", every vector of them
// unless the node filter is on, so that Evaluate measures a new expression
// over them without simulating; otherwise Evaluate simulates the same runs
// again.
//
// Codes, in order: 10106 and 10105 around a pause; 10609 with the number of
// runs done as they complete; 10120 with the run count when every run was
// made. A failure to start is said through the text callback and returned:
// 10322 or 10330 bad settings, 10333 a bad seed, 10324 no enabled
// measurement, 10332 no value of the design has a tolerance, 10401 no
// simulator. A simulation profile that cannot be loaded (10314, 10315,
// 10501, 10502) fails its own measurements, which say why in their notes.

#include <string>

#include "server/control/Engine.h"

namespace corvant::server::montecarlo {

class MonteCarloAnalysis final : public MonteCarloEngine {
 public:
  int Run(EngineContext& context) override;
  int Evaluate(EngineContext& context, const std::string& profileName, const std::string& measurement) override;
};

}  // namespace corvant::server::montecarlo
