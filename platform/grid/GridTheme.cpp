/*
 * One process-wide atomic holds the theme flags; it starts with all three parts themed, and each
 * set replaces it whole.
 */
#include "platform/grid/GridTheme.h"

#include <atomic>

namespace {

std::atomic<DWORD>& ThemeFlags() {
  static std::atomic<DWORD> flags{STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT};
  return flags;
}

}  // namespace

void RWSetThemeAppProperties(DWORD dwFlags) { ThemeFlags() = dwFlags; }

DWORD RWGetThemeAppProperties() { return ThemeFlags(); }
