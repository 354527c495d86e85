#include "smoke/records/QXSmokeSettings.h"

#include <cstdlib>
#include <string>

#include "foundation/ini/IniPathList.h"
#include "foundation/ini/SimulatorIni.h"
#include "foundation/system/ZWSearchPath.h"
#include "platform/win32/FileSystem.h"
#include "server/datamodel/SmokeData.h"
#include "server/engines/smoke/DerateTypeRule.h"

namespace {

using corvant::server::kDerateTypeKey;
constexpr const char* kSelectedFileKey = "SelectedFileIndex";
constexpr const char* kCountKey = "CustomFileCount";
constexpr const char* kFileKey = "CustomFile";
constexpr const char* kResultsProfileKey = "ResultsProfile";
constexpr const char* kResultsDerateTypeKey = "ResultsDerateType";
constexpr const char* kResultsDerateFileKey = "ResultsDerateFile";
// The library path list is read into this much room.
constexpr DWORD kLibraryPathSize = 1024;

std::string FileKey(int index) { return FormatString("%s%d", kFileKey, index); }

SmokeResultsSource LoadResultsSource(const CSmokeSettings& settings) {
  SmokeResultsSource source;
  std::string value;
  if (settings.getSmokeSetting(kResultsProfileKey, value) != 0 || value.empty()) return source;
  source.profileName = value.c_str();
  if (settings.getSmokeSetting(kResultsDerateTypeKey, value) == 0) source.derating = std::atoi(value.c_str());
  if (settings.getSmokeSetting(kResultsDerateFileKey, value) == 0) source.derateFile = value.c_str();
  return source;
}

void SaveResultsSource(const SmokeResultsSource& source, CSmokeSettings& settings) {
  if (source.profileName.IsEmpty()) return;
  settings.setSmokeSetting(kResultsProfileKey, source.profileName.GetString());
  settings.setSmokeSetting(kResultsDerateTypeKey, FormatString("%d", source.derating).c_str());
  settings.setSmokeSetting(kResultsDerateFileKey, source.derateFile.GetString());
}

}  // namespace

CString CQXSmokeSettings::GetCustomFile(int index) const {
  if (index < 0 || index >= GetCustomFileCount()) return CString();
  return m_customFiles[static_cast<size_t>(index)];
}

void CQXSmokeSettings::AddCustomFile(const char* name) {
  if (name) m_customFiles.emplace_back(name);
}

void CQXSmokeSettings::SetDerateType(int type) {
  m_derateType = type;
  m_refusedDerateType.clear();
  m_derateTypeProblem.clear();
}

void CQXSmokeSettings::Load(const CSmokeSettings* settings) {
  if (!settings) return;
  SetDerateType(QX_DERATE_NONE);
  m_selectedFileIndex = 0;
  m_customFiles.clear();
  std::string value;
  if (settings->getSmokeSetting(kDerateTypeKey, value) == 0) {
    const corvant::server::SettingValue type = corvant::server::ReadSetting(corvant::server::DerateTypeRule(), value);
    if (type.Refused()) {
      m_derateType = QX_DERATE_REFUSED;
      m_refusedDerateType = value;
      m_derateTypeProblem = type.problem;
    } else {
      m_derateType = static_cast<int>(*type.value);
    }
  }
  if (settings->getSmokeSetting(kSelectedFileKey, value) == 0) m_selectedFileIndex = std::atoi(value.c_str());
  if (settings->getSmokeSetting(kCountKey, value) == 0) {
    const int count = std::atoi(value.c_str());
    for (int i = 0; i < count && settings->getSmokeSetting(FileKey(i).c_str(), value) == 0; ++i) {
      m_customFiles.emplace_back(value.c_str());
    }
  }
  if (m_derateType == QX_DERATE_FILE) {
    if (m_customFiles.empty()) m_derateType = QX_DERATE_NONE;
    if (m_selectedFileIndex < 0 || m_selectedFileIndex >= GetCustomFileCount()) m_selectedFileIndex = 0;
  }
  m_resultsSource = LoadResultsSource(*settings);
}

void CQXSmokeSettings::Save(CSmokeSettings* settings) const {
  if (!settings) return;
  auto number = [](int value) { return FormatString("%d", value); };
  settings->setSmokeSetting(kDerateTypeKey,
                            m_derateType == QX_DERATE_REFUSED ? m_refusedDerateType.c_str() : number(m_derateType).c_str());
  settings->setSmokeSetting(kSelectedFileKey, number(m_selectedFileIndex).c_str());
  int status = settings->setSmokeSetting(kCountKey, number(GetCustomFileCount()).c_str());
  for (int i = 0; status == 0 && i < GetCustomFileCount(); ++i) {
    status = settings->setSmokeSetting(FileKey(i).c_str(), m_customFiles[static_cast<size_t>(i)].GetString());
  }
  SaveResultsSource(m_resultsSource, *settings);
}

CString CQXSmokeSettings::FindDerateFile(const char* name) {
  if (!name) return CString();
  const std::string ini = GetSimulatorIniPath();
  if (!ini.empty() && PathFileExists(ini.c_str())) {
    std::string folders(kLibraryPathSize, '\0');
    GetExpandedProfileString("TEVRA", "LIBPATH", "", folders.data(), kLibraryPathSize, ini.c_str(), false);
    folders.resize(std::char_traits<char>::length(folders.c_str()));
    if (!folders.empty()) {
      CZWSearchPath search;
      search.m_strPathList = folders.c_str();
      if (search.Find(name)) return search.GetFullPath();
    }
  }
  return CString(name);
}
