#pragma once
// The data file an analysis's runs keep in their simulation profile's data
// folder, which their results name: what the troubleshooting viewer opens,
// the parametric plot's traces are drawn from, the Smoke window dates its
// results by and the grids check for results without their data.

#include "core/document/AnalysisType.h"

// "opt.dat", "sens.dat", "mc.dat", "smoke.dat", "pp.dat"; null for a type
// that is no analysis.
constexpr const char* AnalysisDataFileName(int type) {
  switch (type) {
    case AnalysisOptimizer:
      return "opt.dat";
    case AnalysisSensitivity:
      return "sens.dat";
    case AnalysisMonteCarlo:
      return "mc.dat";
    case AnalysisSmoke:
      return "smoke.dat";
    case AnalysisPPlot:
      return "pp.dat";
    default:
      return nullptr;
  }
}
