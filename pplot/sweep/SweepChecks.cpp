/*
 * Holds the sweep rules in two groups. The editing checks fill an EditingCheck, whose validity and
 * message can differ. The accept checks return the first SweepIssue found, in a fixed order. While
 * editing, a message is only given for the field being edited, except for unsweepable logarithmic
 * ranges. Tell keeps an issue that is already set, while plain assignments overwrite it.
 * CountStepsWhileEditing works out the live count and uses CountSweepPoints except where a linear
 * range leads away from its end or past the limit.
 */
#include "pplot/sweep/SweepChecks.h"

#include <algorithm>
#include <cmath>

#include "pplot/sweep/SweepCount.h"

namespace corvant::pplot {

namespace {

bool IsLinearField(int field) { return field == kStartField || field == kEndField || field == kStepField; }

SweepIssue Issue(int message, int field = kNoField, bool withLimit = false) {
  SweepIssue issue;
  issue.message = message;
  issue.field = field;
  issue.withLimit = withLimit;
  return issue;
}

// Sets the issue unless one is set already.
void Tell(EditingCheck& check, const SweepIssue& issue) {
  if (check.issue.IsEmpty()) check.issue = issue;
}

// A logarithmic range that no count could end: a bound of 0, or bounds on
// both sides of 0. Empty for any other range, and while the bounds it
// needs are not given.
SweepIssue UnsweepableRange(const LogarithmicEntries& entries) {
  if (entries.start.given && entries.start.value == 0) return Issue(kZeroStartMessage, kLogStartField);
  if (entries.end.given && entries.end.value == 0) return Issue(kZeroEndMessage, kLogEndField);
  // Bounds of the same sign pass here. Example: -1 to 10 refuses the start, and 1 to -10 refuses
  // the end.
  if (!entries.start.given || !entries.end.given || (entries.start.value < 0) == (entries.end.value < 0)) return {};
  return entries.start.value < 0 ? Issue(kNegativeStartMessage, kLogStartField)
                                 : Issue(kNegativeEndMessage, kLogEndField);
}

// A negative limit caps at 0, so every count exceeds it instead of the limit wrapping to a huge
// size_t.
std::size_t Cap(int limit) { return static_cast<std::size_t>(std::max(limit, 0)); }

}  // namespace

const char* GetStepSizeText(StepSizeText text) {
  switch (text) {
    case kStepAboveRiseText:
      return "Step size should be less than or equal to difference between End Value and Start Value";
    case kStepBelowFallText:
      return "Step size should be greater than or equal to difference between End Value and Start Value";
    default:
      return "";
  }
}

EditingCheck CheckLinearWhileEditing(const LinearEntries& entries, int field, int limit) {
  EditingCheck check;
  const double start = entries.start.value;
  const double end = entries.end.value;
  const double step = entries.step.value;
  const bool complete = entries.start.given && entries.end.given && entries.step.given;
  if (!complete) {
    check.valid = false;
    check.issue = Issue(kLinearFieldsMissingMessage);
  }
  // A step of 0 is invalid even while other fields are empty; only while the step is edited does
  // its message replace the missing-fields one.
  if (step == 0 && entries.step.given) {
    check.valid = false;
    if (field == kStepField) check.issue = Issue(kZeroStepMessage, kStepField);
  }
  if (!complete) return check;
  const double rise = end - start;
  // Example: 0 to 1 by 2 overshoots because rise 1 < 2, and 1 to 0 by -2 alike. A step of the
  // wrong sign, such as 0 to 1 by -1, passes here and is caught below.
  const bool stepAboveRise = start < end && rise < step;
  const bool stepBelowFall = start > end && rise > step;
  if (stepAboveRise || stepBelowFall) {
    check.valid = false;
    if (IsLinearField(field)) {
      SweepIssue text;
      text.stepSize = stepAboveRise ? kStepAboveRiseText : kStepBelowFallText;
      text.field = field;
      Tell(check, text);
    }
  }
  // An issue already told, such as the step-size text, is kept; an edited field outside the linear
  // three leaves the count unchecked.
  if (step == 0 || !IsLinearField(field) || !check.issue.IsEmpty()) return check;
  const double steps = rise / step;
  // Example: at limit 999, 0 to 1000 by 1 gives 1000 steps, too many. 0 to 0 gives 0 steps and 0
  // to 1 by -1 gives -1; both lead away from the end, and so does a NaN quotient.
  if (steps > limit) {
    check.valid = false;
    check.issue = Issue(kTooManyPointsMessage, field, true);
  } else if (!(steps > 0)) {
    check.valid = false;
    check.issue = Issue(kStepAwayFromEndMessage, field);
  }
  return check;
}

EditingCheck CheckLogarithmicWhileEditing(const LogarithmicEntries& entries, int field, int limit) {
  EditingCheck check;
  const bool bounds = entries.start.given && entries.end.given;
  // With points 0, the missing-fields message is set first, and it is replaced only while the
  // points field is edited.
  if (!bounds || entries.points == 0) {
    check.valid = false;
    check.issue = Issue(kLogFieldsMissingMessage);
  }
  if (entries.points == 0 || entries.points > Cap(limit)) {
    check.valid = false;
    if (field == kPointsField) check.issue = Issue(kPointsOutOfRangeMessage, kPointsField, true);
  }
  // Such a range is refused as soon as it is typed, whichever field is edited.
  if (const SweepIssue unsweepable = UnsweepableRange(entries); !unsweepable.IsEmpty()) {
    check.valid = false;
    Tell(check, unsweepable);
  }
  // Example: 10 to 1 is invalid, but its message shows only while a bound is edited and nothing
  // else was told.
  if (bounds && entries.end.value <= entries.start.value) {
    check.valid = false;
    if (field == kLogStartField || field == kLogEndField) Tell(check, Issue(kEndNotAboveStartMessage, field));
  }
  return check;
}

SweepIssue CheckDiscreteSweep(std::size_t count, int limit) {
  if (count == 0) return Issue(kEmptyListMessage);
  if (count > Cap(limit)) return Issue(kListTooLongMessage, kNoField, true);
  return {};
}

SweepIssue CheckLinearSweep(double start, double end, double step, int limit) {
  if (step == 0) return Issue(kZeroStepMessage, kStepField);
  // The sign is looked at before the steps are taken as a count: a step
  // away from the end is an error of its own, not a huge number of steps.
  const double steps = std::trunc((end - start) / step);
  // A NaN quotient, as from a NaN bound, is refused like a negative count.
  if (std::isnan(steps) || steps < 0) return Issue(kStepAwayFromEndMessage);
  if (steps > limit) return Issue(kTooManyStepsMessage, kNoField, true);
  // Example: 0 to 0.05 by 0.1 truncates 0.5 to 0 steps and is refused; 0 to 1 by 0.3 gives 3
  // steps.
  if (steps == 0) return Issue(kStepAwayFromEndMessage);
  return {};
}

SweepIssue CheckLogarithmicSweep(double start, double end, std::uint32_t points, int limit) {
  if (points == 0) return Issue(kZeroPointsMessage, kPointsField);
  if (start == 0) return Issue(kZeroStartMessage, kLogStartField);
  if (end == 0) return Issue(kZeroEndMessage, kLogEndField);
  // Zero tests come first, so 0 to -5 names the zero start; two negative bounds are refused here,
  // unlike while editing.
  if (start < 0) return Issue(kNegativeStartMessage, kLogStartField);
  if (end < 0) return Issue(kNegativeEndMessage, kLogEndField);
  // Example: 10 to 1 puts the caret on the start field.
  if (end <= start) return Issue(kEndNotAboveStartMessage, kLogStartField);
  if (points > Cap(limit)) return Issue(kTooManyPointsMessage, kNoField, true);
  return {};
}

StepCount CountStepsWhileEditing(int kind, std::span<const double> points, std::size_t listCount, int limit) {
  if (kind == kDiscreteSweep) return {listCount, true};
  // The quotient is not truncated: 0 to 1 by -0.5 gives -2 and counts 0; at limit 999, 0 to 1000
  // by 1 counts 1000. Neither stands.
  if (kind == kLinearSweep && points.size() >= 3 && points[2] != 0) {
    const double steps = (points[1] - points[0]) / points[2];
    if (steps < 0) return {0, false};
    if (steps > limit) return {Cap(limit) + 1, false};
  }
  return {CountSweepPoints(kind, points), true};
}

// Example: at limit 1000, counts 1 to 999 show, while 0 and 1000 do not.
bool ShowsStepCount(std::size_t count, int limit) { return count > 0 && count < Cap(limit); }

}  // namespace corvant::pplot
