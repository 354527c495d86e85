#pragma once
// Calendar time and time spans, in whole seconds.

#include <ctime>

#include "platform/mfc/String.h"

class CTimeSpan {
 public:
  CTimeSpan() = default;
  explicit CTimeSpan(std::time_t seconds) : span_(seconds) {}
  CTimeSpan(LONG days, int hours, int minutes, int seconds)
      : span_(((static_cast<std::time_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

  LONGLONG GetDays() const { return span_ / 86400; }
  LONG GetHours() const { return static_cast<LONG>(span_ / 3600 % 24); }
  LONG GetMinutes() const { return static_cast<LONG>(span_ / 60 % 60); }
  LONG GetSeconds() const { return static_cast<LONG>(span_ % 60); }
  LONGLONG GetTotalHours() const { return span_ / 3600; }
  LONGLONG GetTotalMinutes() const { return span_ / 60; }
  LONGLONG GetTotalSeconds() const { return span_; }
  // %D whole days, %H hours, %M minutes and %S seconds within the day (two
  // digits each), %% a percent sign.
  CString Format(const char* format) const;

 private:
  std::time_t span_ = 0;
};

class CTime {
 public:
  CTime() = default;
  CTime(std::time_t time) : time_(time) {}  // NOLINT: implicit like the framework's
  CTime(int year, int month, int day, int hour, int minute, int second);
  // The current time from the interaction service's clock.
  static CTime GetCurrentTime();

  std::time_t GetTime() const { return time_; }
  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }
  int GetDayOfWeek() const { return Local().tm_wday + 1; }
  // strftime in local time.
  CString Format(const char* format) const;
  CString FormatGmt(const char* format) const;

  CTimeSpan operator-(CTime other) const { return CTimeSpan(time_ - other.time_); }
  CTime operator+(CTimeSpan span) const { return CTime(time_ + span.GetTotalSeconds()); }
  CTime operator-(CTimeSpan span) const { return CTime(time_ - span.GetTotalSeconds()); }
  bool operator==(const CTime&) const = default;
  auto operator<=>(const CTime&) const = default;

 private:
  std::tm Local() const;
  std::time_t time_ = 0;
};
