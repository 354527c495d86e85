/*
 * Finds the netlist of a profile that names no design yet, trying three rules in order and
 * stopping at the first that gives one. First comes a netlist with the profile's stem in its
 * folder. Next, when the folder's name ends with the suffix, comes a netlist named by the rest of
 * that name in the folder's parent. Last comes the folder's only netlist. NetlistsIn lists and
 * sorts the files the DesignSource takes as netlists, and FindByStem takes the first whose stem
 * matches.
 */
#include "server/core/DesignLocator.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

constexpr std::string_view kProfileFolderSuffix = "-qxpFiles";

// The netlists of a folder, sorted by name.
std::vector<fs::path> NetlistsIn(const fs::path& folder, const DesignSource& designs) {
  std::vector<fs::path> netlists;
  std::error_code error;
  // An empty folder, as from a bare file name, is read as the current directory; a folder that
  // cannot be read ends the loop with no netlists.
  for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, error)) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && designs.IsNetlistName(entry.path().string())) {
      netlists.push_back(entry.path());
    }
  }
  // Sorting makes both the first stem match and the single-netlist answer independent of the
  // directory's order.
  std::sort(netlists.begin(), netlists.end());
  return netlists;
}

bool FindByStem(const fs::path& folder, const std::string& stem, const DesignSource& designs, std::string& netlist) {
  for (const fs::path& candidate : NetlistsIn(folder, designs)) {
    if (candidate.stem() == stem) {
      netlist = candidate.string();
      return true;
    }
  }
  return false;
}

}  // namespace

bool LocateDesign(const std::string& nativeProfilePath, const DesignSource& designs, std::string& netlist) {
  fs::path profile(nativeProfilePath);
  fs::path folder = profile.parent_path();
  if (FindByStem(folder, profile.stem().string(), designs, netlist)) return true;
  std::string folderName = folder.filename().string();
  // The size test keeps a folder named only "-qxpFiles" from giving an empty stem; "amp-qxpFiles"
  // (12 characters) less 9 gives "amp".
  if (folderName.size() > kProfileFolderSuffix.size() && folderName.ends_with(kProfileFolderSuffix) &&
      FindByStem(folder.parent_path(), folderName.substr(0, folderName.size() - kProfileFolderSuffix.size()),
                 designs, netlist)) {
    return true;
  }
  std::vector<fs::path> netlists = NetlistsIn(folder, designs);
  // None or several netlists both fail, and netlist is left as it was.
  if (netlists.size() != 1) return false;
  netlist = netlists.front().string();
  return true;
}

}  // namespace corvant::server
