// The settings of the analyses, pulled from the server when a profile is
// opened and pushed back before it is written and before every start. Each
// analysis's exchange is described once, in the table below: its settings
// proper, then its data collection, which the server keeps apart from them.

#include <algorithm>
#include <iterator>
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

// The optimizer's settings: the current engine, the curve-fit error mode
// and every engine's tables. A value the server cannot give leaves the
// setting as it is.
bool PullOptimizerEngines(CCorvantManager& manager) {
  if (!manager.EnsureServer()) return false;
  IQXServer& server = *manager.GetServer();
  CQXOptimizerSettings& settings = manager.GetOptimizerSettings();
  int engine = 0;
  if (const int status = server.GetCurrentEngine(engine); status != 0) {
    manager.ReportStatus(status);
  } else {
    settings.SetEngine(exchange::ProgramEngine(engine));
  }
  int mode = 0;
  if (const int status = server.GetCurveFitErrorMode(mode); status != 0) {
    manager.ReportStatus(status);
  } else {
    settings.SetCurveFitErrorMode(exchange::KnownCurveFitErrorMode(mode));
  }
  std::vector<COptEngineData*> engines;
  if (!GoesOn(manager, server.GetOptimizerEngineData(engines))) return false;
  for (COptEngineData* data : engines) {
    if (data == nullptr) continue;
    const exchange::EngineDataRead read = exchange::ReadEngineData(*data, settings);
    if (!read.known) corvant::app::PrintOutput(OutputWarning, "Unknown engine type.");
    if (!GoesOn(manager, read.tablesStatus)) break;
  }
  return true;
}

bool PushOptimizerEngines(CCorvantManager& manager) {
  if (!manager.EnsureServer()) return false;
  IQXServer& server = *manager.GetServer();
  const CQXOptimizerSettings& settings = manager.GetOptimizerSettings();
  if (!GoesOn(manager, server.SetCurrentEngine(exchange::ServerEngineCode(settings.GetEngine())))) return false;
  if (!GoesOn(manager, server.SetCurveFitErrorMode(exchange::KnownCurveFitErrorMode(settings.GetCurveFitErrorMode()))))
    return false;
  const exchange::EngineDataForServer engines = exchange::EngineDataToServer(settings);
  if (!GoesOn(manager, engines.tablesStatus)) return false;
  return GoesOn(manager, server.SetOptimizerEngineData(engines.engines.Pointers()));
}

// An analysis's settings object as the server keeps it: how it is asked for
// and handed over, the manager's record of it, and the conversions.
template <class Object, class Record>
struct SettingsObject {
  int (IQXServer::*get)(Object*&);
  int (IQXServer::*set)(const Object*);
  Record& (CCorvantManager::*record)();
  void (*read)(const Object&, Record&);
  std::unique_ptr<Object> (*write)(const Record&);
  // A quiet exchange neither reports a status nor fails on one (nor
  // without the server): the window keeps the settings it has.
  bool quiet;
};

template <class Object, class Record>
bool PullObject(CCorvantManager& manager, const SettingsObject<Object, Record>& settings) {
  if (!manager.EnsureServer()) return settings.quiet;
  Object* object = nullptr;
  const int status = (manager.GetServer()->*settings.get)(object);
  if (settings.quiet ? status != 0 : !GoesOn(manager, status)) return settings.quiet;
  if (object != nullptr) settings.read(*object, (manager.*settings.record)());
  return true;
}

template <class Object, class Record>
bool PushObject(CCorvantManager& manager, const SettingsObject<Object, Record>& settings) {
  if (!manager.EnsureServer()) return settings.quiet;
  const std::unique_ptr<Object> object = settings.write((manager.*settings.record)());
  const int status = (manager.GetServer()->*settings.set)(object.get());
  return settings.quiet || GoesOn(manager, status);
}

template <const auto& kSettings>
bool Pull(CCorvantManager& manager) {
  return PullObject(manager, kSettings);
}

template <const auto& kSettings>
bool Push(CCorvantManager& manager) {
  return PushObject(manager, kSettings);
}

constexpr SettingsObject<CSensSettings, CQXSensitivitySettings> kSensitivity = {
    .get = &IQXServer::GetSensitivitySettings,
    .set = &IQXServer::SetSensitivitySettings,
    .record = &CCorvantManager::GetSensitivitySettings,
    .read = exchange::ReadSensitivitySettings,
    .write = exchange::SensitivitySettingsToServer,
    .quiet = false,
};

constexpr SettingsObject<CMonteSettings, CQXMonteCarloSettings> kMonteCarlo = {
    .get = &IQXServer::GetMonteCarloSettings,
    .set = &IQXServer::SetMonteCarloSettings,
    .record = &CCorvantManager::GetMonteCarloSettings,
    .read = exchange::ReadMonteCarloSettings,
    .write = exchange::MonteCarloSettingsToServer,
    .quiet = false,
};

