/*
 * Answers GetLocaleInfo's two separator queries from an atomically installed NumberSeparators, or
 * from a default-built one holding "." and "," while none is installed.
 */
#include "platform/win32/Locale.h"

#include <atomic>
#include <cstring>

#include "platform/win32/LastError.h"

namespace corvant::platform {

namespace {

const NumberSeparators kCLocale;
std::atomic<const NumberSeparators*> g_separators{nullptr};

const NumberSeparators& Separators() {
  const NumberSeparators* installed = g_separators.load();
  return installed ? *installed : kCLocale;
}

}  // namespace

const NumberSeparators* SetNumberSeparators(const NumberSeparators* separators) {
  return g_separators.exchange(separators);
}

}  // namespace corvant::platform

int GetLocaleInfo(LCID, LCTYPE type, LPSTR buffer, int size) {
  const corvant::platform::NumberSeparators& separators = corvant::platform::Separators();
  const std::string* answer = nullptr;
  switch (type) {
    case LOCALE_SDECIMAL:
      answer = &separators.decimal;
      break;
    case LOCALE_STHOUSAND:
      answer = &separators.thousands;
      break;
    default:
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
  }
  // The size counts the terminator. A "," answer needs 2, so a size of 0 returns 2, a buffer of 1
  // fails with ERROR_INSUFFICIENT_BUFFER, and a buffer of 2 gets both bytes. Nothing is written
  // unless the whole answer fits.
  const int needed = static_cast<int>(answer->size()) + 1;
  if (size == 0) return needed;
  if (!buffer || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, answer->c_str(), static_cast<std::size_t>(needed));
  return needed;
}
