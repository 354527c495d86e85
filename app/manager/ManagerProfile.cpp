// Opening a profile through the server, loading what the program shows from
// it, and having the server write it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/document/QXProfileDocumentServices.h"
#include "app/document/WorkingData.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/LongCall.h"
#include "app/manager/MainFrameLink.h"
#include "app/start/StopSignals.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "messages/AnalysisMessages.h"
#include "model/exchange/ProfileExchange.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"
#include "server/datamodel/ProfileData.h"
#include "server/interface/IQXServer.h"
#include "server/interface/QXStatus.h"

namespace {

using corvant::app::StopSignals;
using corvant::model::exchange::ProfilesFromServer;
using corvant::model::exchange::SplitProfileList;

// While it stands, the server's reads of a profile for an open, or its write
// of the working copy as a run starts, give up once a stop signal came: the
// program ends then, and would only close what they read, or start a run
// only to stop it. The reads and writes of a save, and the check of a
// working copy left behind whose answer decides where it goes, run to their
// end.
class StopsOnSignal {
 public:
  using Question = void (IQXServer::*)(std::function<bool()>);
  StopsOnSignal(IQXServer& server, Question question) : server_(server), question_(question) {
    (server_.*question_)([] { return StopSignals::Received(); });
  }
  ~StopsOnSignal() { (server_.*question_)({}); }
  StopsOnSignal(const StopsOnSignal&) = delete;
  StopsOnSignal& operator=(const StopsOnSignal&) = delete;

 private:
  IQXServer& server_;
  Question question_;
};

// How often the server is asked for the value of its design before loading
// goes on without one; a server that keeps answering 0 must not hold the
// open for ever.
constexpr int kDesignValueQueries = 3;

}  // namespace

bool CCorvantManager::AcceptProfileStatus(int status) {
  if (status == 0) return true;
  std::string reason;
  m_link.server->GetLastErrorText(reason);
  // The server's reason names the file and what is wrong in it; the
  // status's own text only stands in when there is none.
  if (reason.empty() || corvant::app::GroupAllowsGoOn(corvant::server::status::GroupOf(status)))
    return ReportStatus(status);
  corvant::app::PrintOutput(OutputError, reason.c_str());
  return false;
}

std::string CCorvantManager::LastServerError() const {
  std::string reason;
  if (m_link.server) m_link.server->GetLastErrorText(reason);
  return reason;
}

bool CCorvantManager::CheckProfileFile(const char* path, std::string& reason) {
  return CheckWithServer(path, reason, [path](IQXServer& server) { return server.CheckProfileFile(path); }, false);
}

bool CCorvantManager::CheckProfileToOpen(const char* path, std::string& reason) {
  return CheckWithServer(path, reason, [path](IQXServer& server) { return server.CheckProfileFile(path); }, true);
}

bool CCorvantManager::CopyProfileFile(const char* path, const char* copyPath, std::string& reason) {
  return CheckWithServer(
      path, reason, [path, copyPath](IQXServer& server) { return server.CopyProfileFile(path, copyPath); }, true);
}

bool CCorvantManager::CheckNewProfile(const char* path, const char* list, std::string& reason) {
  return CheckWithServer(
      path, reason,
      [path, list](IQXServer& server) { return server.OpenProfileWithList(path, SplitProfileList(list)); }, true);
}

bool CCorvantManager::CheckWithServer(const char* path, std::string& reason,
                                      const std::function<int(IQXServer&)>& check, bool forOpen) {
  reason.clear();
  if (!m_link.server) m_link.server = createInterface();
  if (!m_link.server || !path || !*path) return false;
  std::optional<StopsOnSignal> stop;
  if (forOpen) stop.emplace(*m_link.server, &IQXServer::SetReadStop);
  const int status =
      corvant::app::WaitForLongCall(corvant::app::kReadingProfileTextId, [&] { return check(*m_link.server); });
  if (status == 0) return true;
  m_link.server->GetLastErrorText(reason);
  StatusGroup group = 0;
  if (reason.empty()) GetAnalysisMessageText(static_cast<AnalysisStatusCode>(status), reason, group);
  return false;
}

