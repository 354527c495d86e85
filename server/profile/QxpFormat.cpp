#include "server/profile/QxpFormat.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/win32/PathName.h"
#include "server/profile/DerateFilePaths.h"
#include "server/profile/DuplicateEntries.h"
#include "server/profile/MeasurementNames.h"
#include "server/profile/FieldTextWriter.h"
#include "server/profile/JsonFault.h"
#include "server/profile/ProfileEvents.h"
#include "server/profile/RunDataFolders.h"
#include "server/profile/TextSizeEstimate.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

bool ReadFormat(const std::optional<Json>& format, std::string& error) {
  if (!format || !format->is_number_integer() || format->get<std::int64_t>() < 1) {
    error = "the document has no valid \"format\" version";
    return false;
  }
  if (format->get<std::int64_t>() > kProfileFormat) {
    error = "the profile was written in format " + std::to_string(format->get<std::int64_t>()) +
            ", newer than format " + std::to_string(kProfileFormat) + " which this release reads";
    return false;
  }
  return true;
}

bool ReadDesign(const std::optional<Json>& member, const std::string& folder, std::string& design,
                std::string& error) {
  if (!member) return true;
  if (!member->is_string()) {
    error = "profile.design: expected a text";
    return false;
  }
  fs::path path = platform::ToNativePath(member->get_ref<const std::string&>());
  if (path.empty()) return true;
  design = (path.is_absolute() ? path : fs::path(folder) / path).lexically_normal().string();
  return true;
}

// Stored Monte Carlo results are the values of the last analysis's runs:
// more of them than it made (or than the settings ask for) come from
// elsewhere, and every window would spend its time on them.
bool CheckStoredRuns(const MonteCarloSection& section, std::string& error) {
  std::uint64_t runs = 0;
  if (auto made = section.engineState.find("runs");
      made != section.engineState.end() && made->is_number_unsigned())
    runs = made->get<std::uint64_t>();
  std::string asked;
  section.settings.numOfRuns(asked);
  char* end = nullptr;
  const unsigned long long setting = std::strtoull(asked.c_str(), &end, 10);
  if (!asked.empty() && end && *end == '\0') runs = std::max<std::uint64_t>(runs, setting);
  if (runs == 0) return true;
  for (std::size_t i = 0; i < section.specifications.size(); ++i) {
    std::vector<double> results;
    section.specifications[i].getResults(results);
    if (results.size() <= runs) continue;
    error = "profile.monteCarlo.specifications[" + std::to_string(i) + "].results: " +
            std::to_string(results.size()) + " values, more than the " + std::to_string(runs) +
            " runs of the Monte Carlo analysis";
    return false;
  }
  return true;
}

// The plotter's swept parameters and measurements are on (1) or off (0); a
// state it does not know would be taken for on by one window and for
// neither by another.
template <class Item>
bool CheckPlotterStates(const ObjectList<Item>& items, const char* list, std::string& error) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    int state = 0;
    items[i].state(state);
    if (state == 0 || state == 1) continue;
    error = std::string("profile.parametricPlot.") + list + "[" + std::to_string(i) + "].state: " +
            std::to_string(state) + " is no state the plotter knows (0 off, 1 on)";
    return false;
  }
  return true;
}

}  // namespace

std::string DesignPathIn(const std::string& design, const std::string& folder) {
  fs::path relative = fs::path(design).lexically_relative(folder);
  return (relative.empty() ? fs::path(design) : relative).generic_string();
}

bool ParseProfile(std::string_view text, const std::string& folder, ProfileContents& contents, std::string& error,
                  const ReadStop& stop) {
  // Checked before parsing: destruction of a document recurses.
  if (error = DescribeJsonDepthFault(text); !error.empty()) return false;
  ProfileContents read;
  const ProfileRead found = ReadProfileEvents(text, read, stop);
  if (found.stopped) {
    error = kReadStopped;
    return false;
  }
  if (!found.complete) {
    error = DescribeJsonFault(text);
    return false;
  }
  // The reading stops looking at the first member of the wrong type; a
  // member given twice anywhere is still what is said first.
  if (found.repeatedKey || (!found.fieldFault.empty() && !FindRepeatedMember(text).empty())) {
    error = DescribeRepeatedMember(text);
    return false;
  }
  if (!found.object) {
    error = "the document is no JSON object, so no profile";
    return false;
  }
  if (!ReadFormat(found.format, error) || !ReadDesign(found.design, folder, read.designPath, error)) return false;
  if (!found.fieldFault.empty()) {
    error = found.fieldFault;
    return false;
  }
  if (!FindOverlongMeasurement(read, error) || !CheckStoredRuns(read.monteCarlo, error) ||
      !CheckPlotterStates(read.parametricPlot.parameters, "parameters", error) ||
      !CheckPlotterStates(read.parametricPlot.specifications, "specifications", error) ||
      !FindDuplicateEntry(read, error))
    return false;
  if (!SimulationProfilesApart(read.simulationProfiles, error)) {
    error = "profile.simulationProfiles: " + error;
    return false;
  }
  if (!CheckRecordedStamps(read.dataFiles, error)) return false;
  ResolveDerateFiles(read.smoke.settings, folder);
  if (read.optimizer.runs.empty()) read.optimizer.runs.emplace_back();
  contents = std::move(read);
  return true;
}

std::string FormatProfile(const ProfileContents& contents, const std::string& folder) {
  std::string text;
  // The design path, the format's member and the data files' stamps beside the contents.
  TextSizeEstimate stamps;
  stamps(kDataFilesKey, contents.dataFiles);
  text.reserve(EstimatedText(contents) + contents.designPath.size() + 64 + stamps.Size());
  FieldTextWriter document(text, 0, false);
  document(kFormatKey, kProfileFormat);
  if (!contents.designPath.empty()) document(kDesignKey, DesignPathIn(contents.designPath, folder));
  // Visiting only reads the fields here; each class lists them once, for
  // both directions. The derate files are written as the file keeps them
  // for the time of the visit, and are then as they were.
  ProfileContents& visited = const_cast<ProfileContents&>(contents);
  CSmokeSettings inMemory = DerateFilesRelativeTo(visited.smoke.settings, folder);
  std::swap(inMemory, visited.smoke.settings);
  visited.VisitFields(document);
  std::swap(inMemory, visited.smoke.settings);
  if (!contents.dataFiles.Entries().empty()) document(kDataFilesKey, contents.dataFiles);
  document.Rest(contents.extra, KeysOf<ProfileContents>());
  document.Close();
  text += '\n';
  return text;
}

}  // namespace corvant::server
