#pragma once
// The optimizer's run history in the profile: every run appended before the
// next run's entry (which stays last), with its specifications and
// parameters as they were, and the error curves, one per specification, one
// point per entry of the history: the error in per cent, or the placeholder
// DBL_MAX for a run without one and for the next run.

#include <string>
#include <vector>

#include "server/profile/ProfileStore.h"

namespace corvant::server::opt {

// The placeholder of a point without an error; the error graph hides it.
extern const double kNoError;

struct ErrorPoint {
  std::string profile;
  std::string name;
  bool curveFit = false;
  double value = 0;
};

struct RunRecord {
  ObjectList<COptSpecification> specifications;
  ObjectList<COptParameter> parameters;
  std::vector<ErrorPoint> errors;
};

class RunHistory {
 public:
  RunHistory(ProfileStore& store, int engine) : store_(store), engine_(engine) {}

  // Appends the runs in order and gives the number of the first; -1 when the
  // profile has been closed.
  int Append(const std::vector<RunRecord>& runs);
  // The next run's entry becomes the run's specifications and parameters.
  void MakeNextRun(const RunRecord& run);

 private:
  ProfileStore& store_;
  int engine_;
};

}  // namespace corvant::server::opt
