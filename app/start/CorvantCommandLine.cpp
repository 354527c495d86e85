#include "app/start/CorvantCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/manager/CorvantManager.h"
#include "app/start/ShellStrings.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/types/CheckedFormat.h"
#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "platform/win32/PathName.h"

namespace {

constexpr unsigned long kUsageMessage = 2143;

std::string Formatted(UINT id, const std::string& subject) {
  CString format;
  format.LoadString(id);
  return corvant::core::FormatChecked(format.str(), subject);
}

}  // namespace

namespace corvant::app {

CommandLineCheck CheckCommandLine(const CCorvantCommandLineInfo& info) {
  if (!info.GetUnknownSwitches().empty()) return {CommandLineProblem::kUnknownSwitch, info.GetUnknownSwitches()[0]};
  for (int i = 0; i < info.GetRunNameCount(); ++i) {
    if (CCorvantManager::AnalysisTypeFromName(info.GetRunName(i)) == AnalysisNone)
      return {CommandLineProblem::kBadArgument, info.GetRunName(i)};
  }
  if (!info.GetBadExitOptions().empty()) return {CommandLineProblem::kBadArgument, info.GetBadExitOptions()[0]};
  if (info.HasOutputWithoutFile()) return {CommandLineProblem::kBadArgument, "Output"};
  if (!info.GetExtraPaths().empty()) return {CommandLineProblem::kBadArgument, info.GetExtraPaths()[0]};
  const std::string profile = info.m_strFileName.str();
  if (profile.empty()) {
    // A batch start with nothing to open would wait for ever.
    if (info.AsksForBatch()) return {CommandLineProblem::kNoProfile, {}};
    return {};
  }
  const std::string native = corvant::platform::ToNativePath(profile);
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0) return {CommandLineProblem::kProfileMissing, profile};
  if (S_ISDIR(status.st_mode)) return {CommandLineProblem::kProfileIsFolder, profile};
  if (!S_ISREG(status.st_mode) || ::access(native.c_str(), R_OK) != 0)
    return {CommandLineProblem::kProfileUnreadable, profile};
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
  }
  return {};
}

}  // namespace corvant::app
