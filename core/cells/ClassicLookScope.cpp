/*
 * Construction turns theming off with flags 0. Destruction sets the three allow flags rather than
 * the earlier state, so an inner scope ending turns theming back on.
 */
#include "core/cells/ClassicLookScope.h"

#include "platform/grid/GridTheme.h"

CClassicLookScope::CClassicLookScope() { RWSetThemeAppProperties(0); }

CClassicLookScope::~CClassicLookScope() {
  RWSetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
}
