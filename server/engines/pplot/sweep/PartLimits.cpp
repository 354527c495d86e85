#include "server/engines/pplot/sweep/PartLimits.h"

#include <algorithm>
#include <string>

#include "server/design/SpiceText.h"
#include "server/engines/common/ValueText.h"

namespace corvant::server::pplot {

namespace {

// "-1k", "-1k and 0", "-2k, -1k and 0".
std::string Listed(const std::vector<double>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += i + 1 == values.size() ? " and " : ", ";
    text += WriteValueText(values[i]);
  }
  return text;
}

}  // namespace

std::vector<ParameterProblem> RefusedPartValues(const SweepPlan& plan, const std::vector<DesignValue>& design) {
  std::vector<ParameterProblem> problems;
  for (const SweptParameter& swept : plan.Parameters()) {
    if (EqualsNoCase(swept.reference, kParameterPart)) continue;
    const DesignValue* part = FindDesignValue(design, swept.reference);
    if (part == nullptr || part->isParameter || !TakesOnlyPositiveValues(part->kind)) continue;
    std::vector<double> refused;
    for (double value : swept.values) {
      if (value <= 0 && std::find(refused.begin(), refused.end(), value) == refused.end()) refused.push_back(value);
    }
    if (refused.empty()) continue;
    problems.push_back({swept.index, swept.fullName + ": a " + PartKindName(part->kind) +
                                         " takes only values above 0, and the sweep gives it " + Listed(refused)});
  }
  return problems;
}

}  // namespace corvant::server::pplot
