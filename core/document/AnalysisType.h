#pragma once
// The five analyses, numbered as the manager, the run queue, the analysis
// selector, the command line and the log-file names number them.

enum AnalysisType : int {
  AnalysisNone = 0,
  AnalysisOptimizer = 1,
  AnalysisSensitivity = 2,
  AnalysisMonteCarlo = 3,
  AnalysisSmoke = 4,
  AnalysisPPlot = 5,
};
