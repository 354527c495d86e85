// What the frames and views ask of the manager: the analysis of the active
// window, names, running state, and the lookups in its records.

#include <algorithm>
#include <string>

#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/MainFrameLink.h"
#include "foundation/types/ZWTextSplitter.h"
#include "model/exchange/EngineCodes.h"
#include "platform/win32/PathName.h"
#include "server/interface/IQXServer.h"
#include "smoke/records/SmokeCtl.h"

namespace {

// The analysis names: strings 400 to 403 and 405; 406 is another name of
// the parametric plot.
constexpr UINT kAnalysisNameIds[] = {400, 401, 402, 403, 405};
// Checked only after every full name has failed to match, so an analysis's full name is matched
// before this second name of the parametric plot.
constexpr UINT kPPlotShortNameId = 406;
// The derating descriptions of the smoke results.
constexpr UINT kNoDeratingId = 3778;
constexpr UINT kStandardDeratingId = 3779;
constexpr UINT kDeratingFileId = 3781;

// Both bounds are inclusive, and the same range bounds the loops over the analysis types below.
bool IsAnalysis(int type) { return type >= AnalysisOptimizer && type <= AnalysisPPlot; }

// Forward slashes for backslashes, for comparing paths written either way.
CString WithForwardSlashes(CString text) {
  // The text arrives by value, so the caller's string keeps its backslashes.
  text.Replace('\\', '/');
  return text;
}

}  // namespace

// The first type in order from optimizer to parametric plot whose frame the document reports
// active wins; without a document, or with no such frame, the answer is AnalysisNone.
AnalysisType CCorvantManager::GetActiveAnalysisType() {
  if (!m_pDocument) return AnalysisNone;
  for (int type = AnalysisOptimizer; type <= AnalysisPPlot; ++type) {
    if (m_pDocument->IsAnalysisFrameActive(static_cast<AnalysisType>(type))) return static_cast<AnalysisType>(type);
  }
  return AnalysisNone;
}

void CCorvantManager::ShowAnalysisFrame(int type) {
  // A closing profile makes no windows any more.
  if (m_pDocument && !m_bClosing && IsAnalysis(type))
    m_pDocument->ShowAnalysisFrame(static_cast<AnalysisType>(type), SW_SHOW);
}

CString CCorvantManager::GetAnalysisName(int type) {
  // The name table is indexed by type minus one, so its entries follow the analysis types in
  // order; a type outside the range gets an empty name.
  return IsAnalysis(type) ? LoadedString(kAnalysisNameIds[type - 1]) : CString();
}

// Matches the full names first, in type order, then the parametric plot's second name; null or
// unmatched text gives AnalysisNone.
int CCorvantManager::AnalysisTypeFromName(const char* text) {
  if (!text) return AnalysisNone;
  for (int type = AnalysisOptimizer; type <= AnalysisPPlot; ++type) {
    if (type == AnalysisMonteCarlo) {
      // "MonteCarlo" and "Monte Carlo" alike.
      CZWString name(text);
      if (name.CompareNoCaseIgnoringBlanks(LoadedString(kAnalysisNameIds[type - 1])) == 0) return type;
    } else if (LoadedString(kAnalysisNameIds[type - 1]).CompareNoCase(text) == 0) {
      return type;
    }
  }
  return LoadedString(kPPlotShortNameId).CompareNoCase(text) == 0 ? AnalysisPPlot : AnalysisNone;
}

// Goes by the analysis last made current, not by the active window; the smoke analysis has no
// controller here and answers from its own flag.
bool CCorvantManager::IsRunning() {
  if (!EnsureServer()) return false;
  switch (m_currentType) {
    case AnalysisOptimizer:
      return m_link.optimizerController && m_link.optimizerController->IsRunning();
    case AnalysisSensitivity:
      return m_link.sensitivityController && m_link.sensitivityController->IsRunning();
    case AnalysisMonteCarlo:
      return m_link.monteCarloController && m_link.monteCarloController->IsRunning();
    case AnalysisPPlot:
      return m_link.pplotController && m_link.pplotController->IsRunning();
    case AnalysisSmoke:
      return m_SmokeRunning;
    default:
      return false;
  }
}

// A paused analysis is not idle, so PushPPlotSettings prepares no sweep while one is paused.
bool CCorvantManager::IsIdle() { return !IsRunning() && !m_Paused; }

