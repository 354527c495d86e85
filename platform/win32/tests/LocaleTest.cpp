/*
 * Checks GetLocaleInfo's number separators, which are the C locale's "." and "," until a
 * ScopedNumberSeparators installs others for its lifetime. Its buffer handling follows Win32: the
 * returned size counts the terminator, and failures set GetLastError.
 */
#include <gtest/gtest.h>

#include "platform/win32/LastError.h"
#include "platform/win32/Locale.h"

namespace corvant::platform {
namespace {

std::string Query(LCTYPE type) {
  char buffer[100] = {};
  // A zero return becomes "<failed>", so a failed query shows up in the mismatch message.
  return GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, type, buffer, sizeof buffer) > 0 ? buffer : "<failed>";
}

TEST(GetLocaleInfo, AnswersTheCLocaleSeparatorsUntilOthersAreInstalled) {
  EXPECT_EQ(Query(LOCALE_SDECIMAL), ".");
  EXPECT_EQ(Query(LOCALE_STHOUSAND), ",");
  {
    // Only inside this scope do the separators read as swapped; leaving it restores the defaults,
    // as the check after the block shows.
    ScopedNumberSeparators german(",", ".");
    EXPECT_EQ(Query(LOCALE_SDECIMAL), ",");
    EXPECT_EQ(Query(LOCALE_STHOUSAND), ".");
  }
  EXPECT_EQ(Query(LOCALE_SDECIMAL), ".");
}

TEST(GetLocaleInfo, ReportsTheSizeNeededAndRefusesShortBuffersAndUnknownQueries) {
  ScopedNumberSeparators wide("dec", "");
  // With no buffer and a size of 0 the call reports the size needed: "dec" plus its terminator is
  // 4.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0), 4);
  char buffer[3] = {'x', 'x', 'x'};
  // A buffer that is too short gets nothing written, not even a truncated prefix.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buffer[0], 'x');
  // An empty separator still returns 1 for its terminator.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, sizeof buffer), 1);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x1234, buffer, sizeof buffer), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  // A null buffer with a nonzero size counts as a bad parameter, unlike the size query above.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 5), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
}  // namespace corvant::platform
