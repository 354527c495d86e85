#pragma once
// The profiles that belong to a design: they stand in a folder beside it,
// named after the design without its extension and followed by "-qxpFiles"
// ("/work/amp.cir" keeps its profiles in "/work/amp-qxpFiles/").

#include <string>
#include <vector>

namespace corvanta {

// The folder of the design's profiles, in native form; the design path may
// be written with "\" and a drive letter.
std::string AssociatedFolder(const std::string& designPath);
// The names of the profiles (".qxp" files, any case, no folders) in the
// design's folder, without their extension and sorted; none when the folder
// is missing.
std::vector<std::string> AssociatedProfileNames(const std::string& designPath);
// The tree of the names as JSON, {"hier":{...}}; empty for no name.
std::string AssociatedProfilesJson(const std::vector<std::string>& names);

}  // namespace corvanta
