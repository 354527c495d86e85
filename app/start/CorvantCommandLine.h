#pragma once
// The program's command line as start-up reads it, and the check of what it
// asks before anything is made or changed: a switch the program does not
// know, an analysis name or exit option that does not exist, an output
// switch without a file, a second path, batch switches without a profile,
// and a profile that is missing, a folder or unreadable are refused with the
// usage text or a message that says what is wrong.

#include <string>
#include <vector>

#include "core/frame/ZWCommandLineInfo.h"

class CCorvantCommandLineInfo : public CZWCommandLineInfo {
 public:
  CCorvantCommandLineInfo() = default;

  void ParseParam(const char* param, BOOL flag, BOOL last) override;

  // The switches neither the program nor the framework knows, as given.
  const std::vector<std::string>& GetUnknownSwitches() const { return m_unknownSwitches; }
  // The text after "Exit" that is neither "Prompt" nor "NoSave".
  const std::vector<std::string>& GetBadExitOptions() const { return m_badExitOptions; }
  bool HasOutputWithoutFile() const { return m_bOutputWithoutFile; }
  // The paths after the first (the profile).
  const std::vector<std::string>& GetExtraPaths() const { return m_extraPaths; }
  // Whether the command line asks for a batch run, its exit or its output.
  bool AsksForBatch() const { return IsRun() || IsExit() || !m_strOutputFile.IsEmpty(); }
  // Whether the start runs a batch: analyses, an exit, or both. Such a start
  // works on its own, apart from any program the user has open.
  bool RunsBatch() const { return IsRun() || IsExit(); }

 private:
  std::vector<std::string> m_unknownSwitches;
  std::vector<std::string> m_badExitOptions;
  std::vector<std::string> m_extraPaths;
  bool m_bOutputWithoutFile = false;
};

namespace corvant::app {

enum class CommandLineProblem {
  kNone,
  kUnknownSwitch,     // the usage text, after the switch
  kBadArgument,       // the usage text: an unknown analysis or exit option, an output without file, a second path
  kNoProfile,         // the usage text: batch switches without a profile
  kProfileMissing,    // the profile does not exist
  kProfileIsFolder,   // the path names a folder
  kProfileUnreadable  // the profile cannot be read
};

struct CommandLineCheck {
  CommandLineProblem problem = CommandLineProblem::kNone;
  // The switch or path the problem is about.
  std::string subject;
};

// The first problem of the command line; kNone when start-up may go on.
// Only reads: the profile is looked at, never opened for writing.
CommandLineCheck CheckCommandLine(const CCorvantCommandLineInfo& info);

// The usage text (catalog message 2143 with the program's file name).
std::string UsageText();
// What start-up shows for the problem: the usage text, or the message
// about the profile; empty for kNone.
std::string ProblemText(const CommandLineCheck& check);

}  // namespace corvant::app
