/*
 * Decides, for each smoke record, which of its up to three rows (one per value type, in kRowOrder)
 * the grid shows and how each row's bar looks. IsRowVisible applies, in turn, the category flags,
 * the component filter, the type mask and showInvalid; CountVisibleRows totals its verdicts over
 * all records. InstructionsId takes that total and re-runs the filters through AnyRowPasses to
 * name the filter that emptied the grid. RowValues picks a record's figures for one type, and
 * MakeBar turns its per cent into a caption, value, maximum and colour. The settings are one
 * process-wide object reached through Shared.
 */
#include "smoke/view/SmokeRows.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace corvant::smoke {

namespace {

// Per cents at and beyond these are no numbers to show.
constexpr double kMaxPercent = 1e35;
constexpr double kMinPercent = -1e35;
// Compared with the per cent rounded up, so 90.2 becomes 91 and is already amber.
constexpr int kAmberFrom = 91;
constexpr int kFull = 100;
// The instructions of a grid the parameter filters emptied: no category
// chosen, no row of the categories chosen, no component matching the filter.
constexpr UINT kNoCategoryId = 61468;
constexpr UINT kNoRowOfCategoriesId = 61469;
constexpr UINT kNoComponentMatchesId = 61470;

// Whether the name begins with the pattern, a "?" of which stands for any one character.
bool BeginsWith(std::string_view name, std::string_view pattern) {
  // A name shorter than the pattern never matches; an empty pattern matches every name.
  if (name.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

// Whether some row passes the category and component filters, whatever its type.
bool AnyRowPasses(const SmokeViewSettings& settings, const CString& filter,
                  const std::vector<CQXSmokeResults>& results) {
  // A copy that admits every type and every row without a limit. Only the category flags and the
  // component filter are left to decide.
  SmokeViewSettings everyType = settings;
  everyType.typeMask = CQXSmokeResults::kAverageMask | CQXSmokeResults::kPeakMask | CQXSmokeResults::kRmsMask;
  everyType.showInvalid = 1;
  return std::any_of(results.begin(), results.end(), [&](const CQXSmokeResults& record) {
    return std::any_of(std::begin(kRowOrder), std::end(kRowOrder),
                       [&](SmokeValueType type) { return IsRowVisible(everyType, filter, record, type); });
  });
}

}  // namespace

// A value outside the three enumerators gets 0, and a 0 bit never passes a type mask.
int MaskBit(SmokeValueType type) {
  switch (type) {
    case SmokeValueType::Average:
      return CQXSmokeResults::kAverageMask;
    case SmokeValueType::Rms:
      return CQXSmokeResults::kRmsMask;
    case SmokeValueType::Peak:
      return CQXSmokeResults::kPeakMask;
  }
  return 0;
}

UINT TitleId(SmokeValueType type) {
  switch (type) {
    case SmokeValueType::Average:
      return 3886;
    case SmokeValueType::Rms:
      return 3888;
    case SmokeValueType::Peak:
      return 3887;
  }
  return 0;
}

UINT ExplanationId(SmokeValueType type) {
  switch (type) {
    case SmokeValueType::Average:
      return 3892;
    case SmokeValueType::Rms:
      return 3896;
    case SmokeValueType::Peak:
      return 3895;
  }
  return 0;
}

// A function-local static, created on first call. Every caller gets the same object, so a change
// made by one view is seen by all.
SmokeViewSettings& SmokeViewSettings::Shared() {
  static SmokeViewSettings settings;
  return settings;
}

bool MatchesComponentFilter(const CString& filter, const CString& name) {
  CString pattern = filter;
  pattern.Trim();
  if (pattern.IsEmpty() || pattern == "*") return true;
  // The views point into the CStrings' buffers and stay valid only while pattern and name are
  // unchanged.
  const std::string_view text(pattern.GetString(), static_cast<std::size_t>(pattern.GetLength()));
  const std::string_view candidate(name.GetString(), static_cast<std::size_t>(name.GetLength()));
  const std::size_t star = text.find('*');
  // Only the text before the first "*" counts. "U1*" matches "U1" and "U10", and "A*B" matches any
  // name that begins with "A".
  if (star != std::string_view::npos) return BeginsWith(candidate, text.substr(0, star));
  // Without a star the lengths must be equal, so "R?" matches "R5" but not "R50".
  return candidate.size() == text.size() && BeginsWith(candidate, text);
}

bool IsValidRow(const CQXSmokeResults& record, SmokeValueType type) {
  return (record.GetValueMask() & MaskBit(type)) != 0;
}

bool IsRowVisible(const SmokeViewSettings& settings, const CString& filter, const CQXSmokeResults& record,
                  SmokeValueType type) {
  // One chosen category the record belongs to is enough; allParams admits every record whatever
  // the other flags say.
  const bool category = settings.allParams || (settings.currentOnly && record.IsCurrent()) ||
                        (settings.powerOnly && record.IsPower()) ||
                        (settings.temperatureOnly && record.IsTemperature()) ||
                        (settings.voltageOnly && record.IsVoltage());
  if (!category || !MatchesComponentFilter(filter, record.GetRefDes())) return false;
  if ((settings.typeMask & MaskBit(type)) == 0) return false;
  // A row whose type has no limit is shown only while showInvalid is set.
  return settings.showInvalid || IsValidRow(record, type);
}

SmokeRowValues RowValues(CQXSmokeResults& record, SmokeValueType type) {
  SmokeRowValues values;
  // The rated maximum is the same for every type; the other four figures come from the type's own
  // getters.
  values.rated = record.RatedMax().GetValue();
  switch (type) {
    case SmokeValueType::Average:
      values.deratingPercent = record.AverageDeratingPercent().GetValue();
      values.deratedMax = record.AverageDeratedMax().GetValue();
      values.value = record.AverageValue().GetValue();
      values.percent = record.AveragePercent().GetValue();
      break;
    case SmokeValueType::Rms:
      values.deratingPercent = record.RmsDeratingPercent().GetValue();
      values.deratedMax = record.RmsDeratedMax().GetValue();
      values.value = record.RmsValue().GetValue();
      values.percent = record.RmsPercent().GetValue();
      break;
    case SmokeValueType::Peak:
      values.deratingPercent = record.PeakDeratingPercent().GetValue();
      values.deratedMax = record.PeakDeratedMax().GetValue();
      values.value = record.PeakValue().GetValue();
      values.percent = record.PeakPercent().GetValue();
      break;
  }
  return values;
}

SmokeBar MakeBar(double percent, bool valid) {
  SmokeBar bar;
  // A per cent that is not a number cannot be shown within its limit.
  if (std::isnan(percent) || percent >= kMaxPercent) {
    bar.caption = "< MAX >";
    bar.value = kBarMaxValue;
    bar.maximum = kBarMaxValue;
    bar.color = valid ? kBarRed : kBarDarkGray;
    return bar;
  }
  if (percent <= kMinPercent) {
    bar.caption = "< MIN >";
    bar.value = 0;
    bar.maximum = kFull;
    bar.color = valid ? kBarGreen : kBarGray;
    return bar;
  }
  // The colour by the rounded per cent, then the whole value, clamped
  // while it is still a double.
  const double rounded = std::ceil(percent);
  if (rounded > kFull) {
    bar.color = valid ? kBarRed : kBarDarkGray;
  } else if (rounded >= kAmberFrom) {
    bar.color = valid ? kBarAmber : kBarSlightlyDarkGray;
  } else {
    bar.color = valid ? kBarGreen : kBarGray;
  }
  // The clamp is done on the double because converting a double beyond long's range to long is
  // undefined. Example: 250.4 rounds to 251 and gives value 251.
  const double shown = std::clamp(rounded, 0.0, static_cast<double>(kBarMaxValue));
  bar.caption = "%ld";
  bar.value = static_cast<long>(shown);
  // Above 100 the maximum equals the value, so the bar is drawn full; otherwise the scale is 0 to
  // 100.
  bar.maximum = bar.value > kFull ? bar.value : kFull;
  return bar;
}

UINT InstructionsId(const SmokeViewSettings& settings, const CString& filter,
                    const std::vector<CQXSmokeResults>& results, int visibleRows) {
  // The checks run in a fixed order: no results, then any visible row (0 means no instructions),
  // then no chosen type.
  if (results.empty()) return 3755;
  if (visibleRows > 0) return 0;
  if (settings.typeMask == 0) return 3894;
  // The parameter filters before the types: the text names the filter that emptied the grid.
  const bool anyCategory = settings.allParams || settings.currentOnly || settings.powerOnly ||
                           settings.temperatureOnly || settings.voltageOnly;
  if (!anyCategory) return kNoCategoryId;
  // An empty filter passes every name, so this call tests the categories alone. The next call adds
  // the real component filter.
  if (!AnyRowPasses(settings, CString(), results)) return kNoRowOfCategoriesId;
  if (!AnyRowPasses(settings, filter, results)) return kNoComponentMatchesId;
  // Reached only when some row passes the categories and the filter, so the type mask or
  // showInvalid emptied the grid. A mask of two types falls to the default.
  switch (settings.typeMask) {
    case CQXSmokeResults::kAverageMask:
      return 3889;
    case CQXSmokeResults::kPeakMask:
      return 3890;
    case CQXSmokeResults::kRmsMask:
      return 3891;
    case 0:
      return 3894;
    default:
      return 3893;
  }
}

int CountVisibleRows(const SmokeViewSettings& settings, const CString& filter,
                     const std::vector<CQXSmokeResults>& results) {
  // Each record counts once per visible type, so it adds between 0 and 3.
  int count = 0;
  for (const CQXSmokeResults& record : results) {
    for (SmokeValueType type : kRowOrder) {
      if (IsRowVisible(settings, filter, record, type)) ++count;
    }
  }
  return count;
}

}  // namespace corvant::smoke
