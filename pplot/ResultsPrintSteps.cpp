/*
 * Returns one print-step object for the results view, created on the first call and shared by
 * every later call.
 */
#include "pplot/ResultsPrintSteps.h"

#include "pplot/PPlotResultsView.h"

namespace corvant::pplot {

corvant::app::PrintSteps& ResultsPrintSteps() {
  static corvant::app::ViewPrintSteps<CPPlotResultsView> steps;
  return steps;
}

}  // namespace corvant::pplot
