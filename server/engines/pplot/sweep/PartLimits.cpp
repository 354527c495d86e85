/*
 * Checks a built sweep plan against the design: a swept part whose kind takes only positive values
 * gets one problem, at its parameter's list index, naming every swept value at 0 or below.
 */
#include "server/engines/pplot/sweep/PartLimits.h"

#include <string>

#include "pplot/sweep/PartValues.h"
#include "server/design/SpiceText.h"
#include "server/engines/common/ValueText.h"

namespace corvant::server::pplot {

std::vector<ParameterProblem> RefusedPartValues(const SweepPlan& plan, const std::vector<DesignValue>& design) {
  std::vector<ParameterProblem> problems;
  for (const SweptParameter& swept : plan.Parameters()) {
    if (EqualsNoCase(swept.reference, kParameterPart)) continue;
    const DesignValue* part = FindDesignValue(design, swept.reference);
    // Passed over: .param parameters (above), parts the design does not list, design values that
    // are themselves parameters, and kinds that take any value.
    if (part == nullptr || part->isParameter || !TakesOnlyPositiveValues(part->kind)) continue;
    const std::vector<double> refused = corvant::pplot::ValuesNotAboveZero(swept.values);
    if (refused.empty()) continue;
    std::vector<std::string> texts;
    for (double value : refused) texts.push_back(WriteValueText(value));
    problems.push_back(
        {swept.index, swept.fullName + ": " + corvant::pplot::OnlyAboveZeroText(PartKindName(part->kind), texts)});
  }
  return problems;
}

}  // namespace corvant::server::pplot
