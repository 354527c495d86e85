#pragma once
// The program's command line: registration, batch runs, the exit mode, the
// output file and help, on top of the framework's standard switches.

#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/StringCollections.h"

class CZWCommandLineInfo : public CCommandLineInfo {
 public:
  CZWCommandLineInfo() = default;

  void ParseParam(const char* param, BOOL flag, BOOL last) override;

  bool IsRegServer() const { return m_bRegServer; }
  bool IsUnregServer() const { return m_bUnregServer; }
  bool IsRun() const { return m_bRun; }
  bool IsExit() const { return m_bExit; }
  bool IsExitPrompt() const { return m_bExitPrompt; }
  bool IsHelp() const { return m_bHelp; }
  bool IsExitNoSave() const { return m_bExitNoSave; }
  // The index-th name given with a Run switch, or null.
  const char* GetRunName(int index) const;
  int GetRunNameCount() const { return static_cast<int>(m_arrRunNames.GetSize()); }

  CString m_strOutputFile;

 protected:
  // True when the switch was one of the program's own.
  bool ParseOwnSwitch(const CString& text);

 private:
  bool m_bRegServer = false;
  bool m_bUnregServer = false;
  bool m_bRun = false;
  bool m_bExit = false;
  bool m_bExitPrompt = false;
  bool m_bHelp = false;
  bool m_bExitNoSave = false;
  CStringArray m_arrRunNames;
};
