/*
 * Records a start time in seconds and builds labelled trace lines. Start resets that time, Stop
 * only reports, and ReportElapsed measures from the last Start or from construction.
 */
#include "foundation/types/ZWElapsedTime.h"

#include "platform/mfc/Time.h"

CZWElapsedTime::CZWElapsedTime(const char* label)
    : m_strLabel(label), m_start(CTime::GetCurrentTime().GetTime()) {}

CString CZWElapsedTime::Start() {
  CTime now = CTime::GetCurrentTime();
  m_start = now.GetTime();
  return Report(m_strLabel, now.Format("Start Time ---> %X"));
}

CString CZWElapsedTime::Stop() { return Report(m_strLabel, CTime::GetCurrentTime().Format("Stop Time ---> %X")); }

CString CZWElapsedTime::ReportElapsed(const char* label) {
  CTimeSpan elapsed(static_cast<std::time_t>(CTime::GetCurrentTime().GetTime() - m_start));
  // A null label falls back to the object's own; an empty one gives the text without brackets.
  return Report(label ? label : m_strLabel.GetString(), elapsed.Format("Elapsed Time: %Dd:%Hh:%Mm:%Ss"));
}

CString CZWElapsedTime::Report(const char* label, const char* text) {
  CString line;
  if (label && *label)
    line.Format("[%s] %s", label, text);
  else
    line.Format("%s", text);
  return line;
}
