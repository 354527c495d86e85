#pragma once
// The program's command line as start-up reads it, and the check of what it
// asks before anything is made or changed: a switch the program does not
// know, an analysis name or exit option that does not exist, a -Run: with
// an empty name (which would run every analysis), an output
// switch without a file, two exit or output switches that ask for different
// things (or -RegServer with -UnregServer), a second path, batch switches
// without a profile, and a profile that is missing, a folder or unreadable
// are refused with a message that says what is wrong (followed by the usage
// text where the command line itself is at fault). So is an output file
// that would write over the profile or any file its runs read or write, a
// file of the installation or of the user's settings (wherever links lead),
// or that is no file at all (a FIFO would keep the batch waiting for a
// reader).

#include <string>

#include "app/start/CorvantCommandLineInfo.h"

namespace corvant::app {

enum class CommandLineProblem {
  kNone,
  kUnknownSwitch,      // a switch the program does not know
  kUnknownAnalysis,    // a -Run name that is no analysis
  kRunWithoutName,     // -Run: with nothing after its separator
  kUnknownExitOption,  // an -Exit option that is neither Prompt nor NoSave
  kOutputWithoutFile,  // -Output without a file
  kContradiction,      // two switches that ask for different things (the detail names the second)
  kPromptWithoutAnyone,  // -Exit:Prompt in a batch that nobody can answer
  kSecondPath,         // a path after the profile's
  kNoProfile,          // batch switches without a profile (the subject names the switch)
  kProfileMissing,    // the profile does not exist
  kProfileIsFolder,   // the path names a folder
  kProfileUnreadable,  // the profile cannot be read (detail: why, when the system said)
  kProfileNameRefused, // the profile's name is one the program cannot work with (detail says why)
  kOutputIsProfiles,   // the output file is one the program reads or writes (detail says which)
  kOutputNotAFile      // the output is a folder, a FIFO, a socket or a disk device
};

struct CommandLineCheck {
  CommandLineProblem problem = CommandLineProblem::kNone;
  // The switch or path the problem is about.
  std::string subject;
  // What else the message names: the role of the file the output would replace.
  std::string detail;
};

// Makes a relative output file name absolute against the current folder,
// the one the program was started in, as every command-line tool reads a
// path: opening the profile makes the profile's folder the current one.
void AnchorOutputFile(CCorvantCommandLineInfo& info);

// Which files the program opens as profiles, wherever a path comes from
// (the command line, an outside program): the path as given, whatever its
// extension, when the program can work with its name and it is a regular
// file that can be read. kProfileNameRefused, kProfileMissing,
// kProfileIsFolder or kProfileUnreadable; kNone for a profile to open.
CommandLineCheck CheckProfilePath(const std::string& profile);

// The first problem of the command line; kNone when start-up may go on.
// Only reads: the profile is looked at, never opened for writing.
CommandLineCheck CheckCommandLine(const CCorvantCommandLineInfo& info);

// The check of -Exit:Prompt, which asks a person whether to save: in a batch
// where nobody can answer a box (without a display) it is refused, rather
// than answered by the program itself; kNone otherwise.
CommandLineCheck CheckExitPrompt(const CCorvantCommandLineInfo& info, bool someoneCanAnswer);

// Whether the command line itself is at fault, so that the usage follows
// the reason.
bool IsUsageProblem(CommandLineProblem problem);

// The usage text (catalog message 2143 with the program's file name).
std::string UsageText();
// What start-up shows for the problem: the reason, then the usage text for
// a usage problem; empty for kNone.
std::string ProblemText(const CommandLineCheck& check);

}  // namespace corvant::app
