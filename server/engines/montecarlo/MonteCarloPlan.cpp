/*
 * Turns a profile's Monte Carlo settings into a MonteCarloPlan, checking each setting by its own
 * SettingRule. ReadMonteCarloPlan reads the run count first, then the seed and bin count, then the
 * starting run, and stops at the first refused setting with that setting's status and text. The
 * starting-run rule's bound depends on the run count, so it is read last. A bad starting run never
 * stops the plan: the problem text goes back in startingRunProblem.
 */
#include "server/engines/montecarlo/MonteCarloPlan.h"

#include "server/control/EngineLimits.h"
#include "server/engines/common/SettingRule.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::montecarlo {

namespace {

constexpr int kSettingsMissing = 10322;
constexpr int kBadRunCount = 10330;
// The largest run number the program counts runs in.
constexpr double kLastRunNumber = 2147483647.0;

// Each rule starts with only its range and a name that carries the setting's field, as in "Monte
// Carlo setting seed". Callers add a fallback or bad-value handling on top.
SettingRule WholeSetting(const char* field, double min, double max) {
  SettingRule rule;
  rule.name = std::string("Monte Carlo setting ") + field;
  rule.min = min;
  rule.max = max;
  return rule;
}

SettingRule RunsRule() { return WholeSetting("numOfRuns", 1, limits::kMonteCarloRunsMax); }

SettingRule SeedRule() {
  SettingRule rule = WholeSetting("seed", 0, limits::kMonteCarloSeedMax);
  rule.fallback = 1;
  return rule;
}

// The upper bound keeps the last run's number below kLastRunNumber. With 1000 runs the start can
// be at most 2147482647, so the last run is 2147483646.
SettingRule StartingRunRule(std::uint64_t runs) {
  SettingRule rule = WholeSetting("startingRunNum", 1, kLastRunNumber - static_cast<double>(runs));
  rule.fallback = 1;
  rule.whenBad = SettingRule::WhenBad::TakeDefault;
  return rule;
}

// The setting's text through its rule; a setting that is not there reads as empty.
SettingValue Read(const SettingRule& rule, int (CMonteSettings::*getter)(std::string&) const,
                  const CMonteSettings& settings) {
  std::string text;
  (settings.*getter)(text);
  return ReadSetting(rule, text);
}

}  // namespace

SettingRule BinsRule() {
  SettingRule rule = WholeSetting("numOfBins", 1, limits::kMonteCarloBinsMax);
  rule.fallback = 10;
  return rule;
}

PlanProblems ReadMonteCarloPlan(const CMonteSettings& settings, MonteCarloPlan& plan) {
  PlanProblems problems;
  std::string text;
  // Only a missing run count is tested here. The other settings may be absent and take their
  // rules' fallbacks; the run count has none.
  if (settings.numOfRuns(text) != 0) {
    problems.status = kSettingsMissing;
    problems.error = "Monte Carlo settings missing in profile: they give no number of runs.";
    return problems;
  }
  const SettingValue runs = Read(RunsRule(), &CMonteSettings::numOfRuns, settings);
  if (runs.Refused()) {
    problems.status = kBadRunCount;
    // The rule's text names the setting and what it holds: "100abc" is no
    // number at all, not one that is too small.
    problems.error = runs.problem;
    return problems;
  }
  // Refused was ruled out above, so the value is a whole number within the rule's range of 1 to
  // the run maximum.
  plan.runs = static_cast<std::uint64_t>(*runs.value);

  const SettingValue seed = Read(SeedRule(), &CMonteSettings::seed, settings);
  const SettingValue bins = Read(BinsRule(), &CMonteSettings::numOfBins, settings);
  // The seed is checked before the bin count, so when both are bad only the seed's text is
  // returned. The bin count is read only to refuse a bad one, since the plan has no bin field.
  for (const SettingValue* read : {&seed, &bins}) {
    if (!read->Refused()) continue;
    problems.status = status::kGeneralError;
    problems.error = read->problem;
    return problems;
  }
  plan.seed = static_cast<std::uint64_t>(*seed.value);

  // Its rule takes the default on a bad value instead of refusing, so no Refused check is made
  // here. The problem text is only passed back to the caller.
  const SettingValue first = Read(StartingRunRule(plan.runs), &CMonteSettings::startingRunNum, settings);
  plan.firstRun = static_cast<std::uint64_t>(*first.value);
  problems.startingRunProblem = first.problem;
  return problems;
}

}  // namespace corvant::server::montecarlo
