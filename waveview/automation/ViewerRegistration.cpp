/*
 * Writes or removes the viewer's server class and its ProgID, each through one scope that, for a
 * per-user registration, points the classes root at the user's own classes key while the work runs
 * and puts it back afterwards.
 */
#include "waveview/automation/ViewerRegistration.h"

#include <functional>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Registry.h"
#include "waveview/automation/AdvancedRunObject.h"

namespace corvant::waveview {

namespace {

// Runs the registration with the classes root turned to the user's classes
// when the run registers for the user.
bool InRegistrationScope(const std::function<bool()>& work) {
  // Only the exact value "1" asks for the user's classes; any other value runs the work unchanged.
  if (platform::GetEnv("OAPERUSERTLIBREG") != "1") return work();
  HKEY classes = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Classes", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                     nullptr, &classes, nullptr) != ERROR_SUCCESS)
    return false;
  const bool redirected = RegOverridePredefKey(HKEY_CLASSES_ROOT, classes) == ERROR_SUCCESS;
  RegCloseKey(classes);
  // A failed override skips the work and answers false.
  const bool done = redirected && work();
  if (redirected) RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  return done;
}

}  // namespace

bool RegisterViewerClass(const std::string& programFile) {
  return InRegistrationScope(
      [&] { return com::RegisterServerClass(CLSID_TevraAdvancedRun, kAdvancedRunProgId, programFile); });
}

bool UnregisterViewerClass() {
  return InRegistrationScope([] { return com::UnregisterServerClass(CLSID_TevraAdvancedRun, kAdvancedRunProgId); });
}

}  // namespace corvant::waveview
