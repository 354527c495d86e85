// Keeping the simulation manager informed of the open profile and of the
// run state of its analysis.

#include "app/manager/CorvantManager.h"
#include "app/run/QXSimMgrClient.h"
#include "app/status/StatusOutput.h"
#include "server/interface/QXStatus.h"

namespace status = corvant::server::status;

namespace {

// " Corvant", the name when no analysis is current; and the state words.
constexpr UINT kProgramNameId = 3777;
constexpr UINT kStoppedId = 3775;
constexpr UINT kRunningId = 3776;
constexpr UINT kPausedId = 3796;
// "Failed to connect to simulation manager.  Preemptive simulation will not function correctly."
constexpr UINT kSimMgrConnectFailedId = 2204;

// The simulation manager's run states.
constexpr long kStateStopped = 0;
constexpr long kStateRunning = 1;
constexpr long kStatePaused = 2;

// The analysis's name, or the program's, with the state word after a blank.
CString StatusText(int type, UINT stateId) {
  CString text = CCorvantManager::GetAnalysisName(type);
  if (text.IsEmpty()) text = LoadedString(kProgramNameId);
  if (stateId) text += " " + LoadedString(stateId);
  return text;
}

}  // namespace

void CCorvantManager::ConnectSimMgr(const char* profilePath) {
  // Without a simulation manager installed there is nothing to connect to
  // and nothing to warn about: runs simply go on without its prompt.
  if (m_pSimMgrClient || !CQXSimMgrClient::IsInstalled()) return;
  m_pSimMgrClient = new CQXSimMgrClient;
  bool connected = m_pSimMgrClient->Connect() != 0;
  if (connected && profilePath) {
    connected = m_pSimMgrClient->Register(profilePath, StatusText(m_currentType, kStoppedId)) == 0;
  }
  if (connected) return;
  corvant::app::PrintOutputString(OutputError, kSimMgrConnectFailedId);
  delete m_pSimMgrClient;
  m_pSimMgrClient = nullptr;
}

void CCorvantManager::NotifySimMgrStatus(int type, int code) {
  if (!m_pSimMgrClient) return;
  long state = kStateStopped;
  UINT word = 0;
  if (code == status::kStarting) {
    state = kStateRunning;
    word = kRunningId;
  } else if (code == status::kStopped || code == status::kPaused) {
    state = m_Paused ? kStatePaused : kStateStopped;
    word = m_Paused ? kPausedId : kStoppedId;
  }
  m_pSimMgrClient->SetRunStatus(state, StatusText(type, word));
}

void CCorvantManager::ReleaseSimMgrClient() {
  if (!m_pSimMgrClient) return;
  m_pSimMgrClient->Unregister();
  delete m_pSimMgrClient;
  m_pSimMgrClient = nullptr;
}
