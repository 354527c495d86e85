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

// The severities of the specifications and parameters, in the server's terms.
inline constexpr int kSeverityOk = 1;
inline constexpr int kSeverityWarning = 2;
inline constexpr int kSeverityError = 3;

// What one specification or parameter of the next run's entry says: its
// severity (1 met or okay, 2 warning, 3 error) and notes, by its position in
// the entry's list.
struct RecordNote {
  std::size_t record = 0;
  int severity = 1;
  std::string notes;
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
  // The next run's entry says these of its specifications and parameters; a
  // specification so noted keeps no value of an earlier run unless
  // `keepValues` (a start its inputs refused, which made no run).
  void NoteInNextRun(const std::vector<RecordNote>& specifications, const std::vector<RecordNote>& parameters,
                     bool keepValues = false);
  // The next run's enabled specifications say that the runs' data, asked to
  // be kept, were not (NotesWithLostData); their values and severities stay.
  void NoteLostDataInNextRun(const std::string& why);

 private:
  ProfileStore& store_;
  int engine_;
};

}  // namespace corvant::server::opt
