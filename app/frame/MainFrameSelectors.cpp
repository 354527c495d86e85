// The toolbar's two selectors: the analysis selector, and the second
// selector that lists the optimizer's engines or the smoke analysis's
// transient simulation profiles.

#include <string>

#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/frame/MainFrame.h"
#include "app/start/CorvantApp.h"
#include "app/start/ShellStrings.h"
#include "core/frame/ZWComboBtn.h"
#include "model/QXOptimizerSettings.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/toolkit/SECToolBarManager.h"

using namespace corvant::app;

namespace {

// The analyses in the selector's order.
constexpr int kSelectorOrder[] = {AnalysisSensitivity, AnalysisOptimizer, AnalysisMonteCarlo, AnalysisSmoke,
                                  AnalysisPPlot};
// The engines the selector offers: Modified LSQ, Random and Discrete.
constexpr int kOfferedEngines[] = {1, 2, 3};
// The engine after the named ones. EngineName shows any engine outside 0 to 3 under this name, so
// engine -1 or 7 appears as engine 4.
constexpr int kSimulatedAnnealing = 4;
// The view hint of a changed selection in the second selector.
constexpr int kHintSecondSelection = 43;
// The help topic of the engines.
constexpr int kEngineHelpTopic = 111;

// "LSQ" (0) to "Discrete" (3), then "Simulated Annealing".
CString EngineName(int engine) {
  // Example: engine 2 shows EngineDisplayName(2), and engine 9 shows EngineDisplayName(4).
  return EngineDisplayName(engine >= 0 && engine < kSimulatedAnnealing ? engine : kSimulatedAnnealing);
}

// The inverse of EngineName, found by comparing the display names of engines 0 to 3. Any other
// text, an empty one included, gives kSimulatedAnnealing.
int EngineFromName(const CString& name) {
  for (int engine = 0; engine < kSimulatedAnnealing; ++engine)
    if (EngineName(engine) == name) return engine;
  return kSimulatedAnnealing;
}

// The prompt of the engine selector: the part of its string after the line break.
CString EnginePrompt() {
  CString prompt;
  // Substring 1 is the text after the first '\n'. A string without a line break leaves the prompt
  // empty.
  AfxExtractSubString(prompt, LoadedString(kEnginePromptId), 1);
  return prompt;
}

}  // namespace

// Routes the message through the toolbar manager to the buttons of the command. Without a manager
// the result is 0, which callers read as an empty list or text.
LRESULT CMainFrame::InformSelector(UINT command, UINT message, WPARAM wParam, LPARAM lParam) {
  SECToolBarManager* manager = GetControlBarManager();
  return manager ? manager->InformBtns(command, message, wParam, lParam) : 0;
}

