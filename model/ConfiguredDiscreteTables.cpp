/*
 * Fills three program-wide lists, each held in a function-local static, from the simulator's ini
 * file. LoadConfiguredDiscreteTables first empties all three, so every early return leaves them
 * empty rather than stale. It then sizes them alike to the clamped table count. Entry n of the ini
 * file goes to index n-1 of each list, which keeps file, alias and type aligned even when a file
 * is not found.
 */
#include "model/ConfiguredDiscreteTables.h"

#include <algorithm>
#include <string>

#include "foundation/ini/IniPathList.h"
#include "foundation/ini/SimulatorIni.h"
#include "foundation/system/ZWSearchPath.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/Profile.h"

namespace {

constexpr const char* kLibrarySection = "TEVRA";
constexpr const char* kLibraryPathKey = "LIBPATH";
constexpr const char* kTablesSection = "TEVRA CORVANT";
constexpr const char* kCountKey = "DISCRETE_TABLE_COUNT";
constexpr DWORD kValueSize = 1024;

CString ReadPathListKey(const std::string& iniPath, const char* section, const char* key, bool quoteEntries) {
  char buffer[kValueSize] = {};
  GetExpandedProfileString(section, key, "", buffer, kValueSize, iniPath.c_str(), quoteEntries);
  return CString(buffer);
}

// The width in "%1d" is only a minimum, so numbers are not padded. Stem "DISCRETE_TABLE_ALIAS"
// with 12 gives "DISCRETE_TABLE_ALIAS12".
CString NumberedKey(const char* stem, int number) { return CString(FormatString("%s%1d", stem, number)); }

int ReadTableCount(const std::string& iniPath) {
  // The ini reader hands back the unsigned form of a negative number.
  const auto count = static_cast<int>(GetPrivateProfileInt(kTablesSection, kCountKey, 0, iniPath.c_str()));
  // A stored -1 comes back as 4294967295, which the cast turns into -1 and the clamp into 0. A
  // count of 5000 becomes 1000.
  return std::clamp(count, 0, kMaxConfiguredDiscreteTables);
}

}  // namespace

CZWStringArray& ConfiguredDiscreteTableFiles() {
  static CZWStringArray files;
  return files;
}

CZWStringArray& ConfiguredDiscreteTableAliases() {
  static CZWStringArray aliases;
  return aliases;
}

CZWStringArray& ConfiguredDiscreteTableTypes() {
  static CZWStringArray types;
  return types;
}

void LoadConfiguredDiscreteTables() {
  CZWStringArray& files = ConfiguredDiscreteTableFiles();
  CZWStringArray& aliases = ConfiguredDiscreteTableAliases();
  CZWStringArray& types = ConfiguredDiscreteTableTypes();
  files.RemoveAll();
  aliases.RemoveAll();
  types.RemoveAll();

  const std::string iniPath = GetSimulatorIniPath();
  if (iniPath.empty() || !PathFileExists(iniPath.c_str())) return;
  CZWSearchPath libraryPath(FALSE);
  // Only the library path is read with quoting of its entries; the per-table keys are not.
  libraryPath.m_strPathList = ReadPathListKey(iniPath, kLibrarySection, kLibraryPathKey, true);
  if (libraryPath.m_strPathList.IsEmpty()) return;

  const int count = ReadTableCount(iniPath);
  // All three lists are sized before the loop. A file the path does not hold keeps its empty slot,
  // and later entries stay at their own index.
  files.SetSize(count);
  aliases.SetSize(count);
  types.SetSize(count);
  for (int number = 1; number <= count; ++number) {
    const CString file = ReadPathListKey(iniPath, kTablesSection, NumberedKey("DISCRETE_TABLE_FILE", number), false);
    // The full path is only taken after Find succeeds; otherwise the slot stays empty.
    if (libraryPath.Find(file)) files[number - 1] = libraryPath.GetFullPath();
    aliases[number - 1] = ReadPathListKey(iniPath, kTablesSection, NumberedKey("DISCRETE_TABLE_ALIAS", number), false);
    types[number - 1] = ReadPathListKey(iniPath, kTablesSection, NumberedKey("DISCRETE_TABLE_TYPE", number), false);
  }
}
