#include "app/start/CorvantCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/document/AnalysisDump.h"
#include "app/document/ProfileFiles.h"
#include "app/document/ProfileLock.h"
#include "app/manager/CorvantManager.h"
#include "app/start/SettingsPlaces.h"
#include "app/start/ShellStrings.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/types/CheckedFormat.h"
#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/ElidedText.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TextBuffer.h"
#include "server/profile/NamedFiles.h"
#include "server/profile/ProfileFile.h"
#include "server/sim/SimulatorStartup.h"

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

// Whether the native path is the folder or reaches into it, links followed.
bool InFolder(const std::string& path, const std::string& folder) {
  const fs::path real = corvant::platform::RealPath(path);
  const fs::path realFolder = corvant::platform::RealPath(folder);
  return std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end()).first == realFolder.end();
}

// The role of the file of the profile's that the output would replace, or
// of the folder it would go into; none when the output is no such file.
// Every file a run reads or writes counts: a run would read the grids as
// its input, or replace the output under the batch's feet.
std::optional<std::string> ProfileFileAt(const std::string& output, const std::string& profile) {
  using corvant::app::ProfileFiles;
  using corvant::platform::ToNativePath;
  // The program keeps its files beside the file a link leads to.
  const std::string native = ProfileFiles::RealProfilePath(ToNativePath(profile));
  const corvant::server::RunFiles run =
      corvant::server::FilesOfProfile(
          corvant::platform::ReadFileContents(native, corvant::server::kMaxProfileSize).value_or(""), native);
  constexpr const char* kRunsFile = "a file the program reads or writes for the profile";
  const std::string workingCopy = ProfileFiles::WorkingCopyOf(native);
  // The simulator's workers start in the profile's folder.
  const fs::path folder = fs::path(native).parent_path();
  std::vector<std::pair<std::string, const char*>> roles = {
      {native, "the profile"},
      {workingCopy, "the profile's working copy"},
      {ProfileFiles::BackupOf(native), "the profile's backup"},
      {corvant::app::ProfileLock::LockPathOf(native), "the profile's lock file"},
      {corvant::app::AnalysisDumpPath(workingCopy, corvant::app::kMonteCarloDumpSuffix), kRunsFile},
      {corvant::app::AnalysisDumpPath(workingCopy, corvant::app::kSmokeDumpSuffix), kRunsFile},
      {(folder / corvant::server::kSimulatorStartupFile).string(), corvant::app::kSimulatorStartupRole}};
  if (!run.named.design.empty()) roles.emplace_back(run.named.design, "the profile's design");
  for (const std::string& file : run.named.files) roles.emplace_back(file, "a file the profile names");
  for (const std::string& file : run.files) roles.emplace_back(file, kRunsFile);
  for (const auto& [path, role] : roles) {
    if (!path.empty() && corvant::platform::SameFile(output, path)) return role;
  }
  if (ProfileFiles::IsKeptAside(native, output)) return "a working copy of the profile kept aside or its data";
  // A save's temporary file, which the next open deletes as left over.
  if (ProfileFiles(native).IsLeftoverTemporary(output)) return "a temporary file of a save of the profile";
  if (InFolder(output, run.dataFolder)) return "a file of the profile's data folder";
  if (InFolder(output, run.workingDataFolder)) return "a file of the data of the profile's runs not yet saved";
  return std::nullopt;
}

// Whether the native path is the place's file, or a file in its folder as
// the place's kind counts them, links followed.
bool Reaches(const std::string& output, const corvant::app::SettingsPlace& place) {
  using Kind = corvant::app::SettingsPlace::Kind;
  switch (place.kind) {
    case Kind::kFile:
      return corvant::platform::SameFile(output, place.path);
    case Kind::kFolder:
      return InFolder(output, place.path);
    case Kind::kFilesOfFolder:
      return fs::path(corvant::platform::RealPath(output)).parent_path() ==
             fs::path(corvant::platform::RealPath(place.path));
  }
  return false;
}

// The role of the installation's or the user's settings file that the
// output would replace, or of the folder it would go into; none when it is
// no such file.
std::optional<std::string> SettingsFileAt(const std::string& output) {
  for (const corvant::app::SettingsPlace& place : corvant::app::SettingsPlaces()) {
    if (!place.path.empty() && Reaches(output, place)) return place.role;
  }
  return std::nullopt;
}

