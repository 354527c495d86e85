#pragma once
// The inputs of an optimizer run, read from the next run's entry of the
// history and checked: the specifications the run uses with their goals,
// and the parameters it sets, with the range and table of those it varies.

#include <optional>
#include <string>
#include <vector>

#include "server/engines/optimizer/error/SpecificationScore.h"
#include "server/engines/optimizer/run/EngineSettings.h"
#include "server/engines/optimizer/run/SimulationSet.h"
#include "server/engines/optimizer/space/ParameterSpace.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server::opt {

struct UsedSpecification {
  std::size_t record = 0;  // position in the run's specification list
  SpecificationGoal goal;
};

struct UsedParameter {
  std::size_t record = 0;    // position in the run's parameter list
  std::string overrideName;  // the part's reference or the .param parameter's name
  bool varies = false;       // on and not locked
  double value = 0;          // the start, or the fixed value of a locked parameter
  ParameterRange range;      // of a parameter that varies
  std::string tableProblem;  // why it has no table although it names one
};

struct OptimizerInputs {
  // The next run's entry as it was at the start.
  ObjectList<COptSpecification> specifications;
  ObjectList<COptParameter> parameters;
  // Of these, what the run uses, in list order.
  std::vector<UsedSpecification> used;
  std::vector<UsedParameter> set;
  SimulationSet simulations;
  // A curve-fit specification the run uses is to be shown live in the
  // waveform viewer.
  bool liveDisplay = false;

  ParameterSpace Space() const;
  Point Start() const;
};

struct InputContext {
  DesignCache& designs;
  std::string netlistPath;
  std::string profilePath;  // the analysis profile's file; reference files may be relative to its folder
  const EngineSettings& settings;
};

// Reads and checks the inputs. Returns 0, or the status code of the first
// input the run cannot go with, with its text, its details and the record at
// fault in `failure`. `warnings` gets texts to pass on with their codes
// (option, table and weight warnings), each as (code, text).
int ReadOptimizerInputs(const InputContext& context, const OptimizerRun& next, OptimizerInputs& inputs,
                        SetFailure& failure, std::vector<std::pair<int, std::string>>& warnings);

}  // namespace corvant::server::opt
