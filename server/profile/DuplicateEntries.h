#pragma once
// The lists of a profile whose entries the program finds by name: the
// simulation profiles, the optimizer's engines and their discrete tables, the
// specifications (standard and curve fit) and parameters of every run of its
// history and its error curves, the sensitivity and Monte Carlo
// measurements, parameters and results, and the parametric plotter's swept
// parameters, measurements, run values, plots and the items of each plot.
// An entry named twice in one list makes every walk by name ("the entry
// after R1::r") come back to the same place, and a change go to one of the
// two: such a profile is refused. Names are compared as the windows compare
// them, without case and without blanks; entries without a name (rows the
// user has not filled in) are found by no walk and may be many.

#include <string>

#include "server/profile/ProfileContents.h"

namespace corvant::server {

// False, with a text naming the list, the name and both places, when one of
// those lists names an entry twice.
bool FindDuplicateEntry(const ProfileContents& contents, std::string& error);

}  // namespace corvant::server
