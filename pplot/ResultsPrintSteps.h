#pragma once
// The print steps of the results table, for the plotter window's printout:
// the table prints as "Sweep Results" inside the document's page frame.

#include "app/print/PrintSections.h"

namespace corvant::pplot {

corvant::app::PrintSteps& ResultsPrintSteps();

}  // namespace corvant::pplot
