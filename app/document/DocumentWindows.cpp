// The document's analysis windows, and their state kept in the workspace
// file from one run of the program to the next.

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/document/AnalysisWindows.h"
#include "app/document/CorvantDoc.h"
#include "app/manager/MainFrameLink.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWMultiViewDocTemplate.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "core/grid/QXAnalysisFrameServices.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinThread.h"

namespace {

// The analyses in the order their view state is written and restored, with
// the word their keys begin with.
struct ViewStateKeys {
  // The analysis these keys belong to, also matched against the numbers stored under WindowOrder.
  AnalysisType type;
  // Written as 1 when the window is visible; on restore, 1 shows the window and any other value
  // closes it.
  const char* visible;
  const char* active;
};
// SaveViewState writes in this order, and the restore's activation pass runs in it too, so the
// last active analysis listed here ends up in pActivate.
constexpr ViewStateKeys kViewStateKeys[] = {
    {AnalysisOptimizer, "OptimizerViewVisible", "OptimizerViewActive"},
    {AnalysisSmoke, "SmokeViewVisible", "SmokeViewActive"},
    {AnalysisSensitivity, "SensitivityViewVisible", "SensitivityViewActive"},
    {AnalysisMonteCarlo, "MonteCarloViewVisible", "MonteCarloViewActive"},
    {AnalysisPPlot, "PPlotViewVisible", "PPlotViewActive"},
};
// The manager's active analysis type, restored with SetCurrentType and mirrored in the toolbar.
constexpr const char* kActiveAnalysisKey = "ActiveAnalysis";
// The name from GetSimulationProfileName(-1), handed back to SelectTransientProfile.
constexpr const char* kActiveProfileKey = "ActiveProfile";
// The analyses whose windows were open, in the order of their tabs ("4,1").
constexpr const char* kWindowOrderKey = "WindowOrder";

// The workspace store of the main window, when it is the framework's frame.
CZWWorkspaceManager* Workspace() { return CZWMainFrame::GetMainWindowWorkspace(); }

// Value starts at 0 and 0 is passed as the default, so a key never written counts as closed and
// inactive.
int ReadInt(CZWWorkspaceManager& workspace, const char* key) {
  int value = 0;
  workspace.GetProfileInt(CCorvantDoc::kViewStateSection, key, &value, 0);
  return value;
}

// The view state's analyses in the order their windows are to be made: the
// stored tab order first, then the rest in their own order.
std::vector<ViewStateKeys> InWindowOrder(CZWWorkspaceManager& workspace) {
  CString stored;
  workspace.GetProfileString(CCorvantDoc::kViewStateSection, kWindowOrderKey, stored, "");
  std::vector<ViewStateKeys> ordered;
  // Builds a predicate matching a table entry by type, used both to find the entry and to skip one
  // already added.
  const auto ofType = [](int type) { return [type](const ViewStateKeys& keys) { return keys.type == type; }; };
  const auto add = [&](int type) {
    const auto keys = std::find_if(std::begin(kViewStateKeys), std::end(kViewStateKeys), ofType(type));
    // A number naming no analysis in the table, or one already placed, is dropped, so a stale or
    // repeated entry cannot open a window twice.
    if (keys != std::end(kViewStateKeys) && std::none_of(ordered.begin(), ordered.end(), ofType(type)))
      ordered.push_back(*keys);
  };
  // An empty stored order gives no words, leaving the table's own order.
  std::istringstream words(stored.str());
  // With "4,1" stored, types 4 and 1 come first, then the loop below appends the rest in table
  // order, each once.
  for (std::string word; std::getline(words, word, ',');) add(std::atoi(word.c_str()));
  for (const ViewStateKeys& keys : kViewStateKeys) add(keys.type);
  return ordered;
}

}  // namespace

std::vector<CView*> CCorvantDoc::GetViews() const {
  std::vector<CView*> views;
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    if (CView* view = GetNextView(pos)) views.push_back(view);
  }
  return views;
}

// Matches the given class or any class derived from it; a null class finds nothing.
CView* CCorvantDoc::FindViewOfClass(CRuntimeClass* pClass) const {
  if (!pClass) return nullptr;
  for (CView* view : GetViews()) {
    if (view->IsKindOf(pClass)) return view;
  }
  return nullptr;
}

// A view of the analysis counts only inside a frame of the analysis's frame class; otherwise null.
CFrameWnd* CCorvantDoc::GetAnalysisWindow(AnalysisType type) const {
  const AnalysisWindowClasses classes = GetAnalysisWindowClasses(type);
  CView* view = FindViewOfClass(classes.viewClass);
  CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
  return frame && classes.frameClass && frame->IsKindOf(classes.frameClass) ? frame : nullptr;
}

CQXAnalysisFrameServices* CCorvantDoc::GetAnalysisFrame(AnalysisType type) {
  return dynamic_cast<CQXAnalysisFrameServices*>(GetAnalysisWindow(type));
}

