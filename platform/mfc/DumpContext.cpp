/*
 * Writes go to the stream when the context has one; otherwise they collect in m_text. Integers are
 * written as decimal text.
 */
#include "platform/mfc/DumpContext.h"

#include <ostream>

CDumpContext& CDumpContext::operator<<(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz);
  return *this;
}

CDumpContext& CDumpContext::operator<<(int n) {
  Write(std::to_string(n));
  return *this;
}

void CDumpContext::Flush() {
  if (m_pStream) m_pStream->flush();
}

void CDumpContext::Write(const std::string& text) {
  if (m_pStream) *m_pStream << text;
  else m_text += text;
}
