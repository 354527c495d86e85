#pragma once
// The statistics texts of a Monte Carlo measurement, from its run values, as
// the program's statistics view computes them: over the valid runs (not a
// failed run's marker), mean, population standard deviation and median as
// numbers ("%.14g"); the shares of runs within three and six standard
// deviations and the yield as per cent ("95.000000%"). The yield is the share
// of all runs whose valid value lies between the measurement's cursors, min
// and max (a run that gave no value counts as outside them); a cursor the
// program left empty stands 0.5 % beyond the smallest (largest) valid run,
// and stays open when that run is 0. A figure without a value is an empty
// text. The cursors themselves are the program's and are left as they are.

#include "server/datamodel/MonteCarloData.h"

namespace corvant::server::montecarlo {

void SetStatistics(CMonteSpecification& specification);

}  // namespace corvant::server::montecarlo
