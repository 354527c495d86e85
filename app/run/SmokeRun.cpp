// The smoke run: synchronous, on the user-interface thread.

#include <string>

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "foundation/types/CheckedFormat.h"
#include "platform/mfc/MessagePump.h"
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
  if (!m_link.smokeCtl) return 1;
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

  corvant::app::WaitCursor wait(*this);
  const int derateType = m_records.smokeSettings.GetDerateType();
  CString derateFile;
  if (derateType == QX_DERATE_FILE) {
    derateFile = m_records.smokeSettings.GetCustomFile(m_records.smokeSettings.GetSelectedFileIndex());
  } else if (derateType == QX_DERATE_STANDARD) {
    derateFile = CQXSmokeSettings::GetStandardDerateFile();
  }
  m_SmokeRunning = true;
  corvant::mfc::PumpPendingMessages();
  SendMessage(WM_TEVRA_QX_SMOKE_MSG, SmokeStarted);
  OnRunStateChanged(0);

  std::string error;
  const int result = m_link.smokeCtl->Run(profile, error, derateFile.IsEmpty() ? nullptr : derateFile.GetString());
  m_SmokeRunning = false;
  m_strSmokeError = error.c_str();
  int outcome = SmokeFinished;
  if (result != 0) {
    PrintOutput(OutputError, corvant::core::FormatChecked(
                                 "Failed to run smoke analysis on profile: '%s'\n    Error:  %s", profile, error)
                                 .c_str());
    m_SmokeResultsProfile = -1;
    m_records.smokeResults.clear();
    m_records.smokeSettings.SetResultsSource({});
    outcome = SmokeFailed;
  } else {
    m_SmokeResultsProfile = m_SelectedTransientProfile;
    m_nResultsDerating = derateType;
    m_strResultsDerateFile = derateFile;
    m_records.smokeSettings.SetResultsSource({profile, derateType, derateFile});
    // The run wrote the data file anew: what the check before it found is past.
    CheckSmokeResultsData();
    FetchSmokeResults();
    PrintSmokeResultMessages();
  }
  PostMessage(WM_TEVRA_QX_SMOKE_MSG, outcome);
  // The analysis ran: a batch goes on with the next one once its end is handled.
  return 0;
}

bool CCorvantManager::FetchSmokeResults() { return m_link.smokeCtl && m_link.smokeCtl->GetResults(m_records.smokeResults) == 0; }

void CCorvantManager::CheckSmokeResultsData() {
  CString dataFile;
  int dataStatus = QX_SMOKE_DATA_UNKNOWN;
  if (!m_link.smokeCtl || m_SmokeResultsProfile < 0 ||
      !m_link.smokeCtl->CheckDataFile(GetSimulationProfileName(m_SmokeResultsProfile), dataFile, dataStatus)) {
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
