/*
 * Builds a smoke result record from one RatingCheck. The derated maximum is the rated maximum
 * times the derate factor, and each of peak, average and RMS gets a percent of it. StatusText
 * looks only at the figures in the check's mask. A figure over the rated maximum makes the status
 * fatal, and one over 100 percent of the derated maximum makes it a warning. A rating that was not
 * checked carries its reason as a warning.
 */
#include "server/engines/smoke/SmokeRecord.h"

#include <cstdio>
#include <vector>

#include "server/engines/smoke/RatingMeasures.h"

namespace corvant::server {

namespace {

struct Figure {
  unsigned bit;
  const char* name;
  double value;
  double percent;
};

// For example, 6 against 8 gives 75. A limit of 0 or less gives kOverAnyLimitPercent for any
// positive value and 0 otherwise.
double PercentOf(double value, double limit) {
  if (limit > 0) return value / limit * 100;
  return value > 0 ? kOverAnyLimitPercent : 0;
}

std::string FigureText(double value) {
  char text[32];
  // %.4g keeps four significant digits, so 0.0123456 prints as 0.01235.
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

std::string Percent(double percent) {
  // The value PercentOf gives against a non-positive limit prints as "no allowance" rather than as
  // a number.
  if (percent >= kOverAnyLimitPercent) return "no allowance";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", percent);
  return text;
}

// "peak 12, average 11" for the figures chosen.
template <class Show>
std::string List(const std::vector<Figure>& figures, Show show) {
  std::string list;
  for (const Figure& figure : figures) {
    if (!list.empty()) list += ", ";
    // A figure named "peak" with text "12" adds "peak 12".
    list += std::string(figure.name) + " " + show(figure);
  }
  return list;
}

std::string StatusText(const RatingCheck& check, double deratedMax, const std::vector<Figure>& figures) {
  // Without a stress the rating was not measured, so the status carries the reason instead.
  if (!check.stress) return "Warning: not checked: " + check.unmeasured + ".";
  std::vector<Figure> overRating, overDerated;
  for (const Figure& figure : figures) {
    if ((check.mask & figure.bit) == 0) continue;
    // A figure lands in at most one list, and any figure over the rated maximum hides all the
    // warnings.
    if (figure.value > check.ratedMax) overRating.push_back(figure);
    else if (figure.percent > 100) overDerated.push_back(figure);
  }
  if (!overRating.empty()) {
    return "Fatal: above the rated maximum " + FigureText(check.ratedMax) + ": " +
           List(overRating, [](const Figure& f) { return FigureText(f.value); }) + ".";
  }
  if (!overDerated.empty()) {
    return "Warning: above the derated maximum " + FigureText(deratedMax) + ": " +
           List(overDerated, [](const Figure& f) { return Percent(f.percent); }) + ".";
  }
  // An empty status means every masked figure is within the derated maximum.
  return {};
}

}  // namespace

CSmokeResultsData MakeSmokeRecord(const RatingCheck& check) {
  double deratedMax = check.ratedMax * check.derateFactor;
  // An unchecked rating gets default StressValues, and its percents are computed from those.
  StressValues stress = check.stress.value_or(StressValues{});
  std::vector<Figure> figures{
      {kPeakFigure, "peak", stress.peak, PercentOf(stress.peak, deratedMax)},
      {kAverageFigure, "average", stress.average, PercentOf(stress.average, deratedMax)},
      {kRmsFigure, "RMS", stress.rms, PercentOf(stress.rms, deratedMax)},
  };
  CSmokeResultsData record;
  record.setRefDes(check.refDes.c_str());
  record.setKeyword(check.keyword.c_str());
  record.setDescription(check.description.c_str());
  // Mask 0 for an unchecked rating leaves the record with no figure marked as limited.
  record.setMaxOpMask(check.stress ? check.mask : 0);
  record.setMaxOpValue(check.ratedMax);
  record.setPeak(deratedMax, figures[0].value, figures[0].percent);
  record.setAverage(deratedMax, figures[1].value, figures[1].percent);
  record.setRMS(deratedMax, figures[2].value, figures[2].percent);
  record.setErrorString(StatusText(check, deratedMax, figures).c_str());
  return record;
}

}  // namespace corvant::server
