/*
 * Derives every path the program keeps for a profile from one base: the folder and file name, less
 * a working-copy or profile extension. The working copy, data folders, logs, sweep tables and
 * converted references all add suffixes to that base. ProfilesSharingBase lists the sibling names
 * that would reduce to the same base.
 */
#include "server/profile/ProfilePaths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/win32/PathName.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

bool SameLetters(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The file name less the extension when it ends with it (its case as
// asked) and keeps a name.
std::optional<std::string> Less(const std::string& name, std::string_view extension, bool anyCase = false) {
  // The name must stay non-empty once the extension is cut, so ".qxp" on its own is no match and
  // keeps its whole name.
  if (name.size() <= extension.size()) return std::nullopt;
  const std::string_view end = std::string_view(name).substr(name.size() - extension.size());
  const bool ends = anyCase ? std::equal(end.begin(), end.end(), extension.begin(), extension.end(), SameLetters)
                            : end == extension;
  if (!ends) return std::nullopt;
  return name.substr(0, name.size() - extension.size());
}

std::string FileName(const std::string& path) { return fs::path(platform::ToNativePath(path)).filename().string(); }

}  // namespace

bool IsPlainFileName(const std::string& name) {
  // The separator set is built with an explicit length of three so that the NUL character is part
  // of it.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string ProfileBase(const std::string& profilePath) {
  const fs::path path(platform::ToNativePath(profilePath));
  const std::string name = path.filename().string();
  // The working-copy extension is tried first and only in its exact case, then ".qxp" in any case:
  // "d/f.$xp" and "d/F.QXP" give "d/f" and "d/F", while "d/f.v2" stays "d/f.v2".
  const std::string base =
      Less(name, kWorkingCopyExtension).value_or(Less(name, kProfileExtension, true).value_or(name));
  return (path.parent_path() / base).string();
}

bool HasProfileExtension(const std::string& path) { return Less(FileName(path), kProfileExtension, true).has_value(); }

std::string WorkingCopyPath(const std::string& profilePath) {
  return ProfileBase(profilePath) + std::string(kWorkingCopyExtension);
}

bool IsWorkingCopyName(const std::string& path) { return Less(FileName(path), kWorkingCopyExtension).has_value(); }

std::vector<std::string> ProfilesSharingBase(const std::string& profilePath) {
  // A working copy's name maps onto another profile's base, so it has no siblings of its own.
  if (IsWorkingCopyName(profilePath)) return {};
  const std::string native = platform::ToNativePath(profilePath);
  const std::string base = ProfileBase(native);
  std::vector<std::string> names = {base};
  // "qxp" in each of its 2^3 cases.
  for (int cases = 0; cases < 8; ++cases) {
    std::string extension(kProfileExtension);
    for (int letter = 0; letter < 3; ++letter) {
      if (cases & (1 << letter)) extension[letter + 1] = static_cast<char>(std::toupper(extension[letter + 1]));
    }
    names.push_back(base + extension);
  }
  // The path itself is dropped only when it is spelt exactly as one of the generated names, native
  // and in the same case.
  std::erase(names, native);
  return names;
}

bool ProfileFilePath(const std::string& profilePath, const std::string& designPath, int kind, std::string& path) {
  static constexpr std::array<std::pair<int, const char*>, 6> kSuffixes = {{{kLegacyOptimizerFile, ".opt"},
                                                                            {kOptimizerLogFile, ".opt.log"},
                                                                            {kMonteCarloLogFile, ".monte.log"},
                                                                            {kSensitivityLogFile, ".sens.log"},
                                                                            {kSmokeLogFile, ".smoke.log"},
                                                                            {kPPlotLogFile, ".pplot.log"}}};
  if (kind == kDesignNetlistFile || kind == kDesignPropertyMapFile) {
    if (designPath.empty()) return false;
    path = designPath;
    return true;
  }
  if (kind == kSweepTableFile) {
    // The sweep table keeps the saved table's file name but lives in the working data: "d/f.qxp"
    // gives "d/f.$xp-data/f.tbl".
    path = (fs::path(WorkingDataFolder(profilePath)) / fs::path(SavedSweepTablePath(profilePath)).filename()).string();
    return true;
  }
  auto suffix = std::find_if(kSuffixes.begin(), kSuffixes.end(), [&](const auto& entry) { return entry.first == kind; });
  if (suffix == kSuffixes.end()) return false;
  // Log and optimizer files add their suffix to the base, so "d/f.qxp" with kind 6 gives
  // "d/f.opt.log".
  path = ProfileBase(profilePath) + suffix->second;
  return true;
}

std::string DataFolder(const std::string& profilePath) {
  return ProfileBase(profilePath) + "-data";
}

std::string WorkingDataFolder(const std::string& profilePath) { return WorkingCopyPath(profilePath) + "-data"; }

std::string SavedSweepTablePath(const std::string& profilePath) { return ProfileBase(profilePath) + ".tbl"; }

bool DataFilePath(const std::string& directory, const std::string& fileName, std::string& path) {
  if (directory.empty() || !IsPlainFileName(fileName)) return false;
  path = (fs::path(platform::ToNativePath(directory)) / fileName).string();
  return true;
}

std::string ConvertedReferenceName(std::string_view referenceFile) {
  // With no separator, find_last_of returns npos, and npos + 1 wraps to 0, so the whole text is
  // the name; a trailing separator leaves it empty.
  std::string name(referenceFile.substr(referenceFile.find_last_of("/\\") + 1));
  if (name.empty()) return {};
  // Only the last dot is replaced: "a.b.txt" gives "a.b_txt.csd", and a name without a dot just
  // gains ".csd".
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name[dot] = '_';
  return name + ".csd";
}

std::string ConvertedReferencePath(const std::string& profilePath, std::string_view referenceFile) {
  const std::string name = ConvertedReferenceName(referenceFile);
  if (name.empty()) return {};
  std::error_code error;
  // When absolute() fails, the native path is used as it stands; the leading "." on the name marks
  // the file as one of the working data's own.
  const fs::path profile = fs::absolute(platform::ToNativePath(profilePath), error);
  return (fs::path(WorkingDataFolder((error ? fs::path(platform::ToNativePath(profilePath)) : profile).string())) /
          ("." + name))
      .string();
}

}  // namespace corvant::server
