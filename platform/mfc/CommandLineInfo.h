#pragma once
// The command line as the application reads it: each word is handed to
// ParseParam in order, switches without their leading "-" or "/". The base
// class knows the framework's own switches; programs derive to add theirs.
//
// The words of a Linux command line are classified by one rule: a word that
// starts with "-" is a switch; a word that starts with "/" is a switch only
// when it holds no further "/" (so "/Run:Optimizer" is a switch and
// "/home/u/p.qxp" a path); everything else is a path.

#include <string>
#include <vector>

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CCommandLineInfo : public CObject {
 public:
  enum ShellCommand {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1,
  };

  CCommandLineInfo() = default;

  // One word; flag tells whether it was a switch, last whether it is the last word.
  virtual void ParseParam(const char* param, BOOL flag, BOOL last);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  ShellCommand m_nShellCommand = FileNew;
  CString m_strFileName;
  // The words that follow "pt": printer, driver and port.
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  void ParseParamFlag(const char* param);
  void ParseParamNotFlag(const char* param);
  void ParseLast(BOOL last);
};

// Whether a command-line word is a switch, by the rule above.
bool AfxIsCommandLineSwitch(const std::string& word);
// Hands every word to info.ParseParam in order (the program's name not included).
void AfxParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& words);
