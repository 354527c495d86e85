#pragma once
// One Monte Carlo measurement: its identity and status, the value of every
// run, and the statistics between the two cursors. The record fills empty
// cursors from the run values, collects the values between the cursors and
// computes its yield and statistics.
//
// Runs that gave no value hold a marker (FLT_MIN or DBL_MAX). Markers, NaN
// and infinities are never statistics samples, never cursor extremes and
// never part of the values between the cursors; the yield counts them as
// runs outside the cursors.

#include <cstddef>
#include <vector>

#include "model/RecordAccessors.h"

class CQXMonteCarloData {
 public:
  CQXMonteCarloData();
  // A copy takes everything but the values-in-range cache: a copy starts
  // with an empty cache and an assigned record keeps its own.
  CQXMonteCarloData(const CQXMonteCarloData&) = default;
  CQXMonteCarloData& operator=(const CQXMonteCarloData&) = default;
  virtual ~CQXMonteCarloData() = default;

  QX_REF(State, BYTE, m_state)
  QX_SEVERITY(m_severity)
  QX_TEXT(Notes, m_notes)
  QX_LOWER_TEXT(ProfileName, m_profileName)
  QX_TEXT(Name, m_name)
  QX_TEXT(StartingRun, m_startingRun)
  QX_NUMBER(Min, m_cursorMin)
  QX_NUMBER(Max, m_cursorMax)
  QX_NUMBER(Yield, m_yield)
  QX_NUMBER(Mean, m_mean)
  QX_NUMBER(StdDev, m_stdDev)
  QX_NUMBER(3Sigma, m_3Sigma)
  QX_NUMBER(6Sigma, m_6Sigma)
  QX_NUMBER(Median, m_median)
  QX_GET_REF(Results, m_results)
  void SetResults(std::vector<double> results) { m_results = std::move(results); }

  // Profile name, "::", measurement name.
  CString GetFullName() const;

  // An empty cursor takes a value that encloses every valid run: the
  // smallest valid value v moved outward by half a per cent of its size
  // (v - 0.005·|v|), and the largest likewise (v + 0.005·|v|). Nothing
  // changes while the cursor has a value or no run is valid.
  void FillCursorMinFromResults();
  void FillCursorMaxFromResults();
  // Whether the cursor holds what the fill gives for the record's runs: a
  // limit the program filled, not one the user set.
  bool IsCursorMinFilled() const;
  bool IsCursorMaxFilled() const;
  // The fill, then the cursor's value (FLT_MIN while unset).
  double GetMinValue();
  double GetMaxValue();

  // The valid run values between the cursors, in run order; an unset
  // maximum leaves the range open upward. The list is the record's own cache.
  std::vector<double>& GetResultsInCursorRange();

  // The per cent of all runs whose valid value lies between the cursors,
  // stored with the unit "%" (0 when no run gave a value; unset without
  // runs); returns the yield's text.
  CString ComputeYield();
  // The runs that gave no value, which the yield counts as outside.
  std::size_t CountRunsWithoutValue() const;

  // Fills empty cursors, then stores yield, mean, deviation, median and the
  // 3 and 6 sigma shares of the run values (the statistics over the values
  // between the cursors when restrictToCursors is set; the yield always over
  // all runs). A figure without a value is left unset.
  void ComputeStatistics(bool restrictToCursors);

 private:
  BYTE m_state = 1;
  int m_severity = corvant::model::kStatusOk;
  CString m_notes;
  CString m_profileName;
  CString m_name;
  CString m_startingRun;
  CZWDoubleEx m_cursorMin = corvant::model::UnsetNumber();
  CZWDoubleEx m_cursorMax = corvant::model::UnsetNumber();
  CZWDoubleEx m_yield = corvant::model::UnsetNumber();
  CZWDoubleEx m_mean = corvant::model::UnsetNumber();
  CZWDoubleEx m_stdDev = corvant::model::UnsetNumber();
  CZWDoubleEx m_3Sigma = corvant::model::UnsetNumber();
  CZWDoubleEx m_6Sigma = corvant::model::UnsetNumber();
  CZWDoubleEx m_median = corvant::model::UnsetNumber();
  std::vector<double> m_results;
  corvant::model::NotCopied<std::vector<double>> m_inRange;
};
