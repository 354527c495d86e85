/*
 * Turns the analyses' registered printable view classes into the sections of one printout.
 * Registration fills each analysis's list in a function-local registry. BuildPrintSections takes
 * the first active analysis in kAnalyses order, finds each registered class's view in the
 * document, swaps in the front pane where one is given, and pairs the view with the analysis bit
 * and its print steps. The grid and chart step objects are function-local statics, so the step
 * pointers that sections keep stay valid.
 */
#include "app/print/PrintSections.h"

#include <array>

#include "app/document/QXProfileDocumentServices.h"
#include "core/chart/TevraGraphView.h"
#include "core/grid/QXGridView.h"

namespace corvant::app {
namespace {

// The analysis windows in the order they are looked at.
constexpr std::array<AnalysisType, 5> kAnalyses = {AnalysisOptimizer, AnalysisSmoke, AnalysisPPlot,
                                                   AnalysisMonteCarlo, AnalysisSensitivity};

// Indexed by AnalysisType; RegisterPrintSections only writes the indices above AnalysisNone up to
// AnalysisPPlot.
std::array<std::vector<PrintSectionClass>, AnalysisPPlot + 1>& Registry() {
  static std::array<std::vector<PrintSectionClass>, AnalysisPPlot + 1> registry;
  return registry;
}

}  // namespace

PrintSteps& GridPrintSteps() {
  static ViewPrintSteps<CQXGridView> steps;
  return steps;
}

PrintSteps& GraphPrintSteps() {
  static ViewPrintSteps<CTevraGraphView> steps;
  return steps;
}

void RegisterPrintSections(AnalysisType analysis, std::vector<PrintSectionClass> sections) {
  if (analysis <= AnalysisNone || analysis > AnalysisPPlot) return;
  Registry()[analysis] = std::move(sections);
}

WORD AnalysisBit(AnalysisType analysis) {
  switch (analysis) {
    case AnalysisOptimizer:
      return 1;
    case AnalysisSmoke:
      return 2;
    case AnalysisMonteCarlo:
      return 4;
    case AnalysisSensitivity:
      return 8;
    case AnalysisPPlot:
      return 16;
    default:
      return 0;
  }
}

std::vector<QXPrintSection> BuildPrintSections(CQXProfileDocumentServices* document) {
  std::vector<QXPrintSection> sections;
  if (!document) return sections;
  for (AnalysisType analysis : kAnalyses) {
    if (!document->IsAnalysisFrameActive(analysis)) continue;
    for (const PrintSectionClass& entry : Registry()[analysis]) {
      CView* view = entry.viewClass ? document->FindViewOfClass(entry.viewClass) : nullptr;
      if (view && entry.front) view = entry.front(view);
      if (!view || !entry.steps) continue;
      sections.push_back({entry.kind, AnalysisBit(analysis), view, 0, entry.steps});
    }
    // Only the first active analysis window in kAnalyses order is printed; the analyses after it
    // are not looked at.
    break;
  }
  return sections;
}

}  // namespace corvant::app
