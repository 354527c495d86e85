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
// While it runs, the measurements hold the values of the runs made so far,
// renewed now and then (PartialPublisher), so that the program can show
// them as they come.
//
// Codes, in order: 10106 and 10105 around a pause; 10609 with the number of
// runs done as they complete; 10120 with the run count when every run was
// made. A failure to start is said through the text callback and returned:
// 10322 or 10330 bad settings, 10333 a bad seed, 10324 no enabled
// measurement, 10332 no value of the design has a tolerance, 10401 no
// simulator. A simulation profile that cannot be loaded (10314, 10315,
// 10501, 10502) fails its own measurements, which say why in their notes.

#include <chrono>
#include <cstddef>
#include <string>

#include "server/control/Engine.h"

namespace corvant::server::montecarlo {

// When a run's values so far are published again: no sooner than the
// interval after the last time, and only once the runs made have grown by
// half since then. The objects the program was handed stay alive until the
// next run (ProfileStore.h), so the growth keeps all the lists published
// during a run within a few times the final ones.
class PartialPublisher {
 public:
  using Clock = std::chrono::steady_clock;
  explicit PartialPublisher(std::chrono::milliseconds interval, Clock::time_point start = Clock::now())
      : interval_(interval), last_(start) {}
  // Whether runs made by now are to be published; when so, it counts as done.
  bool Due(std::size_t runs, Clock::time_point now = Clock::now());

 private:
  std::chrono::milliseconds interval_;
  Clock::time_point last_;
  std::size_t next_ = 1;
};

class MonteCarloAnalysis final : public MonteCarloEngine {
 public:
  static constexpr std::chrono::milliseconds kPartialInterval{500};

  explicit MonteCarloAnalysis(std::chrono::milliseconds partialInterval = kPartialInterval)
      : partialInterval_(partialInterval) {}

  int Run(EngineContext& context) override;
  int Evaluate(EngineContext& context, const std::string& profileName, const std::string& measurement) override;

 private:
  std::chrono::milliseconds partialInterval_;
};

}  // namespace corvant::server::montecarlo
