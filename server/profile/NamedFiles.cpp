/*
 * Lists the files a profile's text names and the files its runs read or write. FilesNamedInProfile
 * parses the text and keeps every string value that resolves, relative to the profile's folder, to
 * an existing regular file. FilesOfProfile adds the design's netlist with the files it includes,
 * the simulation profiles in the design's folder with their measurements files, and the profile's
 * log and table files.
 */
#include "server/profile/NamedFiles.h"

#include <filesystem>

#include "platform/win32/PathName.h"
#include "server/design/NetlistReader.h"
#include "server/design/SimulationProfile.h"
#include "server/profile/JsonDocument.h"
#include "server/profile/JsonFault.h"
#include "server/profile/ProfileContents.h"
#include "server/profile/ProfilePaths.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

// Longer texts are no paths the file system takes.
constexpr std::size_t kMaxPathLength = 4096;

fs::path InFolder(const std::string& text, const std::string& folder) {
  const fs::path path = platform::ToNativePath(text);
  return (path.is_absolute() ? path : fs::path(folder) / path).lexically_normal();
}

// The netlist and every file it includes, as far as they can be read.
std::vector<fs::path> DesignFiles(const fs::path& netlist) {
  // Records every path the reader asks the loader for, whether or not it loads. The read's own
  // result and error are ignored.
  std::vector<fs::path> asked;
  const NetlistFileLoader load = FileSystemLoader();
  NetlistText text;
  std::string error;
  ReadNetlistText(
      netlist,
      [&](const fs::path& file, std::string& contents, std::string& why) {
        asked.push_back(file);
        return load(file, contents, why);
      },
      text, error);
  return asked;
}

}  // namespace

NamedFiles FilesNamedInProfile(std::string_view text, const std::string& folder) {
  // Too-deep nesting is refused before parsing and gives an empty result.
  if (!DescribeJsonDepthFault(text).empty()) return {};
  const Json document = ParseJsonDocument(text);
  if (document.is_discarded() || !document.is_object()) return {};
  NamedFiles named;
  // The design may be missing and still be the profile's.
  if (auto design = document.find("design"); design != document.end() && design->is_string() &&
                                             !design->get_ref<const std::string&>().empty())
    named.design = InFolder(design->get_ref<const std::string&>(), folder).string();
  // Depth-first walk over values with an explicit stack. Object keys are never visited, and the
  // design string is met again, so an existing design also lands in files.
  std::vector<const Json*> pending{&document};
  while (!pending.empty()) {
    const Json* value = pending.back();
    pending.pop_back();
    if (value->is_structured()) {
      for (const Json& member : *value) pending.push_back(&member);
      continue;
    }
    if (!value->is_string()) continue;
    const std::string& name = value->get_ref<const std::string&>();
    // Empty strings, overlong strings and strings holding a NUL are skipped before any file-system
    // call.
    if (name.empty() || name.size() > kMaxPathLength || name.find('\0') != std::string::npos) continue;
    // The error_code overload keeps a failing check from throwing; such a name counts as no file.
    std::error_code error;
    const fs::path path = InFolder(name, folder);
    if (fs::is_regular_file(path, error)) named.files.push_back(path.string());
  }
  return named;
}

RunFiles FilesOfProfile(std::string_view text, const std::string& profilePath) {
  std::error_code error;
  const std::string profile = fs::absolute(profilePath, error).string();
  RunFiles run{FilesNamedInProfile(text, fs::path(profile).parent_path().string()), {}, DataFolder(profile),
               WorkingDataFolder(profile)};
  const std::string& design = run.named.design;
  if (!design.empty()) {
    for (const fs::path& file : DesignFiles(design)) run.files.push_back(file.string());
    SimulationProfile simulation;
    for (const fs::path& file : FindSimulationProfiles(fs::path(design).parent_path())) {
      simulation.path = file;
      run.files.push_back(file.string());
      run.files.push_back(simulation.MeasurementsPath().string());
    }
  }
  // Each kind is added only when ProfileFilePath succeeds, even when the design is empty.
  for (const int kind : {kLegacyOptimizerFile, kOptimizerLogFile, kMonteCarloLogFile, kSensitivityLogFile,
                         kSmokeLogFile, kPPlotLogFile, kSweepTableFile}) {
    std::string path;
    if (ProfileFilePath(profile, design, kind, path)) run.files.push_back(path);
  }
  // The saved sweep table is always listed.
  run.files.push_back(SavedSweepTablePath(profile));
  return run;
}

}  // namespace corvant::server
