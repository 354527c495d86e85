#pragma once
// The title of the Smoke grid: "Smoke - <profile>", whether the profile's
// simulation data is out of date, the derating of the results, a mark when
// the derating was changed since the run, and the component filter.

#include "platform/mfc/String.h"

namespace corvant::smoke {

// "Smoke - <profile>", then "  ( out of date )" when asked, then
// "  [ <derating> ]" (left out for an empty derating unless it changed),
// " *" when the derating changed since the run, and
// " Component Filter = [ <filter>] ".
CString SmokeTitle(const CString& profile, bool outOfDate, const CString& derating, const CString& filter,
                   bool deratingChanged);

}  // namespace corvant::smoke
