#include "server/profile/QxpFormat.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/win32/PathName.h"
#include "server/profile/DerateFilePaths.h"
#include "server/profile/FieldTextWriter.h"
#include "server/profile/JsonFault.h"
#include "server/profile/ProfileChecks.h"
#include "server/profile/ProfileEvents.h"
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
  if (!CheckProfileContents(read, error)) return false;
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