constexpr SettingsObject<CSmokeSettings, CQXSmokeSettings> kSmoke = {
    .get = &IQXServer::GetSmokeSettings,
    .set = &IQXServer::SetSmokeSettings,
    .record = &CCorvantManager::GetSmokeSettings,
    .read =
        [](const CSmokeSettings& object, CQXSmokeSettings& record) {
          record.Load(&object);
          // The window shows no derating chosen; this says why before the run refuses it.
          if (!record.GetDerateProblem().empty())
            corvant::app::PrintOutput(OutputWarning, record.GetDerateProblem().c_str());
        },
    .write =
        [](const CQXSmokeSettings& record) {
          auto object = std::make_unique<CSmokeSettings>();
          record.Save(object.get());
          return object;
        },
    .quiet = true,
};

// The server's data-collection kinds.
constexpr int kNoCollection = -1;
constexpr int kOptimizerCollection = 0;
constexpr int kSensitivityCollection = 1;
constexpr int kMonteCarloCollection = 2;

// How one analysis's settings travel between the manager's records and the server.
struct AnalysisSettings {
  AnalysisType analysis;
  // The settings proper; false when a status stopped them.
  bool (*pull)(CCorvantManager&);
  // Null for settings that go to the server with the analysis's own inputs.
  bool (*push)(CCorvantManager&);
  // The data-collection kind and the manager's record of it; none for kNoCollection.
  int collectionKind;
  SimDataOptions& (*collection)(CCorvantManager&);
};

// In the order a profile's settings are pulled and pushed.
constexpr AnalysisSettings kAnalysisSettings[] = {
    {AnalysisOptimizer, PullOptimizerEngines, PushOptimizerEngines, kOptimizerCollection,
     [](CCorvantManager& manager) -> SimDataOptions& { return manager.GetOptimizerSettings().GetDataCollection(); }},
    {AnalysisSensitivity, Pull<kSensitivity>, Push<kSensitivity>, kSensitivityCollection,
     [](CCorvantManager& manager) -> SimDataOptions& { return manager.GetSensitivitySettings().GetDataCollection(); }},
    {AnalysisMonteCarlo, Pull<kMonteCarlo>, Push<kMonteCarlo>, kMonteCarloCollection,
     [](CCorvantManager& manager) -> SimDataOptions& { return manager.GetMonteCarloSettings().GetDataCollection(); }},
    {AnalysisSmoke, Pull<kSmoke>, Push<kSmoke>, kNoCollection, nullptr},
    // The parametric plot's plots; they go back with its parameters and
    // measurements (PushPPlotSettings), which make its sweep.
    {AnalysisPPlot, [](CCorvantManager& manager) { return manager.PullPPlotPlots(); }, nullptr, kNoCollection, nullptr},
};

const AnalysisSettings& SettingsOf(AnalysisType analysis) {
  return *std::find_if(std::begin(kAnalysisSettings), std::end(kAnalysisSettings),
                       [analysis](const AnalysisSettings& settings) { return settings.analysis == analysis; });
}

bool PullSettings(CCorvantManager& manager, const AnalysisSettings& settings) {
  if (!settings.pull(manager)) return false;
  IQXServer* server = manager.GetServer();
  if (settings.collection && server) {
    SimDataOptions& options = settings.collection(manager);
    options.SetSaveMode(exchange::SaveModeFromServer(server->GetSaveMode(settings.collectionKind)));
    options.SetFilterNodes(server->GetFilterNodes(settings.collectionKind) ? 1 : 0);
  }
  return true;
}

bool PushSettings(CCorvantManager& manager, const AnalysisSettings& settings) {
  if (!settings.push(manager)) return false;
  IQXServer* server = manager.GetServer();
  if (settings.collection && server) {
    const SimDataOptions& options = settings.collection(manager);
    server->SetSaveMode(settings.collectionKind, options.GetSaveMode() != 0 ? 1 : 0);
    server->SetFilterNodes(settings.collectionKind, options.GetFilterNodes() != 0);
  }
  return true;
}

}  // namespace

bool CCorvantManager::PullAllSettings() {
  // Every analysis is pulled, whichever failed before it.
  bool pulled = true;
  for (const AnalysisSettings& settings : kAnalysisSettings) pulled = PullSettings(*this, settings) && pulled;
  return pulled;
}

bool CCorvantManager::PushAllSettings() {
  for (const AnalysisSettings& settings : kAnalysisSettings) {
    if (settings.push) PushSettings(*this, settings);
  }
  return true;
}

bool CCorvantManager::PullOptimizerSettings() { return PullSettings(*this, SettingsOf(AnalysisOptimizer)); }

bool CCorvantManager::PushOptimizerEngineSettings() { return PushSettings(*this, SettingsOf(AnalysisOptimizer)); }

bool CCorvantManager::PullSensitivitySettings() { return PullSettings(*this, SettingsOf(AnalysisSensitivity)); }

bool CCorvantManager::PushSensitivitySettings() { return PushSettings(*this, SettingsOf(AnalysisSensitivity)); }

bool CCorvantManager::PullMonteCarloSettings() { return PullSettings(*this, SettingsOf(AnalysisMonteCarlo)); }

bool CCorvantManager::PushMonteCarloSettings() { return PushSettings(*this, SettingsOf(AnalysisMonteCarlo)); }

bool CCorvantManager::PullSmokeSettings() { return PullSettings(*this, SettingsOf(AnalysisSmoke)); }

bool CCorvantManager::PushSmokeSettings() { return PushSettings(*this, SettingsOf(AnalysisSmoke)); }