BOOL CCorvantDoc::IsAnalysisFrameVisible(AnalysisType type) const {
  CFrameWnd* frame = GetAnalysisWindow(type);
  return frame && frame->IsWindowVisible();
}

// Active means this frame is the MDI main window's active child and is visible; a main window that
// is not an MDI frame gives FALSE.
BOOL CCorvantDoc::IsAnalysisFrameActive(AnalysisType type) {
  CFrameWnd* frame = GetAnalysisWindow(type);
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  return frame && main && static_cast<CFrameWnd*>(main->MDIGetActive()) == frame && frame->IsWindowVisible();
}

// nCmdShow 0 closes through WM_CLOSE, and is FALSE when nothing is open. Otherwise a missing
// window is made by the multi-view template, then activated. FALSE when the template is not one or
// the classes are missing.
BOOL CCorvantDoc::ShowAnalysisWindow(AnalysisType type, int nCmdShow) {
  CFrameWnd* frame = GetAnalysisWindow(type);
  if (nCmdShow == 0) {
    if (!frame) return FALSE;
    frame->SendMessage(WM_CLOSE);
    return TRUE;
  }
  if (!frame) {
    const AnalysisWindowClasses classes = GetAnalysisWindowClasses(type);
    auto* docTemplate = dynamic_cast<CZWMultiViewDocTemplate*>(GetDocTemplate());
    if (!docTemplate || !classes.viewClass || !classes.frameClass) return FALSE;
    frame = docTemplate->CreateViewFrame(this, classes.viewClass, classes.frameClass, TRUE);
    if (!frame) return FALSE;
  }
  frame->ActivateFrame(nCmdShow);
  return TRUE;
}

BOOL CCorvantDoc::SaveViewState() {
  CZWWorkspaceManager* workspace = Workspace();
  if (!workspace) return TRUE;
  for (const ViewStateKeys& keys : kViewStateKeys) {
    workspace->WriteProfileInt(kViewStateSection, keys.visible, IsAnalysisFrameVisible(keys.type) ? 1 : 0);
    workspace->WriteProfileInt(kViewStateSection, keys.active, IsAnalysisFrameActive(keys.type) ? 1 : 0);
  }
  // Without a manager the active analysis and profile keys keep their earlier values.
  if (m_pManager) {
    workspace->WriteProfileInt(kViewStateSection, kActiveAnalysisKey, m_pManager->GetActiveAnalysisType());
    workspace->WriteProfileString(kViewStateSection, kActiveProfileKey, m_pManager->GetSimulationProfileName(-1));
  }
  // The windows come back in the order their tabs stood in.
  std::string order;
  if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) {
    // Each visible analysis frame adds its type in the main window's child-frame order, e.g. two
    // visible windows give "a,b".
    for (CMDIChildWnd* child : main->GetChildFrames()) {
      for (const ViewStateKeys& keys : kViewStateKeys) {
        if (child != GetAnalysisWindow(keys.type) || !child->IsWindowVisible()) continue;
        order += (order.empty() ? "" : ",") + std::to_string(keys.type);
      }
    }
  }
  // Written even when empty, so an earlier order never outlives the windows it named.
  workspace->WriteProfileString(kViewStateSection, kWindowOrderKey, order.c_str());
  return TRUE;
}

BOOL CCorvantDoc::RestoreViewState(CFrameWnd*& pActivate) {
  pActivate = nullptr;
  CZWWorkspaceManager* workspace = Workspace();
  if (!workspace) return TRUE;
  // First pass shows or closes each window in stored tab order; the second activates.
  for (const ViewStateKeys& keys : InWindowOrder(*workspace)) {
    // The optimizer's window needs its data from the server.
    if (keys.type == AnalysisOptimizer && !(m_pManager && m_pManager->RefreshOptimizerData())) continue;
    ShowAnalysisWindow(keys.type, ReadInt(*workspace, keys.visible) == 1 ? SW_SHOW : 0);
  }
  // Each analysis flagged active is shown again; pActivate keeps the last one, null if its window
  // could not be made.
  for (const ViewStateKeys& keys : kViewStateKeys) {
    if (ReadInt(*workspace, keys.active) == 0) continue;
    ShowAnalysisWindow(keys.type, SW_SHOW);
    pActivate = GetAnalysisWindow(keys.type);
  }
  if (m_pManager) {
    const int analysis = ReadInt(*workspace, kActiveAnalysisKey);
    CString profile;
    workspace->GetProfileString(kViewStateSection, kActiveProfileKey, profile, "");
    // The manager takes the analysis type before the transient profile is selected.
    m_pManager->SetCurrentType(analysis);
    m_pManager->SelectTransientProfile(profile);
    if (CQXMainFrameLink* frame = CQXMainFrameLink::Get()) frame->SelectAnalysisInToolbar(analysis);
  }
  return TRUE;
}
