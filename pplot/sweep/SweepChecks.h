#pragma once
// The rules a sweep must meet while the user edits it and when the user
// accepts it, and the live step count the editor shows. Each check names
// what is wrong (a catalog message of the program's own catalog, with the
// sweep limit as its parameter where it says so, or one of two fixed step
// texts) and the field to put right; the sweep-values dialog shows them.
//
// While editing, a check looks at the field being edited and never needs a
// box: its finding waits as the editor's pending error. Ranges that can
// never be swept are refused at once: a logarithmic range with a bound of
// 0 or with bounds on both sides of 0, and a linear step that leads away
// from the end.
//
// An accepted linear sweep has at least one step towards its end and no
// more than `limit` steps; an accepted logarithmic sweep has
// 0 < start < end and 1 <= points <= limit.

#include <cstddef>
#include <cstdint>
#include <span>

namespace corvant::pplot {

// The sweep fields, by the sweep-values dialog's control ids.
enum SweepField : int {
  kNoField = 0,
  kStartField = 1013,
  kEndField = 1015,
  kStepField = 1017,
  kLogStartField = 1019,
  kLogEndField = 1021,
  kPointsField = 1023,
};

// The catalog messages of the checks.
enum SweepMessage : int {
  kEmptyListMessage = 2046,
  kListTooLongMessage = 2047,
  kZeroStepMessage = 2048,
  kTooManyStepsMessage = 2049,
  kZeroPointsMessage = 2051,
  kZeroStartMessage = 2052,
  kZeroEndMessage = 2053,
  kNegativeStartMessage = 2054,
  kEndNotAboveStartMessage = 2055,
  kTooManyPointsMessage = 2056,
  kStepAwayFromEndMessage = 2057,
  kLogFieldsMissingMessage = 2058,
  kPointsOutOfRangeMessage = 2059,
  kListOverLimitMessage = 2060,
  kNegativeEndMessage = 2084,
  kLinearFieldsMissingMessage = 2163,
};

// The two step texts that are no catalog message.
enum StepSizeText : int { kNoStepSizeText = 0, kStepAboveRiseText = 1, kStepBelowFallText = 2 };
const char* GetStepSizeText(StepSizeText text);

struct SweepIssue {
  int message = 0;  // 0: none (or the step-size text)
  bool withLimit = false;
  StepSizeText stepSize = kNoStepSizeText;
  int field = kNoField;

  bool IsEmpty() const { return message == 0 && stepSize == kNoStepSizeText; }
};

// A field as the user left it: whether it holds a text, and its number (0
// for a text that is no number).
struct SweepEntry {
  bool given = false;
  double value = 0;
};

struct LinearEntries {
  SweepEntry start;
  SweepEntry end;
  SweepEntry step;
};

struct LogarithmicEntries {
  SweepEntry start;
  SweepEntry end;
  std::uint32_t points = 0;
};

// A check while `field` is edited: whether the sweep is valid as it stands,
// and what to tell (which may be nothing even when it is not valid: a field
// not yet reached).
struct EditingCheck {
  bool valid = true;
  SweepIssue issue;
};

EditingCheck CheckLinearWhileEditing(const LinearEntries& entries, int field, int limit);
EditingCheck CheckLogarithmicWhileEditing(const LogarithmicEntries& entries, int field, int limit);

// The checks when the sweep is accepted; an empty issue accepts it.
SweepIssue CheckDiscreteSweep(std::size_t count, int limit);
SweepIssue CheckLinearSweep(double start, double end, double step, int limit);
SweepIssue CheckLogarithmicSweep(double start, double end, std::uint32_t points, int limit);

// The live step count of a sweep being edited (`listCount` entries for a
// discrete one): the count and whether it stands. A linear step away from
// the end counts 0, and a linear range beyond the limit counts limit + 1;
// neither stands.
struct StepCount {
  std::size_t count = 0;
  bool stands = true;
};
StepCount CountStepsWhileEditing(int kind, std::span<const double> points, std::size_t listCount, int limit);
// The step-count box shows a count from 1 up to, not including, the limit.
bool ShowsStepCount(std::size_t count, int limit);

}  // namespace corvant::pplot
