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

// Whether a run of the design can have the vector (lower case): a node
// voltage "v(node)" of a node some part of the design joins (or ground), a
// current or device quantity of a part of the design. Names inside a
// subcircuit call ("v(x1.n3)") and vectors of other kinds pass: only the
// simulator knows them. False with a text naming the node or part.
bool DesignHasVector(const Design& design, std::string_view vector, std::string& error);

// The simulator's name of the parameter that holds a part's value, for a
// part of that letter: "resistance" for R, "dc" for V, ...; null for a kind
// whose value the simulator cannot change in a loaded circuit.
const char* DeviceValueParameter(char kind);

// What a run sets in its deck's loaded circuit instead of writing values
// into a deck of its own: a parameter's value, or a part's (of a kind that
// DeviceValueParameter knows); each value a number text. The overrides that
// cannot be changes (a part of another kind) stay in `inDeck`, for the
// run's own deck. False with a text for an override Design::WriteStatements
// would refuse.
bool BuildCircuitChanges(const Design& design, const std::vector<ValueOverride>& overrides,
                         std::vector<CircuitChange>& changes, std::vector<ValueOverride>& inDeck,
                         std::string& error);

}  // namespace corvant::server
