#pragma once
// The parametric-sweep engine. A run simulates every simulation profile its
// enabled measurements and traces name once per combination of the swept
// parameters' values (SweepPlan.h), keeps every run's vectors in the
// profile's data file "pp.dat" (runs numbered from 0), and stores the run
// values of each swept parameter ("r1::r") and of each measurement
// ("response.sim::highcutoff(v(out),3)") in the section's runValues; a run
// whose simulation failed holds DBL_MAX, one whose measurement failed
// FLT_MIN. A swept parameter sets a part's value (its reference) or a .param
// parameter (part "PARAM", by its name).
//
// Codes of a run, in order: 10106 and 10105 around a pause; 10609 with the
// number of runs done as they complete; 10120 with the run count when every
// run was made. A run that cannot start says why and returns 10323 (no swept
// parameter is on), 10328 (invalid parameters: each one's notes say why),
// 10354 (more runs than the maximum number of sweeps SetMaxSweeps last
// set, 1000 until then), 10324 (no enabled measurement or trace)
// or 10401 (no simulator). A simulation profile that cannot be loaded fails
// its own measurements, whose notes say why.

#include <atomic>
#include <string>

#include "server/control/Engine.h"

namespace corvant::server::pplot {

class ParametricSweepAnalysis final : public PPlotEngine {
 public:
  int Run(EngineContext& context) override;

  // The swept parameters' run values for the sweep as it is now; the
  // measurements' values of an earlier sweep go, unless it is the same sweep.
  // 10323, 10328 (each invalid parameter's notes say why) or 10354 when
  // there is no sweep to make.
  int PrepareSweeps(ProfileStore& store) override;
  void SetMaxSweeps(int maximum) override { maxSweeps_ = maximum; }
  // The run values as the profile's sweep table ("<profile>.tbl",
  // ValueTable.h), for other programs to read.
  int WriteSweepFile(ProfileStore& store, const std::string& nativePath, std::string& error) override;
  // The run values from a sweep table; a missing table changes nothing.
  // The program never calls it as a profile opens: the profile's own run
  // values are the ones it saved.
  int LoadSweepFile(ProfileStore& store, const std::string& nativePath) override;
  // One measurement over every run of the last sweep: from the kept runs, or
  // by simulating the runs again with the parameters' run values.
  int EvaluateMeasurement(EngineContext& context, const std::string& profileName,
                          const std::string& measurement) override;
  // Plot `plot` (from 0) of the plot information into "CurrentPlot<plot+1>.csd"
  // in the sweep table's folder (PlotColumns.h).
  int WritePlotData(EngineContext& context, const std::string& sweepTablePath, int plot) override;

 private:
  std::atomic<int> maxSweeps_{1000};
};

}  // namespace corvant::server::pplot
