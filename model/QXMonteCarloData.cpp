#include "model/QXMonteCarloData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "montecarlo/stats/RunStatistics.h"
#include "montecarlo/stats/RunValues.h"

namespace {

using corvant::model::kRecordDigits;

constexpr double kUnset = FLT_MIN;
// How far an automatic cursor lies outside the extreme run, relative to it.
constexpr double kCursorMargin = 0.005;
// Two cursor values this close (relative) are the same: a record keeps 14 digits.
constexpr double kSameValue = 1e-12;

void StoreNumber(CZWDoubleEx& field, double value) { field = CZWDoubleEx(value, kRecordDigits); }

// A share is kept as the text "%lf%%" reads back, so that it carries the
// unit "%"; a share without a value stays unset.
void StorePercent(CZWDoubleEx& field, double percent) {
  StoreNumber(field, percent);
  if (percent != kUnset) corvant::model::AssignNumberFromText(field, FormatString("%lf%%", percent).c_str());
}

// The value a cursor is filled with: the extreme run moved outward by the margin.
std::optional<double> FillValue(std::optional<double> extreme, double direction) {
  if (!extreme) return std::nullopt;
  return *extreme + direction * kCursorMargin * std::fabs(*extreme);
}

void FillCursor(CZWDoubleEx& cursor, std::optional<double> extreme, double direction) {
  if (!cursor.GetText().IsEmpty()) return;
  if (const std::optional<double> value = FillValue(extreme, direction)) StoreNumber(cursor, *value);
}

// Whether the cursor holds the fill value, to the digits a record keeps.
bool HoldsFillValue(const CZWDoubleEx& cursor, std::optional<double> extreme, double direction) {
  const std::optional<double> filled = FillValue(extreme, direction);
  if (cursor.FormatText().IsEmpty() || !filled) return false;
  const double value = cursor.GetValue();
  return std::fabs(value - *filled) <= kSameValue * std::max(std::fabs(value), std::fabs(*filled));
}

}  // namespace

CQXMonteCarloData::CQXMonteCarloData() : m_notes(corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY)) {}

CString CQXMonteCarloData::GetFullName() const { return m_profileName + "::" + m_name; }

void CQXMonteCarloData::FillCursorMinFromResults() {
  FillCursor(m_cursorMin, corvant::montecarlo::SmallestValidRun(m_results), -1.0);
}

void CQXMonteCarloData::FillCursorMaxFromResults() {
  FillCursor(m_cursorMax, corvant::montecarlo::LargestValidRun(m_results), +1.0);
}

bool CQXMonteCarloData::IsCursorMinFilled() const {
  return HoldsFillValue(m_cursorMin, corvant::montecarlo::SmallestValidRun(m_results), -1.0);
}

bool CQXMonteCarloData::IsCursorMaxFilled() const {
  return HoldsFillValue(m_cursorMax, corvant::montecarlo::LargestValidRun(m_results), +1.0);
}

double CQXMonteCarloData::GetMinValue() {
  FillCursorMinFromResults();
  return m_cursorMin.GetValue();
}

double CQXMonteCarloData::GetMaxValue() {
  FillCursorMaxFromResults();
  return m_cursorMax.GetValue();
}

std::vector<double>& CQXMonteCarloData::GetResultsInCursorRange() {
  std::vector<double>& inRange = m_inRange.value;
  inRange.clear();
  corvant::montecarlo::CollectValidRunsInRange(
      m_results, m_cursorMin.GetValue(), corvant::montecarlo::CursorRangeUpperBound(m_cursorMax.GetValue()), inRange);
  return inRange;
}

CString CQXMonteCarloData::ComputeYield() {
  StorePercent(m_yield, corvant::montecarlo::RunYield(m_results, m_cursorMin.GetValue(), m_cursorMax.GetValue()));
  return m_yield.GetText();
}

std::size_t CQXMonteCarloData::CountRunsWithoutValue() const {
  return corvant::montecarlo::CountRunsWithoutValue(m_results);
}

void CQXMonteCarloData::ComputeStatistics(bool restrictToCursors) {
  const corvant::montecarlo::RunStatistics figures =
      corvant::montecarlo::ComputeRunStatistics(m_results, GetMinValue(), GetMaxValue(), restrictToCursors);
  StorePercent(m_yield, figures.yield);
  StoreNumber(m_mean, figures.mean);
  StoreNumber(m_stdDev, figures.stdDeviation);
  StoreNumber(m_median, figures.median);
  StorePercent(m_3Sigma, figures.threeSigma);
  StorePercent(m_6Sigma, figures.sixSigma);
}
