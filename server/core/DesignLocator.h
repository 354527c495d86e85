#pragma once
// Finding the design of a new profile, which names none yet: the netlist
// beside it with its own name ("amp.qxp" and "amp.cir"), the design whose
// profile folder it is in ("amp-qxpFiles/run1.qxp" and "amp.cir"), or the
// only netlist in its folder.

#include <string>

#include "server/designinfo/DesignSource.h"

namespace corvant::server {

// The native path of the design's netlist; false when none of the three is found.
bool LocateDesign(const std::string& nativeProfilePath, const DesignSource& designs, std::string& netlist);

}  // namespace corvant::server
