/*
 * Turns command-line words into the fields of CCommandLineInfo. AfxParseCommandLine classifies
 * each word, strips a switch's first character and passes the word to ParseParam. ParseParam sends
 * it to the flag or non-flag parser and then to ParseLast, which acts only on the final word.
 * Order matters: the first plain word is the file name, and later plain words fill printer, driver
 * and port only once pt has set FilePrintTo.
 */
#include "platform/mfc/CommandLineInfo.h"

#include "platform/win32/TextBuffer.h"

using corvant::platform::EqualsNoCase;

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
  // A null word counts as empty.
  if (!param) param = "";
  if (flag)
    ParseParamFlag(param);
  else
    ParseParamNotFlag(param);
  ParseLast(last);
}

void CCommandLineInfo::ParseParamFlag(const char* param) {
  // Whole words are matched ignoring case; an unknown switch changes nothing, and a later command
  // switch overrides an earlier one.
  if (EqualsNoCase(param, "pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (EqualsNoCase(param, "p")) {
    m_nShellCommand = FilePrint;
  } else if (EqualsNoCase(param, "Register") || EqualsNoCase(param, "RegServer")) {
    m_nShellCommand = AppRegister;
  } else if (EqualsNoCase(param, "Unregister") || EqualsNoCase(param, "UnregServer")) {
    m_nShellCommand = AppUnregister;
  } else if (EqualsNoCase(param, "dde")) {
    m_nShellCommand = FileDDE;
  } else if (EqualsNoCase(param, "Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (EqualsNoCase(param, "Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* param) {
  // For "a.qxp /pt Laser drv lpt", a.qxp is the file and Laser, drv and lpt are printer, driver
  // and port. Other plain words are dropped.
  if (m_strFileName.IsEmpty())
    m_strFileName = param;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = param;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = param;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = param;
}

void CCommandLineInfo::ParseLast(BOOL last) {
  if (!last) return;
  // A file with no command switch is opened: the single word p.qxp ends as FileOpen.
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  // Recomputed from the final flags, so any switch-made change is overridden here.
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

bool AfxIsCommandLineSwitch(const std::string& word) {
  if (word.empty()) return false;
  if (word[0] == '-') return true;
  // A "/" word with a second "/" is a path, and so is one holding only "/".
  if (word[0] != '/' || word.find('/', 1) != std::string::npos) return false;
  // "/p.qxp" is a file in the root folder, "/Output:out.txt" a switch: a
  // switch's name has no dot.
  return word.substr(0, word.find(':')).find('.') == std::string::npos;
}

void AfxParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    bool isSwitch = AfxIsCommandLineSwitch(word);
    info.ParseParam(isSwitch ? word.c_str() + 1 : word.c_str(), isSwitch ? TRUE : FALSE,
                    i + 1 == words.size() ? TRUE : FALSE);
  }
}
