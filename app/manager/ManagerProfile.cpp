// Opening a profile through the server, loading what the program shows from
// it, and having the server write it.

#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/MainFrameLink.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "core/types/ZWTextSplitter.h"
#include "platform/win32/PathName.h"
#include "server/datamodel/ProfileData.h"
#include "server/datamodel/SmokeData.h"
#include "server/interface/IQXServer.h"

namespace {

// How often the server is asked for the value of its design before loading
// goes on without one; a server that keeps answering 0 must not hold the
// open for ever.
constexpr int kDesignValueQueries = 3;

// The simulation-profile names of a list text: parts between "|", "?", "*"
// and line breaks, empty ones dropped.
std::vector<std::string> SplitProfileList(const char* text) {
  std::vector<std::string> names;
  CZWTextSplitter parts(text, nullptr, TRUE, FALSE);
  for (int i = 0; const char* part = parts.GetAt(i); ++i) names.emplace_back(part);
  return names;
}

std::string Text(const CProfileData& profile, int (CProfileData::*getter)(std::string&) const) {
  std::string text;
  (profile.*getter)(text);
  return text;
}

}  // namespace

bool CCorvantManager::OpenDesign(const char* path, const char* list) {
  if (!m_pServer) {
    m_pServer = createInterface();
    if (!m_pServer) return false;
  }
  if (!path || !*path) return false;
  const int status =
      list ? m_pServer->OpenProfileWithList(path, SplitProfileList(list)) : m_pServer->OpenProfileFile(path);
  if (status != 0 && !ReportStatus(status)) {
    std::string reason;
    m_pServer->GetLastErrorText(reason);
    corvant::app::PrintOutput(OutputError, reason.empty() ? nullptr : reason.c_str());
    return false;
  }
  m_profilePath = path;
  if (!EnsureServer()) return false;
  const bool loaded = LoadFromServer();
  if (loaded) {
    m_SelectedTransientProfile = 0;
    if (CQXMainFrameLink* frame = CQXMainFrameLink::Get())
      frame->UpdateTitle(corvant::platform::SplitPath(m_profilePath).fname.c_str());
    ImportLegacyOptimizerData(path);
  }
  return loaded;
}

bool CCorvantManager::LoadFromServer() {
  if (!EnsureServer()) return false;
  for (int query = 0; m_ServerDesignValue == 0 && query < kDesignValueQueries; ++query) {
    if (m_pServer->QueryDesignValue(m_ServerDesignValue) != 0) return false;
  }
  std::vector<CProfileData*> profiles;
  if (const int status = m_pServer->GetSimulationProfiles(profiles); status != 0) return ReportStatus(status);
  FillSimulationProfiles(profiles);
  const bool optimizer = PullOptimizerSettings();
  const bool sensitivity = PullSensitivitySettings();
  const bool monteCarlo = PullMonteCarloSettings();
  if (EnsureServer()) {
    CSmokeSettings* smoke = nullptr;
    if (m_pServer->GetSmokeSettings(smoke) == 0) m_smokeSettings.Load(smoke);
  }
  const bool plots = PullPPlotPlots();
  return optimizer && sensitivity && monteCarlo && plots;
}

void CCorvantManager::FillSimulationProfiles(const std::vector<CProfileData*>& profiles) {
  m_simulationProfiles.clear();
  for (const CProfileData* data : profiles) {
    short kind = CProfileData::kOther;
    if (!data || data->kind(kind) != 0) continue;
    CQXProfile profile;
    switch (kind) {
      case CProfileData::kTransient:
        profile.SetKind(QX_PROFILE_TRANSIENT);
        break;
      case CProfileData::kDcSweep:
        profile.SetKind(QX_PROFILE_DC);
        break;
      case CProfileData::kAc:
        profile.SetKind(QX_PROFILE_AC);
        break;
      default:
        continue;
    }
    profile.SetName(Text(*data, &CProfileData::name));
    profile.SetProfileName(Text(*data, &CProfileData::profileName));
    profile.SetProfilePath(Text(*data, &CProfileData::path));
    profile.SetVistelName(Text(*data, &CProfileData::vistelName));
    profile.SetExtraText(Text(*data, &CProfileData::extraText));
    m_simulationProfiles.push_back(profile);
  }
}

bool CCorvantManager::WriteSettings(const char* path) {
  if (!EnsureServer()) return false;
  // While the settings go to the server, a push that fails says nothing
  // unless the profile or its design is missing.
  m_StatusFilterActive = true;
  UpdateAllViews(HintStoreGrids);
  PushAllSettings();
  m_StatusFilterActive = false;
  // Whether the file was written is judged without that filter: a failed
  // write is reported and fails the save.
  const int status = m_pServer->WriteProfile(path);
  return status == 0 || ReportStatus(status);
}
