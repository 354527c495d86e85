#pragma once
// The program's command line as start-up reads it: the framework's and the
// program's own switches, and what start-up must refuse kept aside (a
// switch the program does not know, an exit option that does not exist, a
// run switch whose name is empty, an output switch without a file, a second path, two exits or outputs that
// ask for different things) for the check in CorvantCommandLine.h.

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
  // The first run switch with its separator but no name ("Run:"), as
  // given; empty when there is none. "-Run" alone asks for all analyses.
  const std::string& GetRunWithoutName() const { return m_runWithoutName; }
  // The exit switches as given ("Exit", "Exit:NoSave"), and the files of the
  // output switches, in their order.
  const std::vector<std::string>& GetExitSwitches() const { return m_exitSwitches; }
  const std::vector<std::string>& GetOutputFiles() const { return m_outputFiles; }
  // The paths after the first (the profile).
  const std::vector<std::string>& GetExtraPaths() const { return m_extraPaths; }
  // Whether the command line asks for a batch run, its exit or its output.
  bool AsksForBatch() const { return IsRun() || IsExit() || !m_strOutputFile.IsEmpty(); }
  // Whether the start runs a batch: analyses, an exit, or both. Such a start
  // works on its own, apart from any program the user has open.
  bool RunsBatch() const { return IsRun() || IsExit(); }
  // An exit with nothing to open, run or write: the start ends at once.
  bool ExitsAtOnce() const { return IsExit() && !IsRun() && m_strOutputFile.IsEmpty() && m_strFileName.IsEmpty(); }

 private:
  std::vector<std::string> m_unknownSwitches;
  std::vector<std::string> m_badExitOptions;
  std::vector<std::string> m_extraPaths;
  std::vector<std::string> m_exitSwitches;
  std::vector<std::string> m_outputFiles;
  std::string m_runWithoutName;
  bool m_bOutputWithoutFile = false;
};