bool CCorvantManager::OpenDesign(const char* path, const char* list, const std::string& savedDataFolder) {
  if (!m_link.server) {
    m_link.server = createInterface();
    if (!m_link.server) return false;
  }
  if (!path || !*path) return false;
  if (!AcceptProfileStatus(m_link.server->SetSavedDataFolder(savedDataFolder))) return false;
  int status = 0;
  {
    const StopsOnSignal stop(*m_link.server, &IQXServer::SetReadStop);
    status =
        list ? m_link.server->OpenProfileWithList(path, SplitProfileList(list)) : m_link.server->OpenProfileFile(path);
  }
  // An open a stop signal came during goes no further and says nothing of
  // its own: the program ends, saying why.
  if (StopSignals::Received()) return false;
  if (!AcceptProfileStatus(status)) return false;
  m_profilePath = path;
  if (!EnsureServer()) return false;
  if (!LoadFromServer() || StopSignals::Received()) return false;
  // The analyses' data come along with their settings, so every record
  // holds the profile once it is open; a pull that fails has reported why.
  // A large profile's records take seconds to pull: a stop signal ends the
  // open between them.
  const std::function<void()> pulls[] = {
      [this] { RefreshRunHistory(); },   [this] { RefreshOptimizerData(); }, [this] { RefreshSensitivity(); },
      [this] { RefreshMonteCarlo(); },   [this] { PullPPlotData(); },        [this] { RestoreSmokeResults(); },
  };
  for (const std::function<void()>& pull : pulls) {
    pull();
    if (StopSignals::Received()) return false;
  }
  m_SelectedTransientProfile = 0;
  if (CQXMainFrameLink* frame = CQXMainFrameLink::Get())
    frame->UpdateTitle(corvant::platform::SplitPath(m_profilePath).fname.c_str());
  ImportLegacyOptimizerData(path);
  return true;
}

bool CCorvantManager::LoadFromServer() {
  if (!EnsureServer()) return false;
  for (int query = 0; m_ServerDesignValue == 0 && query < kDesignValueQueries; ++query) {
    if (m_link.server->QueryDesignValue(m_ServerDesignValue) != 0) return false;
  }
  std::vector<CProfileData*> profiles;
  if (const int status = m_link.server->GetSimulationProfiles(profiles); status != 0) return ReportStatus(status);
  FillSimulationProfiles(profiles);
  const bool pulled = PullAllSettings();
  return PullPageSetup() && pulled;
}

void CCorvantManager::FillSimulationProfiles(const std::vector<CProfileData*>& profiles) {
  m_records.simulationProfiles = ProfilesFromServer(profiles);
}

bool CCorvantManager::WriteSettings(const char* path, bool* stopped, std::string* unsealed) {
  if (!EnsureServer()) return false;
  using corvant::platform::ToNativePath;
  corvant::platform::ReplaceSteps steps;
  const corvant::app::WorkingData data(m_profilePath, steps);
  // While the settings go to the server, a push that fails says nothing
  // unless the profile or its design is missing.
  m_StatusFilterActive = true;
  UpdateAllViews(HintStoreGrids);
  PushAllSettings();
  // A saved profile's table goes with it, its window open or not: it holds
  // the runs the profile holds (a run's start writes its own). The table is
  // the program's to write again into a working data folder that someone
  // removed; the runs' data that was in it is gone, which the seal says.
  if (path && data.Restore().empty()) WriteSweepTable();
  m_StatusFilterActive = false;
  // A profile opened read-only is another program's: nothing is written, and
  // a run goes on with the settings it was given.
  if (m_pDocument && m_pDocument->IsOpenedReadOnly()) return path == nullptr;
  // Whether the file was written is judged without that filter: a failed
  // write is reported and fails the save. A run's start (the one write that
  // can be stopped) need not finish its working copy for a stop signal,
  // which ends the program: the copy stays as the last write left it.
  int written = 0;
  {
    std::optional<StopsOnSignal> stop;
    if (stopped) stop.emplace(*m_link.server, &IQXServer::SetWriteStop);
    written = corvant::app::WaitForLongCall(
        corvant::app::kWritingProfileTextId, [&] { return m_link.server->WriteProfile(path); }, stopped);
  }
  if (written == corvant::server::status::kStopped && StopSignals::Received()) return false;
  if (!AcceptProfileStatus(written)) return false;
  // The file the server works on now names the data its runs wrote so far;
  // a save that could not keep that data with it fails.
  if (path && !corvant::platform::SameFile(ToNativePath(path), ToNativePath(m_profilePath))) return true;
  std::vector<QXRunDataFile> files;
  std::string why = GetRunDataFiles(files);
  if (why.empty()) why = data.Seal(m_profilePath, GetSimulationProfileList(), files);
  if (!why.empty()) {
    corvant::app::PrintOutput(OutputError, why.c_str());
    if (!unsealed) return false;
    *unsealed = why;
  }
  // A save says which of this session's results go without their data.
  if (path) SayWithoutData(files, false);
  return true;
}

void CCorvantManager::SayWithoutData(const std::vector<QXRunDataFile>& files, bool all) {
  bool said = false;
  for (const QXRunDataFile& file : files) {
    if ((!all && !file.written) || file.problem.empty()) continue;
    const std::string text = file.problem + " They are saved without it, as measured runs whose data is not kept.";
    corvant::app::PrintOutput(OutputError, text.c_str());
    said = true;
  }
  if (said) UpdateAllViews(HintRunDataChanged);
}
