/*
 * Test helpers that take any frame and return one grid pane of a given analysis window. Each
 * downcasts the frame to its window class and returns null when the frame is of another kind, so a
 * caller can try a frame against several of them. Only PlotterMeasurements changes the window, by
 * switching its tab.
 */
#include "sensitivity/tests/AnalysisGridViews.h"

#include "montecarlo/MonteCarloSplitterFrame.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "optimizer/OptimizerParametersView.h"
#include "optimizer/OptimizerSpecificationsView.h"
#include "optimizer/OptimizerSplitterFrame.h"
#include "pplot/PPlotParameterView.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PplotmsmtView.h"
#include "sensitivity/SensitivitySplitterFrame.h"
#include "sensitivity/SensitivitySpecificationsView.h"

namespace corvant::sensitivity::testing {

CQXGridView* MonteCarloStatistics(CFrameWnd* frame) {
  auto* window = dynamic_cast<CMonteCarloSplitterFrame*>(frame);
  return window ? window->GetStatisticsView() : nullptr;
}

CQXGridView* PlotterMeasurements(CFrameWnd* frame) {
  auto* window = dynamic_cast<CPPlotSplitterFrame*>(frame);
  if (!window) return nullptr;
  // The measurements tab is brought forward before its view is returned, so calling this changes
  // which tab the plotter window shows.
  window->GetTabWnd()->ActivateTab(corvant::pplot::kMeasurementsTab);
  return window->GetMeasurementsView();
}

CQXGridView* PlotterParameters(CFrameWnd* frame) {
  auto* window = dynamic_cast<CPPlotSplitterFrame*>(frame);
  return window ? window->GetParameterView() : nullptr;
}

CQXGridView* OptimizerGoals(CFrameWnd* frame) {
  auto* window = dynamic_cast<COptimizerSplitterFrame*>(frame);
  return window ? window->GetSpecificationsView() : nullptr;
}

CQXGridView* OptimizerParameters(CFrameWnd* frame) {
  auto* window = dynamic_cast<COptimizerSplitterFrame*>(frame);
  return window ? window->GetParametersView() : nullptr;
}

// The sensitivity window's measurements are its specifications pane, the lower pane of its
// splitter.
CQXGridView* SensitivityMeasurements(CFrameWnd* frame) {
  auto* window = dynamic_cast<CSensitivitySplitterFrame*>(frame);
  return window ? window->GetSpecificationsView() : nullptr;
}

}  // namespace corvant::sensitivity::testing
