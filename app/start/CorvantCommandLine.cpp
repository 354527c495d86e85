#include "app/start/CorvantCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "app/document/ProfileFiles.h"
#include "app/document/ProfileLock.h"
#include "app/manager/CorvantManager.h"
#include "app/start/ShellStrings.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/types/CheckedFormat.h"
#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/PathName.h"
#include "server/profile/NamedFiles.h"
#include "server/profile/ProfileFile.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned long kUsageMessage = 2143;

// A problem with what it is about; the detail only where the message names
// more than the subject.
corvant::app::CommandLineCheck Problem(corvant::app::CommandLineProblem problem, std::string subject,
                                       std::string detail = {}) {
  return {problem, std::move(subject), std::move(detail)};
}

std::string Formatted(UINT id, const std::string& subject) {
  CString format;
  format.LoadString(id);
  return corvant::core::FormatChecked(format.str(), subject);
}

// Whether two native paths name one file: the same file when both exist
// (links and other spellings included), the same normalised path otherwise.
bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  if (fs::exists(first, error) && fs::exists(second, error)) return fs::equivalent(first, second, error);
  const auto normal = [&error](const std::string& path) { return fs::absolute(path, error).lexically_normal(); };
  return normal(first) == normal(second);
}

// The role of the profile's file that the output would replace; none when
// the output is no file of the profile's.
std::optional<std::string> ProfileFileAt(const std::string& output, const std::string& profile) {
  using corvant::app::ProfileFiles;
  using corvant::platform::ToNativePath;
  const std::pair<std::string, const char*> own[] = {
      {ToNativePath(profile), "the profile"},
      {ToNativePath(ProfileFiles::WorkingCopyOf(profile)), "the profile's working copy"},
      {ToNativePath(ProfileFiles::BackupOf(profile)), "the profile's backup"},
      {corvant::app::ProfileLock::LockPathOf(ToNativePath(profile)), "the profile's lock file"}};
  for (const auto& [path, role] : own) {
    if (SameFile(output, path)) return role;
  }
  const std::optional<std::string> text =
      corvant::platform::ReadFileContents(ToNativePath(profile), corvant::server::kMaxProfileSize);
  if (!text) return std::nullopt;
  const fs::path folder = fs::path(ToNativePath(profile)).parent_path();
  const corvant::server::NamedFiles named =
      corvant::server::FilesNamedInProfile(*text, folder.empty() ? std::string(".") : folder.string());
  if (!named.design.empty() && SameFile(output, named.design)) return "the profile's design";
  for (const std::string& file : named.files) {
    if (SameFile(output, file)) return "a file the profile names";
  }
  return std::nullopt;
}

}  // namespace

namespace corvant::app {

CommandLineCheck CheckCommandLine(const CCorvantCommandLineInfo& info) {
  if (!info.GetUnknownSwitches().empty()) return Problem(CommandLineProblem::kUnknownSwitch, info.GetUnknownSwitches()[0]);
  for (int i = 0; i < info.GetRunNameCount(); ++i) {
    if (CCorvantManager::AnalysisTypeFromName(info.GetRunName(i)) == AnalysisNone)
      return Problem(CommandLineProblem::kBadArgument, info.GetRunName(i));
  }
  if (!info.GetBadExitOptions().empty()) return Problem(CommandLineProblem::kBadArgument, info.GetBadExitOptions()[0]);
  if (info.HasOutputWithoutFile()) return Problem(CommandLineProblem::kBadArgument, "Output");
  if (!info.GetExtraPaths().empty()) return Problem(CommandLineProblem::kBadArgument, info.GetExtraPaths()[0]);
  const std::string profile = info.m_strFileName.str();
  if (profile.empty()) {
    // A batch start with nothing to open would wait for ever.
    if (info.AsksForBatch()) return Problem(CommandLineProblem::kNoProfile, {});
    return {};
  }
  if (std::string why = ProfileFiles::NameProblem(profile); !why.empty())
    return Problem(CommandLineProblem::kProfileNameRefused, profile, why);
  const std::string native = corvant::platform::ToNativePath(profile);
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0) return Problem(CommandLineProblem::kProfileMissing, profile);
  if (S_ISDIR(status.st_mode)) return Problem(CommandLineProblem::kProfileIsFolder, profile);
  if (!S_ISREG(status.st_mode) || ::access(native.c_str(), R_OK) != 0)
    return Problem(CommandLineProblem::kProfileUnreadable, profile);
  const std::string output = info.m_strOutputFile.str();
  if (output.empty()) return {};
  // Character devices (/dev/null, a terminal) take the output as a file does.
  if (::stat(corvant::platform::ToNativePath(output).c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISCHR(status.st_mode))
    return Problem(CommandLineProblem::kOutputNotAFile, output);
  if (std::optional<std::string> role = ProfileFileAt(corvant::platform::ToNativePath(output), profile))
    return Problem(CommandLineProblem::kOutputIsProfiles, output, *role);
  return {};
}

std::string UsageText() {
  std::string text;
  GetCatalogMessageBody(text, kCorvantCatalog, kUsageMessage, ProgramFileName().c_str());
  return text;
}

std::string ProblemText(const CommandLineCheck& check) {
  switch (check.problem) {
    case CommandLineProblem::kNone:
      return {};
    case CommandLineProblem::kUnknownSwitch:
      return Formatted(kUnknownSwitchId, check.subject) + "\n\n" + UsageText();
    case CommandLineProblem::kBadArgument:
    case CommandLineProblem::kNoProfile:
      return UsageText();
    case CommandLineProblem::kProfileMissing:
      return Formatted(kProfileMissingId, check.subject);
    case CommandLineProblem::kProfileIsFolder:
      return Formatted(kProfileIsFolderId, check.subject);
    case CommandLineProblem::kProfileUnreadable:
      return Formatted(kProfileUnreadableId, check.subject);
    case CommandLineProblem::kProfileNameRefused:
      return check.detail;
    case CommandLineProblem::kOutputNotAFile:
      return Formatted(kOutputNotAFileId, check.subject);
    case CommandLineProblem::kOutputIsProfiles: {
      CString format;
      format.LoadString(kOutputIsProfilesId);
      return corvant::core::FormatChecked(format.str(), check.subject, check.detail);
    }
  }
  return {};
}

}  // namespace corvant::app
