#pragma once
// The viewer's class in the registry: the advanced-run class with the
// viewer's program file as its local server, and its ProgID. The suite's
// start-up runs the viewer with "/regserver" when the registration is
// missing or names another file; for a user (the suite then sets
// OAPERUSERTLIBREG=1 for the run) the entries go to the user's own classes.

#include <string>

namespace corvant::waveview {

// Writes the entries naming programFile, or removes them; false when the
// registry refused.
bool RegisterViewerClass(const std::string& programFile);
bool UnregisterViewerClass();

}  // namespace corvant::waveview