// The exit a switch asks for: "", "Prompt" or "NoSave", in any case.
std::string ExitOption(const std::string& exitSwitch) {
  return exitSwitch.size() > 5 ? exitSwitch.substr(5) : "";
}

// The file an output switch names, as the program will reach it.
fs::path OutputPath(const std::string& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(corvant::platform::ToNativePath(file), error);
  return (error ? fs::path(file) : absolute).lexically_normal();
}

// The first two switches of the command line that ask for different exits
// or outputs (the later one would silently win), as they were given.
std::optional<std::pair<std::string, std::string>> Contradiction(const CCorvantCommandLineInfo& info) {
  // Registering and unregistering at once would leave the registration as
  // whichever ran last, and say nothing.
  if (info.IsRegServer() && info.IsUnregServer()) return std::make_pair("RegServer", "UnregServer");
  const std::vector<std::string>& exits = info.GetExitSwitches();
  for (const std::string& later : exits) {
    if (!corvant::platform::EqualsNoCase(ExitOption(later), ExitOption(exits.front())))
      return std::make_pair(exits.front(), later);
  }
  const std::vector<std::string>& outputs = info.GetOutputFiles();
  for (const std::string& later : outputs) {
    if (OutputPath(later) != OutputPath(outputs.front()))
      return std::make_pair("Output:" + outputs.front(), "Output:" + later);
  }
  return std::nullopt;
}

}  // namespace

namespace corvant::app {

void AnchorOutputFile(CCorvantCommandLineInfo& info) {
  if (info.m_strOutputFile.IsEmpty()) return;
  std::error_code error;
  const fs::path anchored = fs::absolute(corvant::platform::ToNativePath(info.m_strOutputFile.str()), error);
  if (!error) info.m_strOutputFile = anchored.string().c_str();
}

CommandLineCheck CheckProfilePath(const std::string& profile) {
  if (std::string why = ProfileFiles::NameProblem(profile); !why.empty())
    return Problem(CommandLineProblem::kProfileNameRefused, profile, why);
  const std::string native = corvant::platform::ToNativePath(profile);
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Problem(CommandLineProblem::kProfileMissing, profile);
    // There, but not to be reached: a loop of links, a folder it may not enter.
    return Problem(CommandLineProblem::kProfileUnreadable, profile,
                   corvant::platform::FileErrorText(corvant::platform::Win32ErrorFromErrno(errno)));
  }
  if (S_ISDIR(status.st_mode)) return Problem(CommandLineProblem::kProfileIsFolder, profile);
  if (!S_ISREG(status.st_mode) || ::access(native.c_str(), R_OK) != 0)
    return Problem(CommandLineProblem::kProfileUnreadable, profile);
  return {};
}

