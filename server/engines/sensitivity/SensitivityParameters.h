#pragma once
// The parameters a sensitivity analysis moves: those the profile lists, or
// every value of the design when it lists none (a part's value, named by the
// part and its letter, "R1" "r"; a .param parameter, named by the part
// "PARAM" and its name), each with its nominal number and its two steps.

#include <string>
#include <vector>

#include "server/datamodel/SensitivityData.h"
#include "server/design/Design.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/sensitivity/SensitivityMath.h"
#include "server/profile/ObjectList.h"

namespace corvant::server {

// The part the program names the design's .param parameters by.
constexpr const char* kParameterPart = "PARAM";

struct VariedParameter {
  std::string refDes;     // as the program names it
  std::string paramName;
  std::string deckName;   // what a run overrides: the part's reference or the parameter's name
  double nominal = 0;
  ParameterStep step;

  // "R1.r", "PARAM.rload": the parameter in texts.
  std::string Label() const { return refDes + "." + paramName; }
  RunOverrides LowRun() const { return {{deckName, step.low}}; }
  RunOverrides HighRun() const { return {{deckName, step.high}}; }
};

struct ParameterChoice {
  std::vector<VariedParameter> parameters;
  // Why each parameter left out was left out, one text each.
  std::vector<std::string> ignored;
};

// The parameters to move by the variation (in per cent). A listed parameter
// the design lacks, or one whose value is no number (an expression, a
// parameter that is not defined) or is 0, is left out with the reason.
// Resistors, capacitors and inductors never take a value of 0 or below, so
// their step down is not allowed when the variation would take them there.
ParameterChoice ChooseParameters(const Design& design, const ObjectList<CSensParameter>& listed,
                                 double variationPercent);

}  // namespace corvant::server
