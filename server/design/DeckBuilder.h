#pragma once
// Makes the deck of one run: the design's statements with some values
// replaced, ".save" lines for the vectors wanted, the simulation profile's
// options and analysis line, and ".end".

#include <string>
#include <vector>

#include "server/design/Design.h"
#include "server/design/SimulationProfile.h"
#include "server/sim/SimJob.h"

namespace corvant::server {

// Fills the job's deck, vectors (lower case, each once), analysis kind and
// scale name; the time limit is left as it is. A vector is a node voltage
// "v(node)", a current "i(v1)", "i(r1)" or "i(q1:c)" (see VectorNames.h), a
// device quantity "@r1[p]" or a vector's plain name; a voltage between two
// nodes is asked for as the two voltages. No vectors: the run keeps every vector. False with a text for a
// bad override (see Design::WriteStatements) or vector name.
bool BuildDeck(const Design& design, const SimulationProfile& profile, const std::vector<ValueOverride>& overrides,
               const std::vector<std::string>& vectors, SimJob& job, std::string& error);

}  // namespace corvant::server
