/*
 * Answers yes/no switches read from environment variables. Each name's answer is kept in a
 * function-local map from its first question on, so later changes to the environment are not seen.
 */
#include "environment/EnvironmentSwitches.h"

#include <map>
#include <string>

#include "platform/win32/Environment.h"

namespace {

std::map<std::string, bool>& SwitchCache() {
  static std::map<std::string, bool> cache;
  return cache;
}

bool ReadSwitch(const std::string& name) {
  auto value = corvant::platform::GetEnv(name);
  if (!value) return false;
  std::string upper = *value;
  // Uppercases ASCII letters only, so "yes" counts as on, "1abc" counts as on, and "on" does not.
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper == "TRUE" || upper == "YES" || upper.rfind('1', 0) == 0;
}

}  // namespace

bool IsSwitchOn(const char* name) {
  if (!name || !*name) return false;
  auto& cache = SwitchCache();
  auto [entry, added] = cache.try_emplace(name, false);
  if (added) entry->second = ReadSwitch(name);
  return entry->second;
}

bool UseXmlMenus() {
  // The static local reads the switch once per process.
  static const bool useXml = !IsSwitchOn("KELVO_USE_OLD_MENU_OBSOLETE");
  return useXml;
}
