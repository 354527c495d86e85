#pragma once
// The automation request that adds optimizer parameters by name: a text of
// component and parameter names in turn, separated by any of "|", "?", "*"
// and line feeds ("R1|RVAL|C2|CVAL"). An empty parameter name takes every
// parameter of its component ("R1||C2|CVAL"). A delimiter at the very end
// ends the list and adds no name: "R1|RVAL|" names one pair, and "R1|"
// names a component without its parameter, which is an error ("R1||" takes
// every parameter of R1).
//
// The names are matched against the design's property map; what the grid
// already lists is overwritten, the rest appended. Names are outside input:
// they only ever fill the messages' arguments.

#include <vector>

#include "model/QXPropertyMap.h"
#include "platform/mfc/String.h"

namespace corvant::optimizer {

struct ParameterName {
  CString component;
  CString parameter;  // empty: every parameter of the component
};

// The pairs of the text; false, having said why in the output window
// (catalog message 2155 for an odd number of names, 2175 for none), when
// the text names no pairs.
bool ParseParameterList(const char* text, std::vector<ParameterName>& names);

// The property-map entries the names give, by index into the map, in the
// order the map holds them per name: those whose flag in `listed` is set go
// to `overwrite` (each said in the output window as overridden), the others
// to `append`; every entry found gets its flag set, so that a later name
// finding it again overwrites it. A name that finds nothing is said in the
// output window (catalog message 2159, or 2170 for a component alone).
// True when any name found an entry.
bool MatchParameterNames(const std::vector<ParameterName>& names, const std::vector<CQXPropertyMap>& map,
                         std::vector<bool>& listed, std::vector<int>& overwrite, std::vector<int>& append);

}  // namespace corvant::optimizer
