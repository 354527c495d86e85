/*
 * Moves the window's derating choice to and from the server's smoke settings object as keyed
 * texts. Load reads the choice through the smoke check's own rule and keeps the raw keys of a
 * refused choice, so Save can write them back untouched. Otherwise Save writes numbers, then the
 * custom file list and the results' source. SetDerateType discards a refusal, so a type chosen in
 * the window replaces it on the next Save. FindDerateFile resolves a bare file name along the
 * simulator's library path.
 */
#include "smoke/records/QXSmokeSettings.h"

#include <cstdlib>
#include <string>

#include "foundation/ini/IniPathList.h"
#include "foundation/ini/SimulatorIni.h"
#include "foundation/system/ZWSearchPath.h"
#include "platform/win32/FileSystem.h"
#include "server/datamodel/SmokeData.h"
#include "server/engines/smoke/DerateChoice.h"
#include "server/engines/smoke/DerateTypeRule.h"

namespace {

using corvant::server::kDerateTypeKey;
using corvant::server::kSelectedFileKey;
constexpr const char* kCountKey = corvant::server::kCustomFileCountKey;
constexpr const char* kFileKey = corvant::server::kCustomFileKey;
constexpr const char* kResultsProfileKey = "ResultsProfile";
constexpr const char* kResultsDerateTypeKey = "ResultsDerateType";
constexpr const char* kResultsDerateFileKey = "ResultsDerateFile";
// The library path list is read into this much room.
constexpr DWORD kLibraryPathSize = 1024;

// FileKey(3) is the custom-file key followed by "3", giving one key per list entry.
std::string FileKey(int index) { return FormatString("%s%d", kFileKey, index); }

SmokeResultsSource LoadResultsSource(const CSmokeSettings& settings) {
  SmokeResultsSource source;
  std::string value;
  // A missing or empty profile key means no results are held. The default source (no profile, no
  // derating) is then returned without reading the other two keys.
  if (settings.getSmokeSetting(kResultsProfileKey, value) != 0 || value.empty()) return source;
  source.profileName = value.c_str();
  // atoi turns a text that is not a number into 0, the no-derating value.
  if (settings.getSmokeSetting(kResultsDerateTypeKey, value) == 0) source.derating = std::atoi(value.c_str());
  if (settings.getSmokeSetting(kResultsDerateFileKey, value) == 0) source.derateFile = value.c_str();
  return source;
}

void SaveResultsSource(const SmokeResultsSource& source, CSmokeSettings& settings) {
  // Nothing is written without a profile, so a later Load finds no "ResultsProfile" and reports no
  // results.
  if (source.profileName.IsEmpty()) return;
  settings.setSmokeSetting(kResultsProfileKey, source.profileName.GetString());
  settings.setSmokeSetting(kResultsDerateTypeKey, FormatString("%d", source.derating).c_str());
  settings.setSmokeSetting(kResultsDerateFileKey, source.derateFile.GetString());
}

}  // namespace

CString CQXSmokeSettings::GetCustomFile(int index) const {
  // Indexes out of range, negative ones included, give an empty name instead of touching the
  // vector.
  if (index < 0 || index >= GetCustomFileCount()) return CString();
  return m_customFiles[static_cast<size_t>(index)];
}

void CQXSmokeSettings::AddCustomFile(const char* name) {
  if (name) m_customFiles.emplace_back(name);
}

void CQXSmokeSettings::SetDerateType(int type) {
  m_derateType = type;
  // Clearing the kept keys makes Save write the new type as a number instead of the refused texts.
  m_refusedKeys.clear();
  m_derateProblem.clear();
}

void CQXSmokeSettings::Load(const CSmokeSettings* settings) {
  if (!settings) return;
  // Resetting first also empties the refusal left by an earlier Load on the same object.
  SetDerateType(QX_DERATE_NONE);
  const corvant::server::DerateChoice choice = corvant::server::ReadDerateChoice(*settings);
  // The file list is taken even when the choice is refused, so the files are still held and saved.
  m_customFiles.assign(choice.files.begin(), choice.files.end());
  m_selectedFileIndex = choice.selected;
  if (choice.Refused()) {
    m_derateType = QX_DERATE_REFUSED;
    m_derateProblem = choice.problem;
    // Only keys the profile actually holds are kept, with their texts as written. An absent key
    // stays absent on Save.
    for (const char* key : {kDerateTypeKey, kSelectedFileKey, kCountKey}) {
      std::string value;
      if (settings->getSmokeSetting(key, value) == 0) m_refusedKeys.emplace_back(key, value);
    }
  } else {
    m_derateType = static_cast<int>(*choice.type.value);
  }
  m_resultsSource = LoadResultsSource(*settings);
}

void CQXSmokeSettings::Save(CSmokeSettings* settings) const {
  if (!settings) return;
  auto number = [](int value) { return FormatString("%d", value); };
  if (m_derateType == QX_DERATE_REFUSED) {
    for (const auto& [key, value] : m_refusedKeys) settings->setSmokeSetting(key.c_str(), value.c_str());
  } else {
    settings->setSmokeSetting(kDerateTypeKey, number(m_derateType).c_str());
    settings->setSmokeSetting(kSelectedFileKey, number(m_selectedFileIndex).c_str());
    settings->setSmokeSetting(kCountKey, number(GetCustomFileCount()).c_str());
  }
  int status = 0;
  // The list is written whatever the derate type. The first write that returns nonzero stops the
  // loop and leaves the later entries unwritten.
  for (int i = 0; status == 0 && i < GetCustomFileCount(); ++i) {
    status = settings->setSmokeSetting(FileKey(i).c_str(), m_customFiles[static_cast<size_t>(i)].GetString());
  }
  SaveResultsSource(m_resultsSource, *settings);
}

CString CQXSmokeSettings::FindDerateFile(const char* name) {
  if (!name) return CString();
  const std::string ini = GetSimulatorIniPath();
  // Without a simulator ini file, with an empty LIBPATH, or with no match on the path, the name is
  // returned unchanged.
  if (!ini.empty() && PathFileExists(ini.c_str())) {
    std::string folders(kLibraryPathSize, '\0');
    GetExpandedProfileString("TEVRA", "LIBPATH", "", folders.data(), kLibraryPathSize, ini.c_str(), false);
    // Cuts the buffer at the first NUL, so empty() tells whether LIBPATH gave any folders.
    folders.resize(std::char_traits<char>::length(folders.c_str()));
    if (!folders.empty()) {
      CZWSearchPath search;
      search.m_strPathList = folders.c_str();
      if (search.Find(name)) return search.GetFullPath();
    }
  }
  return CString(name);
}
