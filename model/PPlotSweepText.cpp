#include "model/PPlotSweepText.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "foundation/types/ZWTextSplitter.h"
#include "model/RecordValues.h"
#include "platform/win32/TextBuffer.h"

namespace corvant::model {

namespace {

// The label lengths that reading cuts off: "Values:", "Start:", "End:",
// "Step:" and "Points/decade:" (as long as "Points/octave:").
constexpr int kValuesLabel = 7;
constexpr int kStartLabel = 6;
constexpr int kEndLabel = 4;
constexpr int kStepLabel = 5;
constexpr int kPointsLabel = 14;
constexpr std::size_t kRangePoints = 3;
constexpr const char* kUnreadPoint = "?";

bool IsLogarithmic(std::int32_t sweepType) {
  return sweepType == PPLOT_SWEEP_LOG_DEC || sweepType == PPLOT_SWEEP_LOG_OCT;
}

// Truncation toward zero that stays defined for values beyond int.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// The rest of the field after its label, or null when the field is shorter.
const char* AfterLabel(const char* field, int labelLength) {
  return static_cast<int>(std::strlen(field)) < labelLength ? nullptr : field + labelLength;
}

CZWDoubleEx ReadNumberField(const char* field, int labelLength) {
  return CZWDoubleEx(AfterLabel(field, labelLength), kRecordDigits);
}

CZWDoubleEx ReadCountField(const char* field, int labelLength) {
  const char* rest = AfterLabel(field, labelLength);
  return CZWDoubleEx(static_cast<double>(rest ? corvant::platform::LeadingInt(rest) : 0), kRecordDigits);
}

std::vector<CZWDoubleEx> ReadDiscrete(const char* text) {
  CString trimmed(text);
  trimmed.Trim();
  const CZWTextSplitter fields(trimmed, ",", TRUE);
  std::vector<CZWDoubleEx> points;
  for (int i = 0; i < fields.GetCount(); ++i)
    points.push_back(ReadNumberField(fields.GetAt(i), i == 0 ? kValuesLabel : 0));
  return points;
}

std::vector<CZWDoubleEx> ReadRange(const char* text, bool logarithmic) {
  const CZWTextSplitter fields(text, ",", TRUE);
  std::vector<CZWDoubleEx> points;
  for (int i = 0; i < fields.GetCount(); ++i) {
    const char* field = fields.GetAt(i);
    if (i == 0) {
      points.push_back(ReadNumberField(field, kStartLabel));
    } else if (i == 1) {
      points.push_back(ReadNumberField(field, kEndLabel));
    } else if (logarithmic) {
      points.push_back(ReadCountField(field, kPointsLabel));
    } else {
      points.push_back(ReadNumberField(field, kStepLabel));
    }
  }
  return points;
}

// A point the program could not read (the unset number) shows as a text that
// reads back as the same unset number, not as the number 1.17549e-38 that
// the user never wrote and that would then be swept.
CString PointText(const CZWDoubleEx& point) {
  if (IsUnreadPoint(point)) return kUnreadPoint;
  return CString(FormatString("%g", point.GetValue()));
}

}  // namespace

bool IsUnreadPoint(const CZWDoubleEx& point) { return point.GetValue() == UnsetNumber().GetValue(); }

CString FormatSweepDescription(std::int32_t sweepType, const std::vector<CZWDoubleEx>& points) {
  if (points.empty()) return CString();
  if (sweepType == PPLOT_SWEEP_DISCRETE) {
    CString text("Values:");
    for (std::size_t i = 0; i < points.size(); ++i) text += (i == 0 ? "" : ",") + PointText(points[i]);
    return text;
  }
  // A range sweep read from an incomplete description may hold fewer points
  // than it needs; it has no description until it is complete.
  if (points.size() < kRangePoints) return CString();
  const CString range = "Start:" + PointText(points[0]) + ",End:" + PointText(points[1]);
  switch (sweepType) {
    case PPLOT_SWEEP_LINEAR:
      return range + ",Step:" + PointText(points[2]);
    case PPLOT_SWEEP_LOG_DEC:
      return range + CString(FormatString(",Points/decade:%d", TruncateToInt(points[2].GetValue())));
    case PPLOT_SWEEP_LOG_OCT:
      return range + CString(FormatString(",Points/octave:%d", TruncateToInt(points[2].GetValue())));
    default:
      return CString();
  }
}

CString FormatSweepPoints(std::int32_t sweepType, const std::vector<CZWDoubleEx>& points) {
  CString text;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) text += ',';
    const double value = points[i].GetValue();
    // The server takes a whole number of points; rounding the value first
    // makes an exact half go away from zero whatever the C library does.
    if (i == 2 && IsLogarithmic(sweepType)) {
      text.AppendFormat("%.0f", std::round(value));
    } else {
      text.AppendFormat("%g", value);
    }
  }
  return text;
}

std::vector<CZWDoubleEx> ParseSweepDescription(std::int32_t sweepType, const char* text) {
  if (text == nullptr) text = "";
  switch (sweepType) {
    case PPLOT_SWEEP_DISCRETE:
      return ReadDiscrete(text);
    case PPLOT_SWEEP_LINEAR:
      return ReadRange(text, false);
    case PPLOT_SWEEP_LOG_DEC:
    case PPLOT_SWEEP_LOG_OCT:
      return ReadRange(text, true);
    default:
      return {};
  }
}

}  // namespace corvant::model
