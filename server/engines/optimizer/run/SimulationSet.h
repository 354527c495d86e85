#pragma once
// The simulations behind the specifications: one plan per simulation
// profile the enabled specifications name, each specification's expression
// parsed in its profile's plan, and the points of a search simulated with
// every plan as one batch.

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server/control/DesignCache.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/SimulationPlan.h"
#include "server/engines/optimizer/error/SpecificationScore.h"
#include "server/sim/Simulator.h"

namespace corvant::server::opt {

// Where a goal's value comes from.
struct SpecificationSource {
  std::string profile;     // as the goal names it
  std::string expression;  // measurement or trace
  bool trace = false;      // a curve fit's trace
};

// Why the set cannot be made or run: a status code with its text's details.
struct SetFailure {
  int code = 0;
  std::vector<std::string> arguments;
  std::string text;
  // What the failure is about: the whole start, or one specification or
  // parameter, by its position in the next run's list.
  enum class Subject { Start, Specification, Parameter };
  Subject subject = Subject::Start;
  std::size_t record = 0;
};

class SimulationSet {
 public:
  // Loads the plan of every profile and parses every expression. False with
  // the failure of the first profile or expression that cannot be had;
  // `failedSource` then names the goal at fault.
  bool Load(DesignCache& designs, const std::string& netlistPath, const std::vector<SpecificationSource>& sources,
            SetFailure& failure, std::size_t& failedSource);

  // The design of the first plan, for the parameters' values and ranges.
  const Design& GetDesign() const { return plans_.front()->GetDesign(); }
  // The simulation profile of each plan, as its file names it.
  std::vector<std::string> ProfileNames() const;

  // Which vectors the runs save (every one, for runs kept to be read again).
  void SetBatchOptions(const BatchOptions& options) { options_ = options; }

  // Simulates every run with every plan, as one batch, and measures each
  // specification: results[run][source]. With `waveforms`, each run's
  // vectors by plan too: (*waveforms)[run][plan], empty for a failed
  // simulation. False when the stop flag ended the batch (failure.code 0)
  // or the decks could not be made (failure set).
  bool Run(ISimulator& simulator, std::span<const RunOverrides> runs, const std::atomic<bool>* stop,
           std::vector<std::vector<Measured>>& results, SetFailure& failure,
           std::vector<std::vector<std::optional<WaveformSet>>>* waveforms = nullptr) const;

 private:
  struct Use {
    std::size_t plan = 0;
    std::size_t index = 0;  // among the plan's measurements or traces
    bool trace = false;
  };
  std::vector<std::unique_ptr<SimulationPlan>> plans_;
  std::vector<std::string> planProfiles_;
  std::vector<Use> uses_;
  BatchOptions options_;
};

}  // namespace corvant::server::opt
