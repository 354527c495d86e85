#pragma once
// The runs of a parametric sweep: every combination of the values of the
// swept parameters that are on, nested by their sweep levels. The "outer"
// parameter changes slowest; "inner1" inside it, "inner2" inside that, and so
// on, the innermost changing from one run to the next. Levels are compared
// without regard to case; only their order counts, so outer, inner2 runs as
// outer, inner1 would. The number of runs is the product of the sweeps'
// value counts and may not exceed the maximum number of sweeps.

#include <cstddef>
#include <string>
#include <vector>

#include "server/datamodel/PPlotData.h"
#include "server/profile/ObjectList.h"

namespace corvant::server::pplot {

// The part a .param parameter is swept under: its name is the parameter's.
constexpr const char* kParameterPart = "PARAM";

struct SweptParameter {
  std::size_t index = 0;   // in the parameter list
  std::string reference;   // the part ("r1"), or "PARAM" for a .param parameter
  std::string name;        // the part's value ("r") or the parameter's name
  std::string fullName;    // "r1::r"
  int level = 0;           // 0 outer, k innerk
  std::vector<double> values;
};

// The status of a sweep whose runs would pass the maximum number of sweeps:
// "Number of sweeps specified has crossed the upper limit".
constexpr int kTooManySweeps = 10354;

// A parameter that cannot be swept, and why.
struct ParameterProblem {
  std::size_t index = 0;
  std::string reason;
  // The parameter alone takes more values than a sweep may run.
  bool overLimit = false;
};

class SweepPlan {
 public:
  // The swept parameters, outer first.
  const std::vector<SweptParameter>& Parameters() const { return parameters_; }
  std::size_t RunCount() const { return runs_; }
  // The runs the parameters that are on ask for, also when Build refused
  // them for the limit (the largest size when the count passes it).
  std::size_t RequestedRuns() const { return requested_; }
  // The value of parameter p (in Parameters() order) in run r.
  double ValueAt(std::size_t p, std::size_t run) const;
  // Every run's value of parameter p, in run order.
  std::vector<double> RunValuesOf(std::size_t p) const;

  // Builds the plan from the parameter list. Returns 0, or the status of the
  // failure: 10323 no parameter is on, 10328 some are invalid (each in
  // `problems`), 10354 the runs would exceed `maxSweeps`.
  int Build(const ObjectList<CPplotParameter>& parameters, int maxSweeps, std::vector<ParameterProblem>& problems);

 private:
  std::vector<SweptParameter> parameters_;
  std::vector<std::size_t> strides_;
  std::size_t CountAllRuns() const;

  std::size_t runs_ = 0;
  std::size_t requested_ = 0;
};

// The level of a sweep-level text: 0 for "outer", k for "innerk" (k >= 1);
// -1 for any other text.
int SweepLevel(const std::string& text);

}  // namespace corvant::server::pplot
