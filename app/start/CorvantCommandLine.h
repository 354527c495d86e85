#pragma once
// The program's command line as start-up reads it, and the check of what it
// asks before anything is made or changed: a switch the program does not
// know, an analysis name or exit option that does not exist, an output
// switch without a file, a second path, batch switches without a profile,
// and a profile that is missing, a folder or unreadable are refused with the
// usage text or a message that says what is wrong.

#include <string>

#include "app/start/CorvantCommandLineInfo.h"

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
