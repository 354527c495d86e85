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

void CQXOutputWnd::OnMessageAdded(int nKind, const char* lpszText) {
  if (!lpszText || !*lpszText) return;
  const bool error = nKind == 3 || nKind == 4;
  if (error) {
    ++m_nErrors;
    m_strLastError = lpszText;
  }
  if (!m_pEcho) return;
  if (error && m_pErrorSeen) *m_pErrorSeen = true;
  std::string line = std::string(KindPrefix(nKind)) + lpszText;
  if (line.back() != '\n') line += '\n';
  std::fwrite(line.data(), 1, line.size(), m_pEcho);
  std::fflush(m_pEcho);
}
