#pragma once
// The string-table entries of start-up, the main frame and the application
// commands (resources/stringtable/shell.txt).

#include "platform/win32/WinDef.h"

namespace corvant::app {

// The Start item: its text with the key, the word for a start, for a resume.
inline constexpr UINT kStartItemId = 332;
inline constexpr UINT kStartWordId = 333;
inline constexpr UINT kResumeWordId = 334;
// The second selector's prompts: the optimizer's engine, the smoke's profile.
inline constexpr UINT kEnginePromptId = 32801;
inline constexpr UINT kSmokeProfilePromptId = 326;
inline constexpr UINT kSelectAnalysisId = 404;
inline constexpr UINT kKnownProblemsMissingId = 2018;
inline constexpr UINT kSmokeBusyId = 3799;
inline constexpr UINT kTransientProfileNotFoundId = 3877;
inline constexpr UINT kNoTransientProfileId = 3883;
// Refused command lines.
inline constexpr UINT kUnknownSwitchId = 3900;
inline constexpr UINT kProfileMissingId = 3901;
inline constexpr UINT kProfileIsFolderId = 3902;
inline constexpr UINT kProfileUnreadableId = 3903;
inline constexpr UINT kProfileUnreachableId = 3905;
inline constexpr UINT kOutputIsProfilesId = 3910;
inline constexpr UINT kOutputNotAFileId = 3911;
inline constexpr UINT kUnknownAnalysisId = 3920;
inline constexpr UINT kRunWithoutNameId = 3925;
inline constexpr UINT kUnknownExitOptionId = 3921;
inline constexpr UINT kOutputWithoutFileId = 3922;
inline constexpr UINT kSecondPathId = 3923;
inline constexpr UINT kNeedsProfileId = 3924;
inline constexpr UINT kContradictionId = 3930;
inline constexpr UINT kPromptWithoutAnyoneId = 3931;
// A start for the window where no display is named, or none can be reached.
inline constexpr UINT kNeedsDisplayId = 3932;
inline constexpr UINT kUnreachedDisplayId = 3933;
inline constexpr UINT kUnstartedPlatformId = 3934;
// Commands of parts the program does not have.
inline constexpr UINT kWindowUnavailableId = 3904;
inline constexpr UINT kNoPrinterId = 3907;
inline constexpr UINT kLogNotShownId = 3908;
inline constexpr UINT kAlreadyRunningId = 3909;

}  // namespace corvant::app
