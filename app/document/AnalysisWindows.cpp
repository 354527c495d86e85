/*
 * Keeps each analysis type's registered view and frame classes in a static table indexed by the
 * type; registering and lookup ignore types outside the analysis range, for which lookup gives
 * nulls.
 */
#include "app/document/AnalysisWindows.h"

#include <array>

namespace {

// Filled on the user-interface thread at start-up, read there afterwards.
std::array<AnalysisWindowClasses, AnalysisPPlot + 1>& Registry() {
  static std::array<AnalysisWindowClasses, AnalysisPPlot + 1> registry;
  return registry;
}

bool IsAnalysis(AnalysisType type) { return type >= AnalysisOptimizer && type <= AnalysisPPlot; }

}  // namespace

void RegisterAnalysisWindow(AnalysisType type, CRuntimeClass* viewClass, CRuntimeClass* frameClass) {
  if (IsAnalysis(type)) Registry()[type] = {viewClass, frameClass};
}

AnalysisWindowClasses GetAnalysisWindowClasses(AnalysisType type) {
  return IsAnalysis(type) ? Registry()[type] : AnalysisWindowClasses{};
}