bool CCorvantManager::CanStart() {
  if (IsRunning() || !EnsureServer()) return false;
  // A paused analysis resumes, whichever window is active.
  if (m_Paused) return true;
  switch (GetActiveAnalysisType()) {
    case AnalysisOptimizer:
      return m_link.optimizerController != nullptr;
    case AnalysisSensitivity:
      return m_link.sensitivityController != nullptr;
    case AnalysisMonteCarlo:
      return m_link.monteCarloController != nullptr;
    case AnalysisSmoke:
      // Smoke also needs a transient profile selected; SelectValidTransientProfile leaves -1 when
      // there is none.
      return m_link.smokeCtl != nullptr && m_SelectedTransientProfile >= 0;
    case AnalysisPPlot:
      // A parametric plot with no active items cannot start even with a controller.
      return m_link.pplotController != nullptr && m_records.pplotData.CountActiveItems() > 0;
    default:
      return false;
  }
}

// A latest run of 0 means no run yet, so nothing is historical; -1 stands for the selected run.
// With latest 5 and selected 3, IsHistoricalRun(-1) is true and IsHistoricalRun(5) is false.
bool CCorvantManager::IsHistoricalRun(int run) const {
  if (m_LatestRun == 0) return false;
  return (run == -1 ? m_SelectedRun : run) != m_LatestRun;
}

bool CCorvantManager::UsesSingleMeasurementData() {
  // Both conditions must hold: save mode 0 from the server and exactly one distinct specification
  // profile; without a server the answer is false.
  return EnsureServer() && m_link.server->GetSaveMode(0) == 0 && m_DistinctSpecProfiles == 1;
}

int CCorvantManager::GetCurrentMonteCarloSpecIndex() const { return FindMonteCarloSpec(m_currentMonteCarloName); }

int CCorvantManager::FindMonteCarloSpec(const char* text) const {
  if (!text) return -1;
  for (size_t i = 0; i < m_records.monteCarloData.size(); ++i) {
    // Each record is compared as "profile::name", ignoring case and blanks, and the first match
    // wins.
    CZWString fullName(m_records.monteCarloData[i].GetProfileName() + "::" + m_records.monteCarloData[i].GetName());
    if (fullName.CompareNoCaseIgnoringBlanks(text) == 0) return static_cast<int>(i);
  }
  return -1;
}

int CCorvantManager::FindPropertyMapEntry(const char* component, const char* property) const {
  if (!component || !property) return -1;
  for (size_t i = 0; i < m_records.propertyMap.size(); ++i) {
    if (m_records.propertyMap[i].GetRefDes().CompareNoCase(component) == 0 &&
        m_records.propertyMap[i].GetParamName().CompareNoCase(property) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

// The property map is loaded first so the lookups see it; the result has one flag per pair, in the
// pairs' order.
std::vector<bool> CCorvantManager::HasDesignValues(const std::vector<std::pair<CString, CString>>& values) {
  LoadPropertyMap();
  std::vector<bool> has;
  has.reserve(values.size());
  for (const auto& [component, parameter] : values) has.push_back(FindPropertyMapEntry(component, parameter) >= 0);
  return has;
}

int CCorvantManager::GetPropertyKind(const char* component, const char* property) const {
  const int index = FindPropertyMapEntry(component, property);
  // A component and property missing from the map are treated as a part parameter.
  return index < 0 ? QX_PART_PARAMETER : m_records.propertyMap[static_cast<size_t>(index)].GetKind();
}

int CCorvantManager::FindPPlotParameter(const char* text) const {
  const auto& parameters = m_records.pplotData.GetParameters();
  if (!text || parameters.empty()) return -1;
  // The text is split at the colon: the first piece is compared with the reference designator and
  // the second with the parameter name, case ignored; a missing piece is compared as an empty
  // string.
  CZWTextSplitter parts(text, ":", TRUE, FALSE);
  const char* component = parts.GetAt(0);
  const char* name = parts.GetAt(1);
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].GetRefDes().CompareNoCase(component ? component : "") == 0 &&
        parameters[i].GetParamName().CompareNoCase(name ? name : "") == 0)
      return static_cast<int>(i);
  }
  return -1;
}

CString CCorvantManager::GetSimulationProfileName(int n) const {
  // -1 asks for the selected transient profile; an index out of range, including a selection of
  // -1, gives an empty name, and every name comes back in lower case.
  const int index = n == -1 ? m_SelectedTransientProfile : n;
  if (index < 0 || index >= static_cast<int>(m_records.simulationProfiles.size())) return CString();
  CString name = m_records.simulationProfiles[static_cast<size_t>(index)].GetProfileName();
  name.MakeLower();
  return name;
}

