#pragma once
// The waveform viewer installed beside the program (corvant_waveview in the
// program's own folder). The program starts it when no viewer answers: it
// is registered as the advanced-run class's server whenever the class has
// no server, or one whose program file is not there. A viewer it started
// does not outlive it.

#include <string>

namespace corvant::app {

std::string InstalledViewerPath();

// Registers the installed viewer when the registration needs it; true when
// it did (a new try to reach the viewer may then succeed). When it is needed
// but the program file is not there (or cannot be run), `missing` says so,
// naming the file: that, not the registration, is what the user must mend.
bool RegisterInstalledViewer(std::string* missing = nullptr);

// For the program's end: the viewers it started end with it (after a few
// seconds at most); one the user started stays.
void EndStartedViewers();

}  // namespace corvant::app
