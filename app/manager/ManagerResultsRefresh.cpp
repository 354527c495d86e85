// The results of the analyses, copied from the server's controllers into
// the manager's records after a run and whenever a view asks: sensitivity,
// Monte Carlo, the optimizer's error history and run indexes, and the
// design's property map.

#include <algorithm>
#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/manager/ExchangeSupport.h"
#include "app/run/WaitCursor.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "model/exchange/MonteCarloExchange.h"
#include "model/exchange/OptimizerExchange.h"
#include "model/exchange/ProfileExchange.h"
#include "model/exchange/SensitivityExchange.h"
#include "server/interface/IQXServer.h"
#include "server/interface/IQXSimData.h"

namespace {

using corvant::app::GoesOn;
namespace exchange = corvant::model::exchange;

constexpr int kRefreshBothKinds = 0;
// Catalog message of a cleared history.
constexpr unsigned long kHistoryCleared = 2085;

// The records of the server's objects, null entries left out.
template <class Record, class Object, class Convert>
void Rebuild(std::vector<Record>& list, const std::vector<Object*>& objects, Convert convert) {
  list.clear();
  list.reserve(objects.size());
  for (const Object* object : objects) {
    if (object != nullptr) list.push_back(convert(*object));
  }
}

void ClearErrors(CQXOptimizerSpecs& spec) {
  spec.SetError("");
  spec.SetErrorRel("");
}

}  // namespace

bool CCorvantManager::RefreshSensitivity() {
  // The parameters are few, and before the first run they are the design's,
  // which no count of the server's lists follows: they are always pulled.
  if (!EnsureServer() || !PullSensitivityParams(m_records.sensitivityParams)) return false;
  // Taken before the pull: a change during it makes the next refresh pull.
  const unsigned long long changes = m_link.sensitivityController->GetChangeCount();
  if (m_sensitivityPulledAt == changes) return true;
  m_sensitivityPulledAt.reset();
  if (!PullSensitivitySpecs(m_records.sensitivitySpecs) || !PullSensitivityResults(m_records.sensitivitySpecs))
    return false;
  m_sensitivityPulledAt = changes;
  return true;
}

bool CCorvantManager::PullSensitivitySpecs(std::vector<CQXSensitivitySpecs>& list) {
  if (!EnsureServer()) return false;
  std::vector<CSensSpecification*> objects;
  if (const int status = m_link.sensitivityController->GetSpecifications(objects); status != 0)
    ReportStatus(status, AnalysisSensitivity);
  Rebuild(list, objects, exchange::SensitivitySpecFromServer);
  return true;
}

bool CCorvantManager::PullSensitivityParams(std::vector<CQXSensitivityParams>& list) {
  if (!EnsureServer()) return false;
  std::vector<CSensParameter*> objects;
  // Before the first run the controller lists no parameters; the design's
  // own, made for the caller, stand in for them.
  corvant::model::exchange::OwnedObjects<CSensParameter> defaults;
  if (m_link.sensitivityController->GetParameters(objects) != 0 || objects.empty()) {
    std::vector<CSensParameter*> made;
    m_link.sensitivityController->GetDefaultParameters(made);
    defaults.Adopt(made);
    objects = defaults.Pointers();
  }
  Rebuild(list, objects, exchange::SensitivityParamFromServer);
  return true;
}

bool CCorvantManager::PullSensitivityResults(std::vector<CQXSensitivitySpecs>& list) {
  if (!EnsureServer()) return false;
  // The records hold the results of one measurement at a time: a profile of
  // a hundred thousand measurements held every result twice, the server's
  // and a record of it, and took seconds to convert them at every refresh.
  for (CQXSensitivitySpecs& spec : list) {
    std::vector<CSensParameter*> results;
    const int status =
        m_link.sensitivityController->GetResults(spec.GetProfileName().str(), spec.GetName().str(), results);
    spec.GetResults().clear();
    spec.SetHasResults(status == 0 && !results.empty() ? 1 : 0);
  }
  return true;
}

const std::vector<CQXSensitivityParams>* CCorvantManager::FetchSensitivityResults(const CString& profile,
                                                                                  const CString& measurement) {
  if (!EnsureServer()) return nullptr;
  std::vector<CQXSensitivitySpecs>& specs = m_records.sensitivitySpecs;
  const auto found = std::find_if(specs.begin(), specs.end(), [&](const CQXSensitivitySpecs& spec) {
    return spec.GetHasResults() && spec.GetProfileName().CompareNoCase(profile) == 0 &&
           spec.GetName().CompareNoCase(measurement) == 0;
  });
  if (found == specs.end()) return nullptr;
  if (!found->GetResults().empty()) return &found->GetResults();
  std::vector<CSensParameter*> results;
  if (m_link.sensitivityController->GetResults(found->GetProfileName().str(), found->GetName().str(), results) != 0)
    return nullptr;
  for (CQXSensitivitySpecs& spec : specs) spec.GetResults().clear();
  Rebuild(found->GetResults(), results, exchange::SensitivityResultFromServer);
  return &found->GetResults();
}

bool CCorvantManager::SyncSensitivitySpecs() { return EnsureServer() && PushSensitivitySpecs(); }

bool CCorvantManager::RefreshMonteCarlo() {
  if (!EnsureServer()) return false;
  const bool pulled = PullMonteCarloResults(nullptr);
  // Pulled while a run goes on or is paused (a window opened meanwhile), the
  // limits nobody set come back as the server holds them; they enclose the
  // runs so far, as the window showed them, only when filled anew.
  ClearFilledCursorLimits();
  return ComputeMonteCarloStatistics() && pulled;
}

