#include "app/frame/QXOutputWnd.h"

#include <string>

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

void CQXOutputWnd::SetLogFile(const std::string& path) {
  m_log = path.empty() ? nullptr : corvant::platform::OpenStdioFile(path, "a");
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
  // Written at once, so that the log can be read while the analysis runs.
  for (std::FILE* stream : {m_pEcho, m_log.get()}) {
    if (!stream) continue;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
  }
  if (m_pEcho && error && m_pErrorSeen) *m_pErrorSeen = true;
}
