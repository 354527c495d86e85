#include "server/engines/montecarlo/MonteCarloPlan.h"

#include <cmath>
#include <optional>

#include "server/control/EngineLimits.h"
#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::montecarlo {

namespace {

constexpr int kSettingsMissing = 10322;
constexpr int kBadRunCount = 10330;

// The whole number a text stands for ("1000", "1k"), within [min, max].
std::optional<std::uint64_t> WholeNumber(const std::string& text, double min, double max) {
  std::optional<double> value = ParseSpiceNumber(text);
  if (!value || *value != std::floor(*value) || *value < min || *value > max) return std::nullopt;
  return static_cast<std::uint64_t>(*value);
}

}  // namespace

PlanProblems ReadMonteCarloPlan(const CMonteSettings& settings, MonteCarloPlan& plan) {
  PlanProblems problems;
  std::string text;
  if (settings.numOfRuns(text) != 0) {
    problems.status = kSettingsMissing;
    problems.error = "Monte Carlo settings missing in profile: they give no number of runs.";
    return problems;
  }
  std::optional<std::uint64_t> runs = WholeNumber(text, 1, limits::kMonteCarloRunsMax);
  if (!runs) {
    problems.status = kBadRunCount;
    problems.error = "Invalid number of total runs. Number of runs must be greater than zero. The settings give '" +
                     text + "'; a whole number from 1 to " + std::to_string(limits::kMonteCarloRunsMax) + " is needed.";
    return problems;
  }
  plan.runs = *runs;

  plan.seed = 1;
  if (settings.seed(text) == 0) {
    std::optional<std::uint64_t> seed = WholeNumber(text, 0, limits::kMonteCarloSeedMax);
    if (!seed) {
      problems.status = status::kGeneralError;
      problems.error = "The random seed '" + text + "' is not a whole number from 0 to " +
                       std::to_string(limits::kMonteCarloSeedMax) + ".";
      return problems;
    }
    plan.seed = *seed;
  }

  plan.firstRun = 1;
  // A blank starting run is one not given: the program sends the settings
  // page's empty field as it is.
  if (settings.startingRunNum(text) == 0 && !Trim(text).empty()) {
    // Run numbers stay within what the program counts runs in.
    std::optional<std::uint64_t> first = WholeNumber(text, 1, 2147483647.0 - static_cast<double>(plan.runs));
    if (first) {
      plan.firstRun = *first;
    } else {
      problems.startingRunIgnored = true;
    }
  }
  return problems;
}

}  // namespace corvant::server::montecarlo
