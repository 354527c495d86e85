/*
 * Implements the time classes over time_t. CTime builds its value with mktime from local calendar
 * fields and formats with strftime in local or UTC time. CTimeSpan expands its few directives by
 * hand, and the current time comes from the interaction service's clock.
 */
#include "platform/mfc/Time.h"

#include <string>

#include "platform/win32/InteractionService.h"

namespace {
CString Strftime(const char* format, const std::tm& when) {
  // A null or empty format gives an empty string.
  if (!format || !*format) return CString();
  // The buffer starts at 64 bytes plus four per format character and grows fourfold on each retry.
  // strftime's 0 return stands for both an overflow and an empty result, so after eight tries the
  // result is empty.
  std::string buffer(64 + 4 * std::char_traits<char>::length(format), '\0');
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::size_t n = std::strftime(buffer.data(), buffer.size(), format, &when);
    if (n > 0) return CString(buffer.substr(0, n));
    buffer.resize(buffer.size() * 4);
  }
  return CString();
}
}  // namespace

CString CTimeSpan::Format(const char* format) const {
  CString result;
  for (const char* p = format ? format : ""; *p; ++p) {
    if (*p != '%' || !p[1]) {
      result += *p;
      continue;
    }
    // Only D, H, M, S and % are directives; any other letter is copied with its percent sign, and
    // a percent sign at the very end is copied by the branch above.
    switch (*++p) {
      // Days are unpadded, while hours, minutes and seconds are two digits within the day.
      case 'D': result.AppendFormat("%lld", static_cast<long long>(GetDays())); break;
      case 'H': result.AppendFormat("%02ld", static_cast<long>(GetHours())); break;
      case 'M': result.AppendFormat("%02ld", static_cast<long>(GetMinutes())); break;
      case 'S': result.AppendFormat("%02ld", static_cast<long>(GetSeconds())); break;
      case '%': result += '%'; break;
      default: result += '%'; result += *p; break;
    }
  }
  return result;
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  // -1 lets mktime decide whether daylight saving applies; mktime also normalises out-of-range
  // fields such as day 32.
  when.tm_isdst = -1;
  time_ = std::mktime(&when);
}

CTime CTime::GetCurrentTime() { return CTime(corvant::platform::Interaction().Now()); }

std::tm CTime::Local() const {
  std::tm when{};
  // localtime_r fills the caller's record instead of a shared static one.
  localtime_r(&time_, &when);
  return when;
}

CString CTime::Format(const char* format) const { return Strftime(format, Local()); }

CString CTime::FormatGmt(const char* format) const {
  std::tm when{};
  gmtime_r(&time_, &when);
  return Strftime(format, when);
}
