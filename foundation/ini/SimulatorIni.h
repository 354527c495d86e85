#pragma once
// The simulator's ini file. The program never edits the installed file: it
// finds or makes the user's own copy under the user's setup folder (see
// SetupFiles.h) and uses that.

#include <string>
#include <vector>

// The path of the simulator's ini file to use, empty when there is none: the
// file the registry configures, else $TEVRAINIPATH, else the installation's
// tools/tevra/Tevra.ini, else Tevra.ini in the Windows folder; the user's copy
// of it whenever one can be found or made. Computed again on every call.
std::string GetSimulatorIniPath();
// The file the user's copy is made from, as GetSimulatorIniPath chooses it;
// empty when none is named.
std::string SimulatorIniSource();
// The folders of the user's copies of the simulator's setup files, named
// only: the product's folder in the setup hierarchy and the private folder
// that stands in when that one cannot be written. Whatever is in them is
// the simulator's settings.
std::vector<std::string> SimulatorSetupFolders();
// What the last GetSimulatorIniPath call returned.
const std::string& CurrentSimulatorIniPath();

// The simulator's setup file at a relative path ("/"-separated): the user's
// own copy (in the setup version folder, then the product folder) when there
// is one, else the installed file below tools/tevra, the folder of the
// installed ini file. Empty when none of them exists.
std::string FindSimulatorSetupFile(const std::string& relativePath);
