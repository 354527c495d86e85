#pragma once
// The simulations behind the specifications: one plan per simulation
// profile the enabled specifications name, each specification's expression
// parsed in its profile's plan, and the points of a search simulated with
// every plan as one batch.

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "server/control/DesignCache.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/SimulationPlan.h"
#include "server/engines/optimizer/error/SpecificationScore.h"
#include "server/sim/Simulator.h"

namespace corvant::server::opt {

// Where a specification's value comes from.
struct SpecificationSource {
  std::string profile;     // as the specification names it
  std::string expression;  // measurement or trace
  bool trace = false;      // a curve fit's trace
};

// Why the set cannot be made or run: a status code with its text's details.
struct SetFailure {
  int code = 0;
  std::vector<std::string> arguments;
  std::string text;
};

class SimulationSet {
 public:
  // Loads the plan of every profile and parses every expression. False with
  // the failure of the first profile or expression that cannot be had;
  // `failedSource` then names the specification at fault.
  bool Load(DesignCache& designs, const std::string& netlistPath, const std::vector<SpecificationSource>& sources,
            SetFailure& failure, std::size_t& failedSource);

  // The design of the first plan, for the parameters' values and ranges.
  const Design& GetDesign() const { return plans_.front()->GetDesign(); }

  // Simulates every run with every plan, as one batch, and measures each
  // specification: results[run][source]. False when the stop flag ended the
  // batch (failure.code 0) or the decks could not be made (failure set).
  bool Run(ISimulator& simulator, std::span<const RunOverrides> runs, const std::atomic<bool>* stop,
           std::vector<std::vector<Measured>>& results, SetFailure& failure) const;

 private:
  struct Use {
    std::size_t plan = 0;
    std::size_t index = 0;  // among the plan's measurements or traces
    bool trace = false;
  };
  std::vector<std::unique_ptr<SimulationPlan>> plans_;
  std::vector<std::string> planProfiles_;
  std::vector<Use> uses_;
};

}  // namespace corvant::server::opt
