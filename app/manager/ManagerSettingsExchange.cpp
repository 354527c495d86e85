// The settings of the analyses, pulled from the server when a profile is
// opened and pushed back before it is written and before every start.

#include <memory>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/manager/ExchangeSupport.h"
#include "app/status/StatusOutput.h"
#include "model/exchange/EngineCodes.h"
#include "model/exchange/MonteCarloExchange.h"
#include "model/exchange/OptimizerSettingsExchange.h"
#include "model/exchange/ProfileExchange.h"
#include "model/exchange/SensitivityExchange.h"
#include "server/datamodel/SmokeData.h"
#include "server/interface/IQXServer.h"

namespace {

using corvant::app::GoesOn;
namespace exchange = corvant::model::exchange;

// The server's data-collection kinds.
constexpr int kOptimizerKind = 0;
constexpr int kSensitivityKind = 1;
constexpr int kMonteCarloKind = 2;

void PullDataCollection(IQXServer& server, int kind, SimDataOptions& options) {
  options.SetSaveMode(exchange::SaveModeFromServer(server.GetSaveMode(kind)));
  options.SetFilterNodes(server.GetFilterNodes(kind) ? 1 : 0);
}

void PushDataCollection(IQXServer& server, int kind, const SimDataOptions& options) {
  server.SetSaveMode(kind, options.GetSaveMode() != 0 ? 1 : 0);
  server.SetFilterNodes(kind, options.GetFilterNodes() != 0);
}

}  // namespace

bool CCorvantManager::PushAllSettings() {
  PushOptimizerEngineSettings();
  PushSensitivitySettings();
  PushMonteCarloSettings();
  PushSmokeSettings();
  return true;
}

bool CCorvantManager::PullOptimizerSettings() {
  if (!EnsureServer()) return false;
  // A value the server cannot give leaves the setting as it is.
  int engine = 0;
  if (const int status = m_pServer->GetCurrentEngine(engine); status != 0) {
    ReportStatus(status);
  } else {
    m_optimizerSettings.SetEngine(exchange::ProgramEngine(engine));
  }
  int mode = 0;
  if (const int status = m_pServer->GetCurveFitErrorMode(mode); status != 0) {
    ReportStatus(status);
  } else {
    m_optimizerSettings.SetCurveFitErrorMode(exchange::KnownCurveFitErrorMode(mode));
  }
  std::vector<COptEngineData*> engines;
  if (!GoesOn(*this, m_pServer->GetOptimizerEngineData(engines))) return false;
  for (COptEngineData* engine : engines) {
    if (engine == nullptr) continue;
    const exchange::EngineDataRead read = exchange::ReadEngineData(*engine, m_optimizerSettings);
    if (!read.known) corvant::app::PrintOutput(OutputWarning, "Unknown engine type.");
    if (!GoesOn(*this, read.tablesStatus)) break;
  }
  PullDataCollection(*m_pServer, kOptimizerKind, m_optimizerSettings.GetDataCollection());
  return true;
}

bool CCorvantManager::PullSensitivitySettings() {
  if (!EnsureServer()) return false;
  CSensSettings* settings = nullptr;
  if (!GoesOn(*this, m_pServer->GetSensitivitySettings(settings))) return false;
  if (settings != nullptr) exchange::ReadSensitivitySettings(*settings, m_sensitivitySettings);
  PullDataCollection(*m_pServer, kSensitivityKind, m_sensitivitySettings.GetDataCollection());
  return true;
}

bool CCorvantManager::PushSensitivitySettings() {
  if (!EnsureServer()) return false;
  const std::unique_ptr<CSensSettings> settings = exchange::SensitivitySettingsToServer(m_sensitivitySettings);
  PushDataCollection(*m_pServer, kSensitivityKind, m_sensitivitySettings.GetDataCollection());
  return GoesOn(*this, m_pServer->SetSensitivitySettings(settings.get()));
}

bool CCorvantManager::PullMonteCarloSettings() {
  if (!EnsureServer()) return false;
  CMonteSettings* settings = nullptr;
  if (!GoesOn(*this, m_pServer->GetMonteCarloSettings(settings))) return false;
  if (settings != nullptr) exchange::ReadMonteCarloSettings(*settings, m_monteCarloSettings);
  PullDataCollection(*m_pServer, kMonteCarloKind, m_monteCarloSettings.GetDataCollection());
  return true;
}

bool CCorvantManager::PushMonteCarloSettings() {
  if (!EnsureServer()) return false;
  const std::unique_ptr<CMonteSettings> settings = exchange::MonteCarloSettingsToServer(m_monteCarloSettings);
  PushDataCollection(*m_pServer, kMonteCarloKind, m_monteCarloSettings.GetDataCollection());
  return GoesOn(*this, m_pServer->SetMonteCarloSettings(settings.get()));
}

bool CCorvantManager::PullSmokeSettings() {
  CSmokeSettings* settings = nullptr;
  if (EnsureServer() && m_pServer->GetSmokeSettings(settings) == 0) m_smokeSettings.Load(settings);
  return true;
}

bool CCorvantManager::PushSmokeSettings() {
  if (!EnsureServer()) return true;
  CSmokeSettings settings;
  m_smokeSettings.Save(&settings);
  m_pServer->SetSmokeSettings(&settings);
  return true;
}
