#pragma once
// The main frame's output pane. In a batch run every message it shows also
// goes to a stream (standard error), so a person running the program
// without a window follows its progress, and the run's end can tell
// whether it reported an error. It counts the error and severe messages it
// shows, so whoever waits for an analysis can tell whether it reported one.
// While an analysis runs, its messages are appended to its log file too; a
// log that cannot be written is said once, as an error, and left.

#include <cstdio>
#include <string>

#include "core/output/ZWOutputWnd.h"
#include "platform/win32/StdioFile.h"

class CQXOutputWnd : public CZWOutputWnd {
  DECLARE_DYNAMIC(CQXOutputWnd)

 public:
  CQXOutputWnd() = default;

  // A null stream: the messages stay in the pane. errorSeen (which must
  // outlive the pane, as the run's end comes after it) is set when an error
  // or severe message is written to the stream.
  void SetEcho(std::FILE* stream, bool* errorSeen) {
    m_pEcho = stream;
    m_pErrorSeen = errorSeen;
  }
  // Every message from now on is appended to the file (made when missing)
  // as well; an empty path ends the log. The log is a file of the program's
  // own beside the profile: a link, a folder or a FIFO in its place is not
  // written to.
  // A log made for a profile (accessOf) is as private as the profile.
  void SetLogFile(const std::string& path, const std::string& accessOf = {});
  int GetErrorCount() const { return m_nErrors; }
  // The text of the last error or severe message; empty before the first.
  const std::string& GetLastError() const { return m_strLastError; }

 protected:
  void OnMessageAdded(int nKind, const char* lpszText) override;

 private:
  // Ends the log and says why its file could not be written.
  void DropLog(DWORD error);

  std::FILE* m_pEcho = nullptr;
  corvant::platform::StdioFile m_log;
  std::string m_strLogPath;
  bool* m_pErrorSeen = nullptr;
  int m_nErrors = 0;
  std::string m_strLastError;
};
