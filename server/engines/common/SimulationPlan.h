#pragma once
// What one simulation profile of a design needs to be run and measured: the
// design, the profile, its measurement macros, and the measurement and
// trace expressions of the engine, each parsed once. A batch (BatchRunner.h)
// runs the plan with value overrides and evaluates every expression per run.
//
//   SimulationPlan plan;
//   std::string error;
//   if (plan.Load(context.Designs(), netlistPath, "response.sim", error) != PlanFailure::None) ...;
//   std::size_t corner = plan.AddMeasurement("HighCutoff(V(out),3)");
//   if (!plan.Measurements()[corner].Ok()) ... plan.Measurements()[corner].error ...;

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/control/DesignCache.h"
#include "server/design/Design.h"
#include "server/design/SimulationProfile.h"
#include "server/engines/common/MeasurementMacros.h"
#include "server/eval/MeasurementExpression.h"

namespace corvant::server {

// Why a plan could not be loaded; the engine reports it with its own code.
enum class PlanFailure {
  None,
  DesignMissing,          // no netlist, or the profile names none
  DesignUnreadable,       // the netlist does not read
  ProfileUnknown,         // the design folder has no simulation profile of that name
  ProfileUnreadable,      // the profile file does not read
  DefinitionsUnreadable,  // the profile's .vtl exists but cannot be read
};

// One expression of the plan: parsed, or the reason it is not.
struct PlannedExpression {
  std::string text;  // as the engine gave it
  MeasurementExpression expression;
  std::string error;  // empty when parsed

  bool Ok() const { return error.empty(); }
};

class SimulationPlan {
 public:
  // Reads the design of the netlist (the design cache reports a missing or
  // unreadable netlist as the server does elsewhere), finds the simulation
  // profile by either of its names ("tran" or "tran.sim", any case) among the
  // design folder's profiles, reads it and the macros of its "<name>.vtl".
  // On a failure the text says which file and why, and the plan is empty.
  PlanFailure Load(DesignCache& designs, const std::string& netlistPath, std::string_view profileName,
                   std::string& error);

  // Parses an expression with the profile's macros and keeps it, whether it
  // parses or not; returns its index among the measurements (or traces).
  // Measurements evaluate to a number per run, traces to a waveform over the
  // run's scale (time, frequency or the swept source).
  std::size_t AddMeasurement(std::string_view text);
  std::size_t AddTrace(std::string_view text);
  const std::vector<PlannedExpression>& Measurements() const { return measurements_; }
  const std::vector<PlannedExpression>& Traces() const { return traces_; }
  // Parses with the profile's macros without keeping the expression.
  PlannedExpression Parse(std::string_view text) const;

  // The vectors every parsed expression reads, lower-case, each once, in the
  // order the expressions name them: what a run must save.
  std::vector<std::string> NeededVectors() const;

  const Design& GetDesign() const { return *design_; }
  const std::shared_ptr<const Design>& SharedDesign() const { return design_; }
  const SimulationProfile& Profile() const { return profile_; }
  const MeasurementMacros& Macros() const { return *macros_; }
  // Texts of macro definitions the library could not read: warnings worth
  // passing on, since a measurement calling such a macro fails to parse.
  const std::vector<std::string>& DefinitionErrors() const { return macros_->DefinitionErrors(); }

 private:
  std::shared_ptr<const Design> design_ = std::make_shared<const Design>();
  SimulationProfile profile_;
  // Held by pointer: the expander a parse is given refers to it.
  std::unique_ptr<MeasurementMacros> macros_ = std::make_unique<MeasurementMacros>();
  std::vector<PlannedExpression> measurements_;
  std::vector<PlannedExpression> traces_;
};

}  // namespace corvant::server
