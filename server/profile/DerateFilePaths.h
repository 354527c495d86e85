#pragma once
// The smoke settings' derate files as a profile keeps them: a file in the
// profile's folder (or a folder in it) by its path relative to that folder,
// so that a copied or moved project names its own file, not the one of the
// folder it came from; any other by its absolute path, as before. In memory
// every such file is an absolute path. A plain name that no file beside the
// profile has stays a name, found along the library path as before.

#include <string>

#include "server/datamodel/SmokeData.h"

namespace corvant::server {

// One derate file as a profile file in the native `folder`, or a person
// editing its settings, names it: the absolute path it stands for, or the
// plain name to find along the library path.
std::string ResolveDerateFile(const std::string& value, const std::string& folder);

// Whether the settings name any derate file.
bool NamesDerateFile(const CSmokeSettings& settings);

// After a read from a profile file in the native `folder`.
void ResolveDerateFiles(CSmokeSettings& settings, const std::string& folder);

// The settings as a profile file in the native `folder` keeps them.
CSmokeSettings DerateFilesRelativeTo(const CSmokeSettings& settings, const std::string& folder);

}  // namespace corvant::server
