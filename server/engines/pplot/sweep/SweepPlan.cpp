/*
 * Builds the runs of a parametric sweep from the plotter's parameter list. Build checks the names,
 * sweep type, level and points of each parameter that is on, and gathers a problem for each one
 * that fails or shares its level with another. Any problem leaves the plan empty. Otherwise the
 * parameters are put outer first and given strides from the innermost out, so ValueAt reads a run
 * number as mixed-radix digits, one digit per parameter.
 */
#include "server/engines/pplot/sweep/SweepPlan.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

#include "platform/win32/ElidedText.h"
#include "server/design/SpiceText.h"
#include "server/engines/common/SettingRule.h"
#include "server/engines/pplot/sweep/SweepPoints.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::pplot {

namespace {

std::string Field(int (CPplotParameter::*getter)(std::string&) const, const CPplotParameter& parameter) {
  std::string text;
  (parameter.*getter)(text);
  return text;
}

std::string LevelName(int level) { return level == 0 ? "outer" : "inner" + std::to_string(level); }

// Build reads each parameter's sweep-type number through these four named choices and reports the
// setting's problem when it is refused.
SettingRule SweepTypeRule() {
  SettingRule rule;
  rule.name = "parametric plot setting sweepType";
  rule.kind = SettingRule::Kind::Choice;
  rule.choices = {{static_cast<int>(SweepKind::Discrete), "Discrete"},
                  {static_cast<int>(SweepKind::Linear), "Linear"},
                  {static_cast<int>(SweepKind::PerDecade), "LogarithmicDec"},
                  {static_cast<int>(SweepKind::PerOctave), "LogarithmicOct"}};
  return rule;
}

}  // namespace

int SweepLevel(const std::string& text) {
  std::string level = ToLower(Trim(text));
  if (level == "outer") return 0;
  constexpr std::string_view kInner = "inner";
  if (level.size() <= kInner.size() || level.compare(0, kInner.size(), kInner) != 0) return -1;
  int number = 0;
  const char* first = level.data() + kInner.size();
  const char* last = level.data() + level.size();
  auto [end, error] = std::from_chars(first, last, number);
  // Text without the "inner" prefix, "inner" alone, trailing text ("inner2x"), an inner space, a
  // sign and "inner0" all give -1: the digits must parse up to the end and make a number of at
  // least 1.
  if (error != std::errc() || end != last || number < 1) return -1;
  return number;
}

std::size_t SweepPlan::CountAllRuns() const {
  std::size_t runs = 1;
  for (const SweptParameter& parameter : parameters_) {
    const std::size_t count = parameter.values.size();
    // Saturates at the largest size instead of overflowing, since the product is checked by
    // division before each multiply; a parameter with no values makes the product 0.
    if (count != 0 && runs > std::numeric_limits<std::size_t>::max() / count) return std::numeric_limits<std::size_t>::max();
    runs *= count;
  }
  return runs;
}

