#pragma once
// Start, stop and elapsed-time trace lines for timing a piece of work. The
// lines are diagnostics: each call returns its line, and nothing in the
// program shows or stores it.

#include <cstdint>

#include "platform/mfc/String.h"

class CZWElapsedTime {
 public:
  // Starts timing now; a null label is empty.
  explicit CZWElapsedTime(const char* label = nullptr);
  virtual ~CZWElapsedTime() = default;

  // Restarts timing: "Start Time ---> " and the time of day as the locale
  // writes it.
  CString Start();
  // "Stop Time ---> " and the time of day.
  CString Stop();
  // "Elapsed Time: <days>d:<hh>h:<mm>m:<ss>s" since the start, under the given
  // label, or the object's own when it is null.
  CString ReportElapsed(const char* label = nullptr);
  // "[label] text", or the text alone when the label is empty.
  static CString Report(const char* label, const char* text);

 private:
  CString m_strLabel;
  std::int64_t m_start;
};
