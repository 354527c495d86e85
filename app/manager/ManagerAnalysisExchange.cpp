// The sensitivity and Monte Carlo pushes, the Monte Carlo statistics, the
// list of simulation profiles, and the import of legacy optimizer data.

#include <string>
#include <vector>

#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/ExchangeSupport.h"
#include "app/manager/LegacyOptimizerImport.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "model/exchange/MonteCarloExchange.h"
#include "model/exchange/ProfileExchange.h"
#include "model/exchange/SensitivityExchange.h"
#include "server/interface/IQXServer.h"
#include "server/profile/ProfilePaths.h"

namespace {

using corvant::app::GoesOn;
using corvant::app::SendConverted;
namespace exchange = corvant::model::exchange;

constexpr int kAllOptimizerSpecs = 0;
// The line of a finished import of legacy optimizer data.
constexpr UINT kImportCompletedId = 139;

}  // namespace

bool CCorvantManager::PushSensitivitySpecs() {
  if (!EnsureServer()) return false;
  // The records now differ from what was pulled, whether or not the server
  // takes them: the next refresh pulls what it holds.
  m_sensitivityPulledAt.reset();
  const int status = SendConverted(m_records.sensitivitySpecs, exchange::SensitivitySpecToServer,
                                   [&](const auto& list) { return m_link.sensitivityController->SetSpecifications(list); });
  return GoesOn(*this, status);
}

bool CCorvantManager::ServerHoldsSensitivitySpecs() {
  if (!EnsureServer()) return false;
  const std::vector<CQXSensitivitySpecs>& records = m_records.sensitivitySpecs;
  std::vector<CSensSpecification*> held;
  if (m_link.sensitivityController->GetSpecifications(held) != 0 || held.size() != records.size()) return false;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (held[i] == nullptr || !exchange::SensitivitySpecHeld(records[i], *held[i])) return false;
  }
  return true;
}

bool CCorvantManager::PushMonteCarloSpecs() {
  if (!EnsureServer()) return false;
  // Between a run's end and its results taken in, the window's rows are the
  // older: handed over, they would replace what the run left on the server
  // (a stop's word on measurements it never reached).
  if (m_bMonteCarloResultsDue) return true;
  // What goes to the server is saved as it goes: each statistic worked out
  // from the run values sent beside it, whatever a window showed last (a
  // grid hands over its rows, figures included, and may not have shown the
  // last runs taken in).
  ComputeMonteCarloStatistics();
  const int status = SendConverted(m_records.monteCarloData, exchange::MonteCarloDataToServer,
                                   [&](const auto& list) { return m_link.monteCarloController->SetSpecifications(list); });
  return GoesOn(*this, status);
}

bool CCorvantManager::ComputeMonteCarloStatistics() {
  if (!EnsureServer()) return false;
  for (CQXMonteCarloData& measurement : m_records.monteCarloData) measurement.ComputeStatistics(m_bRestrictToCursors);
  return true;
}

bool CCorvantManager::SetSimulationProfiles(const char* text) {
  // Called only while a profile is open: the link is there, and is not made here.
  if (!m_link.server) return false;
  // A list the server refuses (two names whose runs would mix) is said, and
  // the profile keeps the list it had.
  if (!AcceptProfileStatus(m_link.server->SetSimulationProfileList(exchange::SplitProfileList(text)))) return false;
  std::vector<CProfileData*> profiles;
  if (const int status = m_link.server->GetSimulationProfiles(profiles); status != 0) return ReportStatus(status);
  FillSimulationProfiles(profiles);
  UpdateAllViews(HintProfilesReplaced);
  return true;
}

bool CCorvantManager::GetLegacyOptimizerPath(const char* profilePath, std::string& path) const {
  path.clear();
  if (m_link.profileObject) {
    m_link.profileObject->GetFilePath(corvant::server::kLegacyOptimizerFile, path);
  } else if (m_link.server && m_link.server->IsProfileOpen() && profilePath) {
    corvant::server::ProfileFilePath(profilePath, {}, corvant::server::kLegacyOptimizerFile, path);
  }
  return !path.empty();
}

void CCorvantManager::ImportLegacyOptimizerData(const char* profilePath) {
  if (!m_pDocument || !m_pDocument->IsLegacyImportPending()) return;
  const corvant::app::LegacyOptimizerReader& reader = corvant::app::GetLegacyOptimizerReader();
  if (!reader) return;
  std::string path;
  if (!GetLegacyOptimizerPath(profilePath, path)) return;
  corvant::app::LegacyOptimizerData data;
  if (!reader(path, m_records.simulationProfiles, m_records.optimizerSettings.GetLSQModifiedSettings(), data)) return;
  m_records.optimizerData.GetStdSpecs() = std::move(data.standardSpecs);
  m_records.optimizerData.GetCurveFitSpecs() = std::move(data.curveFitSpecs);
  PushOptimizerSpecs(kAllOptimizerSpecs);
  m_records.optimizerData.GetParams() = std::move(data.params);
  PushOptimizerParams();
  SetDocumentModified();
  corvant::app::PrintOutputString(OutputInfo, kImportCompletedId);
}
