// The smoke run: the checks before it on the user-interface thread, the
// check itself on a thread of its own, and its end when that thread reports.

#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/run/SmokeCheckThread.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "foundation/types/CheckedFormat.h"
#include "server/interface/IQXServer.h"
#include "smoke/records/SmokeCtl.h"

using corvant::app::PrintOutput;

namespace {
// "Starting the smoke analysis." and "Simulation profile: %s".
constexpr unsigned long kSmokeStarting = 2106;
constexpr unsigned long kSmokeProfile = 2112;
// "Unable to open the simulation data file." and "Unable to open the netlist
// generated design property map."
constexpr UINT kDataFileMissingId = 3761;
constexpr UINT kPropertyMapMissingId = 3762;
}  // namespace

int CCorvantManager::RunSmoke() {
  // The selection may predate the profile list (a batch run selects nothing).
  SelectValidTransientProfile();
  if (m_SelectedTransientProfile < 0) {
    PrintOutput(OutputError, "Smoke Analysis: No transient profile available");
    PostMessage(WM_TEVRA_QX_SMOKE_MSG, SmokeFailed);
    return 1;
  }
  if (!m_link.smokeCtl || !CreateManagerWindow()) {
    PostMessage(WM_TEVRA_QX_SMOKE_MSG, SmokeFailed);
    return 1;
  }
  const CString profile = GetSimulationProfileName(m_SelectedTransientProfile);
  corvant::app::PrintCatalog(OutputInfo, kSmokeStarting);
  corvant::app::PrintCatalog(OutputInfo, kSmokeProfile, profile);
  CString dataFile;
  int dataStatus = QX_SMOKE_DATA_UNKNOWN;
  if (!m_link.smokeCtl->CheckDataFile(profile, dataFile, dataStatus)) dataStatus = QX_SMOKE_DATA_UNKNOWN;
  if (dataStatus == QX_SMOKE_DATA_MISSING || dataStatus == QX_SMOKE_MAP_MISSING) {
    corvant::app::PrintOutputString(OutputError,
                                    dataStatus == QX_SMOKE_DATA_MISSING ? kDataFileMissingId : kPropertyMapMissingId);
    PrintOutput(OutputInfo, "Smoke Analysis canceled.");
    PostMessage(WM_TEVRA_QX_SMOKE_MSG, SmokeFailed);
    return 1;
  }

  m_smokeCheck.profile = profile;
  m_smokeCheck.profileIndex = m_SelectedTransientProfile;
  m_smokeCheck.derateType = m_records.smokeSettings.GetDerateType();
  m_smokeCheck.derateFile.Empty();
  if (m_smokeCheck.derateType == QX_DERATE_FILE) {
    m_smokeCheck.derateFile =
        m_records.smokeSettings.GetCustomFile(m_records.smokeSettings.GetSelectedFileIndex());
  } else if (m_smokeCheck.derateType == QX_DERATE_STANDARD) {
    m_smokeCheck.derateFile = CQXSmokeSettings::GetStandardDerateFile();
  }
  // No messages are served here: a close they bring (a stop signal's)
  // would take the manager away under this call.
  m_SmokeRunning = true;
  SendMessage(WM_TEVRA_QX_SMOKE_MSG, SmokeStarted);
  OnRunStateChanged(0);
  // The window keeps answering while the check simulates; its end comes as a message.
  m_pSmokeCheck = std::make_unique<CSmokeCheckThread>(*m_link.smokeCtl, profile.str(),
                                                      m_smokeCheck.derateFile.str(), GetSafeHwnd());
  return 0;
}

void CCorvantManager::FinishSmokeRun() {
  // A check stopped while the profile closed was awaited there already.
  if (!m_pSmokeCheck || !m_pSmokeCheck->IsFinished()) return;
  const CSmokeCheckThread::Outcome outcome = m_pSmokeCheck->Take();
  m_pSmokeCheck.reset();
  m_SmokeRunning = false;
  m_strSmokeError = outcome.error.c_str();
  int end = SmokeFinished;
  if (outcome.result != 0) {
    PrintOutput(OutputError, corvant::core::FormatChecked("Failed to run smoke analysis on profile: '%s'\n    Error:  %s",
                                                          m_smokeCheck.profile, outcome.error)
                                 .c_str());
    m_SmokeResultsProfile = -1;
    m_bResultsDerateEmpty = false;
    m_records.smokeResults.clear();
    m_records.smokeSettings.SetResultsSource({});
    end = SmokeFailed;
  } else {
    m_SmokeResultsProfile = m_smokeCheck.profileIndex;
    m_nResultsDerating = m_smokeCheck.derateType;
    m_strResultsDerateFile = m_smokeCheck.derateFile;
    m_records.smokeSettings.SetResultsSource(
        {m_smokeCheck.profile, m_smokeCheck.derateType, m_smokeCheck.derateFile});
    // The run wrote the data file anew: what the check before it found is past.
    CheckSmokeResultsData();
    m_bResultsDerateEmpty = !m_smokeCheck.derateFile.IsEmpty() && HoldsNoDerateType(m_smokeCheck.derateFile);
    if (m_bResultsDerateEmpty) {
      PrintOutput(OutputWarning, "The derate file " + m_smokeCheck.derateFile +
                                     " holds no derate type, so nothing was derated: every limit is the rated "
                                     "maximum (100 %).");
    }
    FetchSmokeResults();
    PrintSmokeResultMessages();
  }
  PostMessage(WM_TEVRA_QX_SMOKE_MSG, end);
}

void CCorvantManager::StopSmokeCheck() {
  if (!m_pSmokeCheck) return;
  m_pSmokeCheck->Stop();
  m_pSmokeCheck.reset();
  m_SmokeRunning = false;
}

bool CCorvantManager::HoldsNoDerateType(const CString& derateFile) {
  if (!EnsureServer() || m_link.server->LoadDerateFile(derateFile, 0) != 0) return false;
  IQXDerate* derate = m_link.server->GetDerateObject();
  std::vector<std::string> types;
  return derate && derate->GetTypeNames(types) == 0 && types.empty();
}

bool CCorvantManager::FetchSmokeResults() { return m_link.smokeCtl && m_link.smokeCtl->GetResults(m_records.smokeResults) == 0; }

void CCorvantManager::CheckSmokeResultsData() {
  CString dataFile;
  int dataStatus = QX_SMOKE_DATA_UNKNOWN;
  if (!m_link.smokeCtl || m_SmokeResultsProfile < 0 ||
      !m_link.smokeCtl->CheckDataFile(GetSimulationProfileName(m_SmokeResultsProfile), dataFile, dataStatus,
                                      m_strResultsDerateFile)) {
    dataStatus = QX_SMOKE_DATA_UNKNOWN;
  }
  m_nSmokeDataKind = dataStatus;
}

void CCorvantManager::RestoreSmokeResults() {
  const SmokeResultsSource& source = m_records.smokeSettings.GetResultsSource();
  m_SmokeResultsProfile = FindTransientProfile(source.profileName);
  if (m_SmokeResultsProfile < 0 || !FetchSmokeResults() || m_records.smokeResults.empty()) {
    m_SmokeResultsProfile = -1;
    m_records.smokeResults.clear();
    return;
  }
  m_nResultsDerating = source.derating;
  m_strResultsDerateFile = source.derateFile;
  CheckSmokeResultsData();
}
