/*
 * Parses the program's command line. Switches the program knows set flags, collect run names or
 * set the output file. Every other parameter, and any switch it does not know, goes to the
 * framework's parser. A named file always turns the shell command into a file open. The header's
 * accessors read the results once parsing is done.
 */
#include "core/frame/ZWCommandLineInfo.h"

#include <cstring>

#include "platform/win32/TextBuffer.h"

using corvant::platform::EqualsNoCase;

namespace {
bool StartsWithNoCase(const CString& text, const char* prefix) {
  // A text shorter than the prefix gives a shorter head, so it cannot match: "Ru" is not taken as
  // "Run".
  CString head = text.Left(static_cast<int>(std::strlen(prefix)));
  return EqualsNoCase(head.str(), prefix);
}
}  // namespace

void CZWCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
  // Only switches are tried here. A switch the program takes returns at once and never reaches the
  // framework's parser.
  if (flag && ParseOwnSwitch(CString(param))) return;
  CCommandLineInfo::ParseParam(param, flag, last);
  // A named file is always opened, whatever switches follow it.
  if (!m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

bool CZWCommandLineInfo::ParseOwnSwitch(const CString& text) {
  if (EqualsNoCase(text.str(), "RegServer")) {
    m_bRegServer = true;
  } else if (EqualsNoCase(text.str(), "UnregServer")) {
    m_bUnregServer = true;
  } else if (StartsWithNoCase(text, "Run")) {
    // The fourth character separates the analysis name, usually ":".
    m_bRun = true;
    // Skips "Run" and its separator, so "Run:Alpha" adds "Alpha". A bare "Run" sets m_bRun but
    // adds no name.
    CString name = text.Mid(4);
    if (!name.IsEmpty()) m_arrRunNames.Add(name);
  } else if (StartsWithNoCase(text, "Exit")) {
    m_bExit = true;
    // "Exit:NoSave" gives "NoSave". Any other option sets only m_bExit.
    CString option = text.Mid(5);
    if (EqualsNoCase(option.str(), "Prompt")) m_bExitPrompt = true;
    if (EqualsNoCase(option.str(), "NoSave")) m_bExitNoSave = true;
  } else if (StartsWithNoCase(text, "Output")) {
    // "Output:" is seven characters, so "Output:a.txt" gives "a.txt". "Output" or "Output:" alone
    // leaves the output file as it was.
    if (text.GetLength() > 7) m_strOutputFile = text.Mid(7);
  } else if (StartsWithNoCase(text, "H")) {
    m_bHelp = true;
  } else {
    return false;
  }
  return true;
}

const char* CZWCommandLineInfo::GetRunName(int index) const {
  // A negative or too-large index gives null instead of reading past the array.
  if (index < 0 || index >= GetRunNameCount()) return nullptr;
  return m_arrRunNames[index].GetString();
}