void CMainFrame::SetSelectorText(UINT command, const char* text) {
  // CB_SELECTSTRING with -1 searches the whole list by prefix. The WM_SETTEXT that follows makes
  // the shown text exactly `text`, even when it matched a longer item or no item at all (the
  // select-analysis prompt, say).
  InformSelector(command, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  InformSelector(command, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::vector<CString> CMainFrame::GetSelectorItems(UINT command) {
  std::vector<CString> items;
  // The result is 0 without a toolbar manager, which yields an empty vector.
  const int count = static_cast<int>(InformSelector(command, CB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    const LRESULT length = InformSelector(command, CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
    // A negative length (CB_ERR) skips the item rather than sizing a buffer from it.
    if (length < 0) continue;
    // One more char for the terminator CB_GETLBTEXT writes. c_str() then cuts the copy at that
    // terminator.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    InformSelector(command, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    items.emplace_back(text.c_str());
  }
  return items;
}

CString CMainFrame::GetSelectorText(UINT command) {
  // A zero or failed length gives an empty CString without asking for the text.
  const LRESULT length = InformSelector(command, WM_GETTEXTLENGTH);
  if (length <= 0) return CString();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  // The buffer size passed includes the terminator, so WM_GETTEXT can copy all `length` chars.
  InformSelector(command, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.c_str());
}

int CMainFrame::ActiveAnalysis() {
  CCorvantManager* manager = Manager();
  if (!manager) return AnalysisNone;
  const int active = manager->GetActiveAnalysisType();
  // Without an analysis window the selector's analysis is the one its
  // second selector serves.
  return active != AnalysisNone ? active : CCorvantManager::AnalysisTypeFromName(GetSelectorText(ID_ANALYSIS_SELECTOR));
}

bool CMainFrame::SelectAnalysisInToolbar(int type) {
  // Relies on the analysis values from Optimizer to PPlot being contiguous. Any other value,
  // AnalysisNone among them, rebuilds the list as the five analyses in kSelectorOrder plus the
  // prompt entry, and shows the prompt.
  if (type >= AnalysisOptimizer && type <= AnalysisPPlot) {
    SetSelectorText(ID_ANALYSIS_SELECTOR, CCorvantManager::GetAnalysisName(type));
  } else {
    InformSelector(ID_ANALYSIS_SELECTOR, CB_RESETCONTENT);
    for (int analysis : kSelectorOrder) {
      const CString name = CCorvantManager::GetAnalysisName(analysis);
      InformSelector(ID_ANALYSIS_SELECTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
    }
    const CString select = LoadedString(kSelectAnalysisId);
    InformSelector(ID_ANALYSIS_SELECTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(select.GetString()));
    SetSelectorText(ID_ANALYSIS_SELECTOR, select);
  }
  // The second selector follows in every case, so it is cleared when no analysis is chosen.
  FillSecondSelector(type);
  return true;
}

void CMainFrame::FillSecondSelector(int type) {
  // Only the optimizer gets engines, and only smoke with an open profile gets transient profiles.
  // Every other case empties the second selector.
  if (type == AnalysisOptimizer) {
    FillEngineList();
  } else if (type == AnalysisSmoke && Manager()) {
    Manager()->FillProfileSelector();
  } else {
    ClearSecondSelector();
  }
}

void CMainFrame::FillEngineList() {
  // Clearing first keeps repeated fills from duplicating the engine items.
  ClearSecondSelector();
  for (int engine : kOfferedEngines) {
    const CString name = EngineName(engine);
    InformSelector(ID_SECOND_SELECTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
  }
  const CString prompt = EnginePrompt();
  InformSelector(ID_SECOND_SELECTOR, CZWComboBtn::GetSetToolTipMessage(), 0,
                 reinterpret_cast<LPARAM>(prompt.GetString()));
  // The manager shows the engine of the displayed run, or of the settings.
  if (CCorvantManager* manager = Manager()) {
    manager->UpdateEngineSelector();
  } else {
    // With no open profile, the first offered engine is shown.
    SelectEngineInToolbar(kOfferedEngines[0]);
  }
}

void CMainFrame::SelectEngineInToolbar(int engine) {
  const CString name = EngineName(engine);
  // The engine list also lists an engine it does not offer (LSQ, Simulated
  // Annealing) once that is the engine that runs: the selector shows it.
  const auto listed = [&](const CString& entry) {
    return InformSelector(ID_SECOND_SELECTOR, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(entry.GetString())) >= 0;
  };
  // The first offered engine's name tells the engine list apart from a profile list, so a list of
  // transient profiles never gains an engine name. Example: selecting engine 0 while 1 to 3 are
  // listed adds engine 0's name as a fourth item.
  if (listed(EngineName(kOfferedEngines[0])) && !listed(name)) {
    InformSelector(ID_SECOND_SELECTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
  }
  SetSelectorText(ID_SECOND_SELECTOR, name);
  // The tooltip names the shown engine, replacing the prompt FillEngineList set.
  InformSelector(ID_SECOND_SELECTOR, CZWComboBtn::GetSetToolTipMessage(), 0,
                 reinterpret_cast<LPARAM>(name.GetString()));
}

void CMainFrame::ClearSecondSelector() {
  InformSelector(ID_SECOND_SELECTOR, CB_RESETCONTENT);
  InformSelector(ID_SECOND_SELECTOR, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  // A null lParam clears the tooltip set by FillEngineList or SelectEngineInToolbar.
  InformSelector(ID_SECOND_SELECTOR, CZWComboBtn::GetSetToolTipMessage(), 0, 0);
}

void CMainFrame::AddProfileToSelector(const char* name, BOOL select) {
  // A null name adds nothing and selects nothing.
  if (!name) return;
  InformSelector(ID_SECOND_SELECTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  if (select) SelectProfileInSelector(name);
}

void CMainFrame::SelectProfileInSelector(const char* name) {
  if (!name) return;
  SetSelectorText(ID_SECOND_SELECTOR, name);
  // Besides showing the name, the manager's transient profile changes to it, so
  // AddProfileToSelector with select does the same.
  if (CCorvantManager* manager = Manager()) manager->SelectTransientProfile(name);
}

void CMainFrame::CheckForWaveformViewer() {
  if (auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp())) app->CheckVistelRunning();
}

void CMainFrame::RemoveSelectAnalysisEntries() {
  const CString select = LoadedString(kSelectAnalysisId);
  // Removes every copy of the prompt. The loop ends when none is found or a deletion fails, so a
  // failing delete cannot spin forever.
  for (;;) {
    const LRESULT index = InformSelector(ID_ANALYSIS_SELECTOR, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(select.GetString()));
    if (index < 0 || InformSelector(ID_ANALYSIS_SELECTOR, CB_DELETESTRING, static_cast<WPARAM>(index)) < 0) return;
  }
}

// While the list is open only analyses can be picked. OnAnalysisCloseUp puts the prompt back if
// nothing was chosen.
void CMainFrame::OnAnalysisDropDown() { RemoveSelectAnalysisEntries(); }

void CMainFrame::OnAnalysisCloseUp() {
  if (!GetSelectorText(ID_ANALYSIS_SELECTOR).IsEmpty()) return;
  const CString select = LoadedString(kSelectAnalysisId);
  InformSelector(ID_ANALYSIS_SELECTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(select.GetString()));
  SetSelectorText(ID_ANALYSIS_SELECTOR, select);
}

void CMainFrame::OnAnalysisSelChange() {
  // An empty choice shows the prompt. The analysis then comes from the shown text: a known
  // analysis opens its window, and the second selector is refilled either way.
  if (GetSelectorText(ID_ANALYSIS_SELECTOR).IsEmpty())
    SetSelectorText(ID_ANALYSIS_SELECTOR, LoadedString(kSelectAnalysisId));
  const int type = CCorvantManager::AnalysisTypeFromName(GetSelectorText(ID_ANALYSIS_SELECTOR));
  if (type != AnalysisNone) ShowAnalysis(type);
  FillSecondSelector(type);
}

LRESULT CMainFrame::OnSelectorNotify(WPARAM wParam, LPARAM) {
  // The analysis combo is reset to its full list with the prompt, then shows the active window's
  // analysis when there is one.
  if (LOWORD(wParam) == kAnalysisComboId) {
    CCorvantManager* manager = Manager();
    SelectAnalysisInToolbar(AnalysisNone);
    const int active = manager ? manager->GetActiveAnalysisType() : AnalysisNone;
    if (active != AnalysisNone) SelectAnalysisInToolbar(active);
  } else if (LOWORD(wParam) == kSecondComboId) {
    // A profile may be open already (named on the command line), with its
    // window active: the new selector serves that window's analysis.
    FillSecondSelector(ActiveAnalysis());
  }
  return 0;
}

void CMainFrame::OnSecondDropDown() {
  const int active = ActiveAnalysis();
  // The list opens for a choice: its topic goes to the help bar, never over the work.
  if (active == AnalysisNone || active == AnalysisOptimizer) ShowHelpTopicBeside(kEngineHelpTopic);
}

void CMainFrame::OnSecondSelChange() {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  const int active = ActiveAnalysis();
  CString text = GetSelectorText(ID_SECOND_SELECTOR);
  // With no active analysis the text is taken as an engine name, and text matching none of engines
  // 0 to 3 sets kSimulatedAnnealing.
  if (active == AnalysisNone || active == AnalysisOptimizer) {
    manager->GetOptimizerSettings().SetEngine(EngineFromName(text));
  } else if (active == AnalysisSmoke) {
    // An empty text falls back to the list's first profile. With an empty list, the empty text
    // goes to the manager.
    if (text.IsEmpty()) {
      const std::vector<CString> items = GetSelectorItems(ID_SECOND_SELECTOR);
      if (!items.empty()) text = items.front();
    }
    manager->SelectTransientProfile(text);
  }
  // Views learn of the change with hint 43 whether the engine or the profile changed.
  if (CCorvantDoc* document = ::GetProfileDocument()) document->UpdateAllViewsHint(kHintSecondSelection);
}

void CMainFrame::OnUpdateSecondSelector(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  bool enable = false;
  // Disabled unless the profile is idle. Then the optimizer needs a run that is not historical,
  // and smoke needs a selected transient profile.
  if (manager && manager->IsIdle()) {
    const int active = ActiveAnalysis();
    enable = (active == AnalysisOptimizer && !manager->IsHistoricalRun(-1)) ||
             (active == AnalysisSmoke && !manager->GetSimulationProfileName(-1).IsEmpty());
  }
  pCmdUI->Enable(enable);
}
