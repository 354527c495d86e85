#pragma once
// The settings of a Monte Carlo analysis: data collection, the run, seed and
// histogram texts as typed, the range the server allows for each, and the
// use of several processor cores.

#include <cstdint>

#include "model/RecordAccessors.h"
#include "model/SimDataOptions.h"

class CQXMonteCarloSettings {
 public:
  CQXMonteCarloSettings() = default;
  CQXMonteCarloSettings(const CQXMonteCarloSettings&) = default;
  CQXMonteCarloSettings& operator=(const CQXMonteCarloSettings&) = default;
  virtual ~CQXMonteCarloSettings() = default;

  QX_GET_REF(DataCollection, m_dataCollection)
  QX_TEXT_REF(Runs, m_runs)
  QX_TEXT_REF(StartingRun, m_startingRun)
  QX_TEXT_REF(Seed, m_seed)
  QX_TEXT_REF(Bins, m_bins)
  QX_REF(RunsMin, double, m_runsMin)
  QX_REF(RunsMax, double, m_runsMax)
  QX_REF(StartingRunMin, double, m_startingRunMin)
  QX_REF(StartingRunMax, double, m_startingRunMax)
  QX_REF(SeedMin, double, m_seedMin)
  QX_REF(SeedMax, double, m_seedMax)
  QX_REF(BinsMin, double, m_binsMin)
  QX_REF(BinsMax, double, m_binsMax)
  QX_REF(MultipleCores, std::int32_t, m_multipleCores)

 private:
  SimDataOptions m_dataCollection;
  CString m_runs;
  CString m_startingRun;
  CString m_seed;
  CString m_bins;
  double m_runsMin = corvant::model::kRangeFloor;
  double m_runsMax = corvant::model::kRangeCeiling;
  double m_startingRunMin = corvant::model::kRangeFloor;
  double m_startingRunMax = corvant::model::kRangeCeiling;
  double m_seedMin = corvant::model::kRangeFloor;
  double m_seedMax = corvant::model::kRangeCeiling;
  double m_binsMin = corvant::model::kRangeFloor;
  double m_binsMax = corvant::model::kRangeCeiling;
  std::int32_t m_multipleCores = 1;
};
