/*
 * Reads and writes the maximum parametric sweep count under one section and key of the simulator's
 * ini file. Both calls give up when the ini path is empty or the file does not exist, so no new
 * ini file is ever created.
 */
#include "app/settings/SweepLimit.h"

#include <string>

#include "foundation/ini/SimulatorIni.h"
#include "platform/mfc/String.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/Profile.h"

namespace corvant::app {

namespace {

constexpr const char* kSection = "TEVRA CORVANT";
constexpr const char* kKey = "MAXIMUM PARAMETRIC SWEEPS";

std::optional<std::string> IniPath() {
  std::string ini = GetSimulatorIniPath();
  if (ini.empty() || !PathFileExists(ini.c_str())) return std::nullopt;
  return ini;
}

}  // namespace

std::optional<int> ReadSweepLimit() {
  const std::optional<std::string> ini = IniPath();
  if (!ini) return std::nullopt;
  // A missing key yields kDefaultSweepLimit.
  const int limit = static_cast<int>(GetPrivateProfileInt(kSection, kKey, kDefaultSweepLimit, ini->c_str()));
  // A value below kLeastSweepLimit is replaced by the default, not raised to the least.
  return limit < kLeastSweepLimit ? kDefaultSweepLimit : limit;
}

bool WriteSweepLimit(int limit) {
  const std::optional<std::string> ini = IniPath();
  // The limit is written unchecked; a value below the least reads back as the default.
  return ini && WritePrivateProfileString(kSection, kKey, FormatString("%d", limit).c_str(), ini->c_str());
}

}  // namespace corvant::app