CommandLineCheck CheckCommandLine(const CCorvantCommandLineInfo& info) {
  if (!info.GetUnknownSwitches().empty()) return Problem(CommandLineProblem::kUnknownSwitch, info.GetUnknownSwitches()[0]);
  if (!info.GetRunWithoutName().empty()) return Problem(CommandLineProblem::kRunWithoutName, info.GetRunWithoutName());
  for (int i = 0; i < info.GetRunNameCount(); ++i) {
    if (CCorvantManager::AnalysisTypeFromName(info.GetRunName(i)) == AnalysisNone)
      return Problem(CommandLineProblem::kUnknownAnalysis, info.GetRunName(i));
  }
  if (!info.GetBadExitOptions().empty())
    return Problem(CommandLineProblem::kUnknownExitOption, info.GetBadExitOptions()[0]);
  if (info.HasOutputWithoutFile()) return Problem(CommandLineProblem::kOutputWithoutFile, "Output");
  if (const auto pair = Contradiction(info))
    return Problem(CommandLineProblem::kContradiction, pair->first, pair->second);
  if (!info.GetExtraPaths().empty()) return Problem(CommandLineProblem::kSecondPath, info.GetExtraPaths()[0]);
  const std::string profile = info.m_strFileName.str();
  if (profile.empty()) {
    // A batch start with nothing to open would wait for ever; an exit
    // alone ends at once.
    if (info.AsksForBatch() && !info.ExitsAtOnce())
      return Problem(CommandLineProblem::kNoProfile, info.IsRun() ? "Run" : "Output");
    return {};
  }
  if (CommandLineCheck check = CheckProfilePath(profile); check.problem != CommandLineProblem::kNone) return check;
  const std::string output = info.m_strOutputFile.str();
  if (output.empty()) return {};
  struct stat status {};
  // Character devices (/dev/null, a terminal) take the output as a file does.
  if (::stat(corvant::platform::ToNativePath(output).c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISCHR(status.st_mode))
    return Problem(CommandLineProblem::kOutputNotAFile, output);
  const std::string nativeOutput = corvant::platform::ToNativePath(output);
  std::optional<std::string> role = ProfileFileAt(nativeOutput, profile);
  if (!role) role = SettingsFileAt(nativeOutput);
  if (role) return Problem(CommandLineProblem::kOutputIsProfiles, output, *role);
  return {};
}

CommandLineCheck CheckExitPrompt(const CCorvantCommandLineInfo& info, bool someoneCanAnswer) {
  if (info.RunsBatch() && info.IsExitPrompt() && !info.ExitsAtOnce() && !someoneCanAnswer)
    return Problem(CommandLineProblem::kPromptWithoutAnyone, "Exit:Prompt");
  return {};
}

bool IsUsageProblem(CommandLineProblem problem) {
  switch (problem) {
    case CommandLineProblem::kContradiction:
    case CommandLineProblem::kPromptWithoutAnyone:
    case CommandLineProblem::kUnknownSwitch:
    case CommandLineProblem::kUnknownAnalysis:
    case CommandLineProblem::kRunWithoutName:
    case CommandLineProblem::kUnknownExitOption:
    case CommandLineProblem::kOutputWithoutFile:
    case CommandLineProblem::kSecondPath:
    case CommandLineProblem::kNoProfile:
      return true;
    default:
      return false;
  }
}

std::string UsageText() {
  std::string text;
  GetCatalogMessageBody(text, kCorvantCatalog, kUsageMessage, ProgramFileName().c_str());
  return text;
}

namespace {

// Why start-up refuses the command line, in one line.
std::string Reason(const CommandLineCheck& check) {
  switch (check.problem) {
    case CommandLineProblem::kNone:
      return {};
    // A word the program does not know may hold anything: it is echoed escaped and short.
    case CommandLineProblem::kUnknownSwitch:
      return Formatted(kUnknownSwitchId, corvant::platform::EchoedText(check.subject));
    case CommandLineProblem::kUnknownAnalysis:
      return Formatted(kUnknownAnalysisId, corvant::platform::EchoedText(check.subject));
    case CommandLineProblem::kRunWithoutName:
      return Formatted(kRunWithoutNameId, corvant::platform::EchoedText(check.subject));
    case CommandLineProblem::kUnknownExitOption:
      return Formatted(kUnknownExitOptionId, corvant::platform::EchoedText(check.subject));
    case CommandLineProblem::kOutputWithoutFile:
      return Formatted(kOutputWithoutFileId, check.subject);
    case CommandLineProblem::kContradiction: {
      CString format;
      format.LoadString(kContradictionId);
      return corvant::core::FormatChecked(format.str(), check.subject, check.detail);
    }
    case CommandLineProblem::kPromptWithoutAnyone:
      return Formatted(kPromptWithoutAnyoneId, check.subject);
    case CommandLineProblem::kSecondPath:
      return Formatted(kSecondPathId, check.subject);
    case CommandLineProblem::kNoProfile:
      return Formatted(kNeedsProfileId, check.subject);
    case CommandLineProblem::kProfileMissing:
      return Formatted(kProfileMissingId, check.subject);
    case CommandLineProblem::kProfileIsFolder:
      return Formatted(kProfileIsFolderId, check.subject);
    case CommandLineProblem::kProfileUnreadable: {
      if (check.detail.empty()) return Formatted(kProfileUnreadableId, check.subject);
      CString format;
      format.LoadString(kProfileUnreachableId);
      return corvant::core::FormatChecked(format.str(), check.subject, check.detail);
    }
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

}  // namespace

std::string ProblemText(const CommandLineCheck& check) {
  if (IsUsageProblem(check.problem)) return Reason(check) + "\n\n" + UsageText();
  return Reason(check);
}

}  // namespace corvant::app