int SweepPlan::Build(const ObjectList<CPplotParameter>& parameters, int maxSweeps,
                     std::vector<ParameterProblem>& problems) {
  // The plan is reset first, so a refused build leaves no parameters and no runs.
  parameters_.clear();
  strides_.clear();
  runs_ = 0;
  requested_ = 0;
  problems.clear();
  // A maxSweeps of 0 or below is taken as a limit of 1.
  const std::size_t limit = static_cast<std::size_t>(std::max(maxSweeps, 1));
  std::map<int, std::vector<std::size_t>> byLevel;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const CPplotParameter& parameter = parameters[i];
    int state = 0;
    parameter.state(state);
    if (state == 0) continue;
    SweptParameter swept;
    swept.index = i;
    swept.reference = Field(&CPplotParameter::refDes, parameter);
    swept.name = Field(&CPplotParameter::paramName, parameter);
    swept.fullName = swept.reference + "::" + swept.name;
    std::string levelText = Field(&CPplotParameter::sweepVariable, parameter);
    swept.level = SweepLevel(levelText);
    int kind = 0;
    parameter.sweepType(kind);
    const SettingValue type = ReadSetting(SweepTypeRule(), kind);
    std::vector<double> points;
    std::string error;
    bool overLimit = false;
    if (swept.reference.empty() || swept.name.empty()) {
      problems.push_back({i, "the parameter names no part and value"});
    } else if (type.Refused()) {
      problems.push_back({i, platform::ElideMiddle(swept.fullName) + ": " + type.problem});
    } else if (swept.level < 0) {
      problems.push_back({i, platform::ElideMiddle(swept.fullName) + ": the sweep level '" + platform::ElideMiddle(levelText) +
                                "' is neither outer nor inner1, inner2, ..."});
    } else if (!ParsePointList(Field(&CPplotParameter::points, parameter), points, error) ||
               !SweepValues(kind, points, limit, swept.values, error, &overLimit)) {
      // overLimit is true only when SweepValues refused the sweep for its size alone.
      problems.push_back({i, platform::ElideMiddle(swept.fullName) + ": " + error, overLimit});
    } else {
      byLevel[swept.level].push_back(parameters_.size());
      parameters_.push_back(std::move(swept));
    }
  }
  // Each parameter on a shared level gets its own problem, so outer, inner1, inner1 reports both
  // inner1 parameters.
  for (const auto& [level, sharing] : byLevel) {
    if (sharing.size() < 2) continue;
    for (std::size_t p : sharing) {
      problems.push_back(
          {parameters_[p].index, "The sweep variable " + LevelName(level) + " has been applied more than once."});
    }
  }
  if (!problems.empty()) {
    // The level problems were added after all the others; sorting by list index puts every problem
    // in list order.
    std::sort(problems.begin(), problems.end(),
              [](const ParameterProblem& a, const ParameterProblem& b) { return a.index < b.index; });
    parameters_.clear();
    // Parameters that are only too long make a sweep with too many runs.
    const bool onlyOverLimit = std::all_of(problems.begin(), problems.end(),
                                           [](const ParameterProblem& problem) { return problem.overLimit; });
    // A single problem of any other kind turns the status into invalid parameters instead of too
    // many sweeps.
    return onlyOverLimit ? kTooManySweeps : status::kInvalidParameters;
  }
  if (parameters_.empty()) return status::kNoParameters;
  // By this point the levels are distinct, so this only puts outer (0) first and the inner levels
  // after it in rising order.
  std::stable_sort(parameters_.begin(), parameters_.end(),
                   [](const SweptParameter& a, const SweptParameter& b) { return a.level < b.level; });
  // Strides from the innermost out; the product is checked against the
  // limit at each step, so it never grows past what a size holds.
  strides_.assign(parameters_.size(), 1);
  std::size_t runs = 1;
  // For R1 outer over 1k, 2k and C1 inner1 over 1u, 2u, 3u: C1's stride is 1, R1's is 3, and runs
  // ends at 6.
  for (std::size_t p = parameters_.size(); p-- > 0;) {
    strides_[p] = runs;
    runs *= parameters_[p].values.size();
    if (runs > limit) {
      // CountAllRuns reads parameters_, so it must run before the plan is cleared; it gives the
      // full count, saturated, for the refusal's message.
      requested_ = CountAllRuns();
      parameters_.clear();
      strides_.clear();
      return kTooManySweeps;
    }
  }
  runs_ = requested_ = runs;
  return 0;
}

double SweepPlan::ValueAt(std::size_t p, std::size_t run) const {
  const std::vector<double>& values = parameters_[p].values;
  // In the example above, run 4 gives R1 (4 / 3) % 2 = 1, so 2k, and C1 (4 / 1) % 3 = 1, so 2u. p
  // must index a built plan's parameters.
  return values[(run / strides_[p]) % values.size()];
}

std::vector<double> SweepPlan::RunValuesOf(std::size_t p) const {
  std::vector<double> values(runs_);
  for (std::size_t run = 0; run < runs_; ++run) values[run] = ValueAt(p, run);
  return values;
}

}  // namespace corvant::server::pplot