void CCorvantManager::SelectValidTransientProfile() {
  int first = -1;
  for (size_t i = 0; i < m_records.simulationProfiles.size() && first < 0; ++i) {
    if (m_records.simulationProfiles[i].GetKind() == QX_PROFILE_TRANSIENT) first = static_cast<int>(i);
  }
  // The selection is kept only when it points at a transient profile past index 0. Otherwise it
  // falls back to the first transient profile, or to -1 if there is none. With kinds [AC,
  // transient, transient], a selection of 2 stays and a selection of 0 becomes 1.
  const bool valid =
      m_SelectedTransientProfile > 0 && m_SelectedTransientProfile < static_cast<int>(m_records.simulationProfiles.size()) &&
      m_records.simulationProfiles[static_cast<size_t>(m_SelectedTransientProfile)].GetKind() == QX_PROFILE_TRANSIENT;
  if (!valid) m_SelectedTransientProfile = first;
}

void CCorvantManager::FillProfileSelector() {
  CQXMainFrameLink* frame = CQXMainFrameLink::Get();
  if (!frame) return;
  frame->ClearProfileSelector();
  for (size_t i = 0; i < m_records.simulationProfiles.size(); ++i) {
    if (m_records.simulationProfiles[i].GetKind() == QX_PROFILE_TRANSIENT)
      frame->AddToProfileSelector(GetSimulationProfileName(static_cast<int>(i)));
  }
  // The selector and the selection both come from the same transient profiles, so the selection is
  // checked before it is shown.
  SelectValidTransientProfile();
  if (m_SelectedTransientProfile >= 0)
    frame->SelectInProfileSelector(GetSimulationProfileName(m_SelectedTransientProfile));
}

int CCorvantManager::FindTransientProfile(const char* text) const {
  if (!text) return -1;
  // The wanted text and each candidate get forward slashes before the comparison, so a path
  // written with either kind of slash matches.
  const CString wanted = WithForwardSlashes(text);
  for (size_t i = 0; i < m_records.simulationProfiles.size(); ++i) {
    const CQXProfile& profile = m_records.simulationProfiles[i];
    if (profile.GetKind() != QX_PROFILE_TRANSIENT) continue;
    // A profile matches by its lower-cased display name or by its own name, case ignored either
    // way, and the first transient match wins.
    if (WithForwardSlashes(GetSimulationProfileName(static_cast<int>(i))).CompareNoCase(wanted) == 0 ||
        WithForwardSlashes(profile.GetName()).CompareNoCase(wanted) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool CCorvantManager::SelectTransientProfile(const char* text) {
  const int index = FindTransientProfile(text);
  if (index < 0) return false;
  m_SelectedTransientProfile = index;
  return true;
}

CString CCorvantManager::GetDeratingDescription() const {
  CString text;
  switch (m_nResultsDerating) {
    case QX_DERATE_NONE:
      // Returns here, so no derating gets no suffix about a missing derate type.
      return LoadedString(kNoDeratingId);
    case QX_DERATE_STANDARD:
      text = LoadedString(kStandardDeratingId);
      break;
    case QX_DERATE_FILE: {
      text = LoadedString(kDeratingFileId);
      const int index = m_records.smokeSettings.GetSelectedFileIndex();
      // The file's name and extension are added only when the selected index lies within the
      // custom files; otherwise the bare description stands.
      if (index >= 0 && index < m_records.smokeSettings.GetCustomFileCount()) {
        const corvant::platform::PathParts parts =
            corvant::platform::SplitPath(m_records.smokeSettings.GetCustomFile(index).GetString());
        text += ": ";
        text += (parts.fname + parts.ext).c_str();
      }
      break;
    }
    default:
      return CString();
  }
  // A derate file without a derate type derates nothing, which the title says.
  if (m_bResultsDerateEmpty) text += " (no derate type: 100 %)";
  return text;
}

void CCorvantManager::UpdateEngineSelector() {
  int engine = m_records.optimizerSettings.GetEngine();
  // For a run other than the latest, the engine comes from the server and is stored as the
  // displayed engine. The server's status is reported but does not stop the conversion; otherwise
  // the settings' own engine is shown.
  if (m_SelectedRun != m_LatestRun && EnsureServer()) {
    int serverEngine = 0;
    ReportStatus(m_link.server->GetRunEngine(m_SelectedRun, serverEngine));
    engine = corvant::model::exchange::ProgramEngine(serverEngine);
    m_records.optimizerSettings.SetDisplayedEngine(engine);
  }
  if (CQXMainFrameLink* frame = CQXMainFrameLink::Get()) frame->SelectEngineInToolbar(engine);
}