bool CCorvantManager::PullMonteCarloResults(IQXMonteCarloController* other) {
  if (!EnsureServer()) return false;
  corvant::app::WaitCursor wait(*this);
  std::vector<CMonteSpecification*> objects;
  int status = 0;
  if (other != nullptr) {
    // The evaluation's controller measures what the user switched on here.
    std::vector<CMonteSpecification*> mine;
    other->GetSpecifications(objects);
    m_link.monteCarloController->GetSpecifications(mine);
    for (std::size_t i = 0; i < std::min(objects.size(), mine.size()); ++i) {
      if (objects[i] == nullptr || mine[i] == nullptr) continue;
      bool state = false;
      mine[i]->state(state);
      objects[i]->setState(state);
    }
    status = other->GetSpecifications(objects);
  } else {
    status = m_link.monteCarloController->GetSpecifications(objects);
  }
  if (!GoesOn(*this, status)) return false;
  Rebuild(m_records.monteCarloData, objects, exchange::MonteCarloDataFromServer);
  return true;
}

bool CCorvantManager::RefreshErrorHistory() {
  if (!EnsureServer()) return false;
  std::vector<COptErrors*> made;
  const int status = m_link.optimizerController->GetErrorHistory(made);
  // The curves are the caller's copies, whatever the status.
  corvant::model::exchange::OwnedObjects<COptErrors> curves;
  curves.Adopt(made);
  if (!GoesOn(*this, status, AnalysisOptimizer)) return false;
  Rebuild(m_records.optimizerData.GetErrors(), curves.Pointers(), exchange::ErrorCurveFromServer);
  return true;
}

bool CCorvantManager::RefreshRunHistory() {
  if (!EnsureServer() || !RefreshErrorHistory()) return false;
  m_RunAtStart = m_PreviousRun = m_LatestRun = m_SelectedRun = 0;
  delete m_link.simData;
  m_link.simData = nullptr;
  const std::vector<CQXOptimizerErrors>& curves = m_records.optimizerData.GetErrors();
  const int runs = curves.empty() ? 0 : static_cast<int>(curves.front().GetPoints().size());
  if (runs > 1) {
    m_LatestRun = m_SelectedRun = runs - 1;
    m_PreviousRun = runs - 2;
  }
  return true;
}

std::vector<CQXGraphPoint>* CCorvantManager::FindErrorCurve(const char* profile, const char* specification) {
  if (!RefreshErrorHistory()) return nullptr;
  for (CQXOptimizerErrors& curve : m_records.optimizerData.GetErrors()) {
    if (corvant::model::EqualNoCase(curve.GetProfileName(), profile) &&
        corvant::model::EqualNoCase(curve.GetName(), specification)) {
      return &curve.GetPoints();
    }
  }
  return nullptr;
}

bool CCorvantManager::ClearHistory(int first, int last) {
  if (!EnsureServer() || !m_pDocument) return false;
  UpdateAllViews(HintStoreGrids);
  PullOptimizerSpecs(m_LatestRun, kRefreshBothKinds);
  PullOptimizerParams(m_LatestRun);
  // The inputs stay; what the runs made of them goes with the runs.
  std::vector<CQXOptimizerStdSpecs> standard = m_records.optimizerData.GetStdSpecs();
  std::vector<CQXOptimizerCurveFitSpecs> curveFits = m_records.optimizerData.GetCurveFitSpecs();
  const std::vector<CQXOptimizerParams> params = m_records.optimizerData.GetParams();
  for (CQXOptimizerStdSpecs& spec : standard) {
    ClearErrors(spec);
    spec.SetNominal("");
    spec.SetCurrent("");
  }
  for (CQXOptimizerCurveFitSpecs& spec : curveFits) ClearErrors(spec);
  const int runsBefore = m_LatestRun;
  if (!GoesOn(*this, m_link.optimizerController->ClearRuns(first, last), AnalysisOptimizer)) return false;
  RefreshRunHistory();
  m_records.optimizerData.GetStdSpecs() = std::move(standard);
  m_records.optimizerData.GetCurveFitSpecs() = std::move(curveFits);
  m_records.optimizerData.GetParams() = params;
  PushOptimizerSpecs(kRefreshBothKinds);
  PushOptimizerParams();
  UpdateEngineSelector();
  UpdateAllViews(HintOptimizerHistoryCleared);
  UpdateAllViews(HintOptimizerRefresh);
  SetDocumentModified();
  corvant::app::PrintCatalog(OutputNote, kHistoryCleared, runsBefore - m_LatestRun);
  return true;
}

std::vector<CQXPropertyMap>& CCorvantManager::LoadPropertyMap() {
  m_records.propertyMap.clear();
  if (!EnsureServer() || !RefreshSensitivity()) return m_records.propertyMap;
  IQXDesignProperties* design = m_link.server->GetDesignProperties();
  if (design == nullptr) return m_records.propertyMap;
  std::vector<std::string> parts;
  if (const int status = design->GetParts(parts); status != 0) {
    ReportStatus(status);
    return m_records.propertyMap;
  }
  for (const std::string& part : parts) {
    std::vector<std::string> properties;
    if (const int status = design->GetProperties(part, properties); status != 0) ReportStatus(status);
    std::string letter;
    design->GetPartKind(part, letter);
    const int kind = exchange::PartKindFromServer(letter, part);
    for (const std::string& property : properties) {
      std::vector<std::string> values;
      if (const int status = design->GetPropertyValues(part, property, values); status != 0) ReportStatus(status);
      m_records.propertyMap.push_back(exchange::PropertyMapEntry(part, property, values, kind));
    }
  }
  return m_records.propertyMap;
}
