// The exchange between the manager's records and the server's objects:
// settings pulls and pushes, results refresh, the optimizer, sensitivity,
// Monte Carlo and parametric-plot exchange. Until the conversions are
// written, each member only checks the link to the server (the pushes of a
// save are all attempted) and changes no record.

#include "app/manager/CorvantManager.h"

// Every member returns what the exchange would, but does none of its work. Most return
// EnsureServer's answer, so they fail only when no server link can be had. The getters hand back
// the manager's own lists untouched. PushAllSettings tries all four pushes, ignores their answers
// and always reports success.
bool CCorvantManager::PushAllSettings() {
  PushOptimizerEngineSettings();
  PushSensitivitySettings();
  PushMonteCarloSettings();
  PushSmokeSettings();
  return true;
}

bool CCorvantManager::PullOptimizerSettings() { return EnsureServer(); }
bool CCorvantManager::PullSensitivitySettings() { return EnsureServer(); }
bool CCorvantManager::PushSensitivitySettings() { return EnsureServer(); }
bool CCorvantManager::PullMonteCarloSettings() { return EnsureServer(); }
bool CCorvantManager::PushMonteCarloSettings() { return EnsureServer(); }
// The smoke settings need no server link, so both report success even without one.
bool CCorvantManager::PullSmokeSettings() { return true; }
bool CCorvantManager::PushSmokeSettings() { return true; }

bool CCorvantManager::RefreshSensitivity() { return EnsureServer(); }
bool CCorvantManager::PullSensitivitySpecs(std::vector<CQXSensitivitySpecs>&) { return EnsureServer(); }
bool CCorvantManager::PullSensitivityParams(std::vector<CQXSensitivityParams>&) { return EnsureServer(); }
bool CCorvantManager::PullSensitivityResults(std::vector<CQXSensitivitySpecs>&) { return EnsureServer(); }
bool CCorvantManager::SyncSensitivitySpecs() { return EnsureServer(); }
bool CCorvantManager::RefreshMonteCarlo() { return EnsureServer(); }
bool CCorvantManager::PullMonteCarloResults(IQXMonteCarloController*) { return EnsureServer(); }
bool CCorvantManager::RefreshErrorHistory() { return EnsureServer(); }
bool CCorvantManager::RefreshRunHistory() { return EnsureServer(); }
// No error curve is ever found: callers get null for any profile and name.
std::vector<CQXGraphPoint>* CCorvantManager::FindErrorCurve(const char*, const char*) { return nullptr; }
bool CCorvantManager::ClearHistory(int, int) { return EnsureServer(); }
// The map is emptied on every call, so the caller always gets an empty list, returned by reference
// to the member.
std::vector<CQXPropertyMap>& CCorvantManager::LoadPropertyMap() {
  m_propertyMap.clear();
  return m_propertyMap;
}

// Answers 1 when the server link is there and 0 otherwise.
int CCorvantManager::PullPPlotData() { return EnsureServer() ? 1 : 0; }
bool CCorvantManager::PullPPlotPlots() { return EnsureServer(); }

// The run and kind are ignored, and no list is emptied or filled.
bool CCorvantManager::PullOptimizerSpecs(int, int) { return EnsureServer(); }
bool CCorvantManager::PullOptimizerParams(int) { return EnsureServer(); }
bool CCorvantManager::PushOptimizerSpecs(int) { return EnsureServer(); }
bool CCorvantManager::PushOptimizerParams() { return EnsureServer(); }
bool CCorvantManager::PushOptimizerEngineSettings() { return EnsureServer(); }
bool CCorvantManager::RefreshOptimizerData() { return EnsureServer(); }
// Whatever run is asked for, the same member lists come back, with nothing pulled into them first.
std::vector<CQXOptimizerStdSpecs>& CCorvantManager::GetOptimizerStdSpecs(int) { return m_optimizerData.GetStdSpecs(); }
std::vector<CQXOptimizerCurveFitSpecs>& CCorvantManager::GetOptimizerCurveFitSpecs(int) {
  return m_optimizerData.GetCurveFitSpecs();
}
std::vector<CQXOptimizerParams>& CCorvantManager::GetOptimizerParams(int) { return m_optimizerData.GetParams(); }
// Reports success without reading the selected run or changing the next run's inputs.
bool CCorvantManager::CopyHistoryToNextRun() { return true; }

bool CCorvantManager::PushSensitivitySpecs() { return EnsureServer(); }
bool CCorvantManager::PushMonteCarloSpecs() { return EnsureServer(); }
bool CCorvantManager::ComputeMonteCarloStatistics() { return EnsureServer(); }
bool CCorvantManager::SetSimulationProfiles(const char*) { return EnsureServer(); }
bool CCorvantManager::PushPPlotSettings() { return EnsureServer(); }
// Always fails and leaves the measurement data as the caller passed it.
bool CCorvantManager::FetchPPlotMeasurementValues(CQXPPlotMeasurementData&) { return false; }
bool CCorvantManager::UpdatePPlotMeasurementValues() { return true; }
// Reads no file and leaves the document unmodified, whatever path is given.
void CCorvantManager::ImportLegacyOptimizerData(const char*) {}
