#pragma once
// The values a deck gives the design's parts and parameters, read back from
// the deck's statements, so a computed run can follow what the engine set.

#include <string>

#include "server/design/Design.h"
#include "server/sim/SimJob.h"

namespace corvant::server {

// Reads the statements of the job's deck (everything before its ".save",
// option and analysis lines) as a netlist. False with a text when they do
// not read as one.
bool ReadDeckDesign(const SimJob& job, Design& design, std::string& error);

}  // namespace corvant::server
