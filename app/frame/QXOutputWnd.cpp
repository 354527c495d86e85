#include "app/frame/QXOutputWnd.h"

#include <cerrno>
#include <string>

#include "platform/win32/ElidedText.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNAMIC(CQXOutputWnd, CZWOutputWnd)

namespace {

// The word before a message of the kind: none for plain messages and notes.
const char* KindPrefix(int kind) {
  switch (kind) {
    case 2:
      return "Warning: ";
    case 3:
    case 4:
      return "Error: ";
    default:
      return "";
  }
}

}  // namespace

void CQXOutputWnd::SetLogFile(const std::string& path, const std::string& accessOf) {
  m_log.reset();
  m_strLogPath = corvant::platform::ToNativePath(path);
  if (path.empty()) return;
  m_log = corvant::platform::OpenOwnFile(m_strLogPath, corvant::platform::OwnFileWrite::Append, 0666,
                                         accessOf.empty() ? accessOf : corvant::platform::ToNativePath(accessOf));
  if (!m_log) DropLog(::GetLastError());
}

void CQXOutputWnd::DropLog(DWORD error) {
  m_log.reset();
  const std::string text = "The log file " + m_strLogPath +
                           " cannot be written: " + corvant::platform::FileErrorText(error) +
                           ". The messages of this run are not kept in it.";
  AddMessage(3, text.c_str());
}

void CQXOutputWnd::OnMessageAdded(int nKind, const char* lpszText) {
  if (!lpszText || !*lpszText) return;
  const bool error = nKind == 3 || nKind == 4;
  if (error) {
    ++m_nErrors;
    m_strLastError = lpszText;
  }
  if (!m_pEcho && !m_log) return;
  std::string line = std::string(KindPrefix(nKind)) + lpszText;
  if (line.back() != '\n') line += '\n';
  // Written at once, so that the log can be read while the analysis runs;
  // the log first, so that a failure to write it is said before the line.
  if (m_log && !corvant::platform::WriteAndFlush(m_log.get(), line))
    DropLog(corvant::platform::Win32ErrorFromErrno(errno));
  if (m_pEcho) {
    // The names a line quotes are shown on the terminal, never obeyed.
    const std::string shown = corvant::platform::TerminalText(line);
    std::fwrite(shown.data(), 1, shown.size(), m_pEcho);
    std::fflush(m_pEcho);
  }
  if (m_pEcho && error && m_pErrorSeen) *m_pErrorSeen = true;
}
