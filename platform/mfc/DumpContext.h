#pragma once
// A sink for text dumps. What is written goes straight to a stream, or,
// when the context has none, is kept so that its owner can read it back.

#include <iosfwd>
#include <string>

#include "platform/mfc/String.h"

class CDumpContext {
 public:
  // Keeps what is written; GetText gives it back.
  CDumpContext() = default;
  // Writes to the stream, which must outlive the context.
  explicit CDumpContext(std::ostream* pStream) : m_pStream(pStream) {}
  CDumpContext(const CDumpContext&) = delete;
  CDumpContext& operator=(const CDumpContext&) = delete;

  // A null text writes nothing.
  CDumpContext& operator<<(LPCTSTR lpsz);
  CDumpContext& operator<<(const CString& text) { return *this << text.GetString(); }
  CDumpContext& operator<<(int n);
  void Flush();

  // What was written so far; empty for a context that writes to a stream.
  const std::string& GetText() const { return m_text; }

 private:
  void Write(const std::string& text);

  std::ostream* m_pStream = nullptr;
  std::string m_text;
};
