#pragma once
// The sensitivity parameters a design offers before the user picks any: every
// value of every part that the analyses may vary, as the design writes it.

#include <vector>

#include "server/datamodel/SensitivityData.h"
#include "server/designinfo/DesignSource.h"

namespace corvant::server {

// Appends one new parameter per varied value; the caller owns them.
void AppendDefaultSensParameters(const DesignInfo& design, std::vector<CSensParameter*>& list);

}  // namespace corvant::server
