/*
 * Builds the sensitivity window's client area as a static splitter of two rows and one column,
 * then forwards each routed command to one of the two pane pointers taken from the splitter in
 * OnCreateClient. Pane sizes go round through the workspace under kSection: DestroyWindow writes
 * them while the splitter still exists, and the first ActivateFrame reads them back, guarded by
 * m_bPanesSized so that later activations leave any user resizing alone. Handlers test their pane
 * pointer first, since a pane that fails the downcast leaves it null.
 */
#include "sensitivity/SensitivitySplitterFrame.h"

#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/manager/MainFrameLink.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/types/ZWString.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/WinThread.h"
#include "sensitivity/SensitivityParametersView.h"
#include "sensitivity/SensitivitySpecificationsView.h"

IMPLEMENT_DYNCREATE(CSensitivitySplitterFrame, CZWChildFrame)

BEGIN_MESSAGE_MAP(CSensitivitySplitterFrame, CZWChildFrame)
  ON_WM_MDIACTIVATE()
  ON_COMMAND(CSensitivitySpecificationsView::ID_IMPORT_MEASUREMENTS, OnImportMeasurements)
  ON_UPDATE_COMMAND_UI(CSensitivitySpecificationsView::ID_IMPORT_MEASUREMENTS, OnUpdateAddMeasurement)
  ON_COMMAND(CSensitivitySpecificationsView::ID_NEW_MEASUREMENT, OnNewMeasurement)
  ON_UPDATE_COMMAND_UI(CSensitivitySpecificationsView::ID_NEW_MEASUREMENT, OnUpdateAddMeasurement)
  ON_COMMAND(CSensitivityParametersView::ID_SEND_TO_OPTIMIZER, OnSendToOptimizer)
  ON_UPDATE_COMMAND_UI(CSensitivityParametersView::ID_SEND_TO_OPTIMIZER, OnUpdateSendToOptimizer)
  ON_COMMAND(CSensitivityParametersView::ID_FIND_IN_DESIGN, OnFindInDesign)
  ON_UPDATE_COMMAND_UI(CSensitivityParametersView::ID_FIND_IN_DESIGN, OnUpdateFindInDesign)
  ON_COMMAND(CSensitivityParametersView::ID_DISPLAY_ABSOLUTE, OnDisplayAbsolute)
  ON_UPDATE_COMMAND_UI(CSensitivityParametersView::ID_DISPLAY_ABSOLUTE, OnUpdateDisplayAbsolute)
  ON_COMMAND(CSensitivityParametersView::ID_DISPLAY_RELATIVE, OnDisplayRelative)
  ON_UPDATE_COMMAND_UI(CSensitivityParametersView::ID_DISPLAY_RELATIVE, OnUpdateDisplayRelative)
  ON_COMMAND(CSensitivityParametersView::ID_BAR_LINEAR, OnBarLinear)
  ON_UPDATE_COMMAND_UI(CSensitivityParametersView::ID_BAR_LINEAR, OnUpdateBarLinear)
  ON_COMMAND(CSensitivityParametersView::ID_BAR_LOG, OnBarLog)
  ON_UPDATE_COMMAND_UI(CSensitivityParametersView::ID_BAR_LOG, OnUpdateBarLog)
  ON_COMMAND(CSensitivitySpecificationsView::ID_TROUBLESHOOT, OnTroubleshoot)
  ON_UPDATE_COMMAND_UI(CSensitivitySpecificationsView::ID_TROUBLESHOOT, OnUpdateTroubleshoot)
  ON_COMMAND(CSensitivitySplitterFrame::ID_WINDOW_CLOSE, OnWindowClose)
END_MESSAGE_MAP()

namespace {

constexpr UINT kWindowTitleId = 401;
constexpr DWORD kFrameHelpContext = 400;

}  // namespace

CSensitivitySplitterFrame::CSensitivitySplitterFrame() : CZWChildFrame(kSection) {}

// ---- Panes ------------------------------------------------------------------------------

CSize CSensitivitySplitterFrame::ReadPaneSize(const char* cyKey, const char* cxKey, CSize fallback) const {
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  if (!workspace) return fallback;
  int cy = -1;
  int cx = -1;
  workspace->GetProfileInt(kSection, cyKey, &cy, -1);
  workspace->GetProfileInt(kSection, cxKey, &cx, -1);
  return cy < 0 || cx < 0 ? fallback : CSize(cx, cy);
}

BOOL CSensitivitySplitterFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  // Both views start at zero size, since ActivateFrame sizes them later. A failure to create
  // either view fails the whole client creation, so the frame never runs with one pane.
  if (!m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CSensitivitySpecificationsView), CSize(0, 0), pContext) ||
      !m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CSensitivityParametersView), CSize(0, 0), pContext)) {
    return FALSE;
  }
  // The dynamic_cast gives null when a pane is not of the expected class; every command handler
  // below checks for that before forwarding.
  m_pParametersView = dynamic_cast<CSensitivityParametersView*>(m_wndSplitter.GetPane(0, 0));
  m_pSpecificationsView = dynamic_cast<CSensitivitySpecificationsView*>(m_wndSplitter.GetPane(1, 0));

  // Without FWS_ADDTOTITLE the frame's title is not rebuilt from the document name, so the text
  // set on the next line stays as the caption.
  ModifyStyle(FWS_ADDTOTITLE, 0);
  SetWindowText(CZWString(kWindowTitleId));
  SetWindowContextHelpId(kFrameHelpContext);
  return TRUE;
}

void CSensitivitySplitterFrame::ActivateFrame(int nCmdShow) {
  CZWChildFrame::ActivateFrame(nCmdShow);
  // The panes are sized once the window has the size it opens with: the
  // main window may place a new child smaller or larger than it was made.
  if (m_bPanesSized) return;
  // Set before any sizing, so even when the workspace has no values this runs only on the first
  // activation.
  m_bPanesSized = true;
  CRect client;
  GetClientRect(&client);
  // Example: a client of 800 by 600 with nothing stored gives the parameters pane (400, 300) and
  // the specifications pane (800, 300).
  const CSize half(client.Width() / 2, client.Height() / 2);
  const CSize parameters = ReadPaneSize(kParamCYKey, kParamCXKey, half);
  const CSize specifications = ReadPaneSize(kSpecCYKey, kSpecCXKey, CSize(client.Width(), half.cy));
  m_wndSplitter.SetRowInfo(0, parameters.cy, 0);
  m_wndSplitter.SetColumnInfo(0, parameters.cx, 0);
  // The layout is recalculated after row 0 is set, so row 1's height is applied against the layout
  // that already holds row 0.
  m_wndSplitter.RecalcLayout();
  m_wndSplitter.SetRowInfo(1, specifications.cy, 0);
  // Column 0 is the only column, so this width replaces the one set for the parameters pane; in
  // the example above the final width is 800.
  m_wndSplitter.SetColumnInfo(0, specifications.cx, 0);
  m_wndSplitter.RecalcLayout();
}

BOOL CSensitivitySplitterFrame::DestroyWindow() {
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  // Row 1 is read below, so the save is skipped unless both rows exist; it also needs the main
  // window and workspace, and a splitter window that has not yet been destroyed.
  if (AfxGetMainWnd() && workspace && m_wndSplitter.GetSafeHwnd() && m_wndSplitter.GetRowCount() == 2) {
    int current = 0;
    int minimum = 0;
    // GetRowInfo and GetColumnInfo fill both arguments by reference; only the current size is
    // stored, and the minimum is ignored.
    m_wndSplitter.GetRowInfo(0, current, minimum);
    workspace->WriteProfileInt(kSection, kParamCYKey, current);
    m_wndSplitter.GetColumnInfo(0, current, minimum);
    workspace->WriteProfileInt(kSection, kParamCXKey, current);
    // With a single column, both panes share one width, so the same value goes under both width
    // keys.
    workspace->WriteProfileInt(kSection, kSpecCXKey, current);
    m_wndSplitter.GetRowInfo(1, current, minimum);
    workspace->WriteProfileInt(kSection, kSpecCYKey, current);
  }
  // The base destroy runs after the sizes are read, while the splitter and its rows are still
  // there to query.
  return CZWChildFrame::DestroyWindow();
}

void CSensitivitySplitterFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  if (AfxGetMainWnd()) {
    // Passes 2 when this window is activated and 0 when it is deactivated, before the base handler
    // runs; skipped when there is no main window.
    if (CQXMainFrameLink* main = CQXMainFrameLink::Get()) main->SelectAnalysisInToolbar(bActivate ? 2 : 0);
  }
  CZWChildFrame::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

void CSensitivitySplitterFrame::EnsureCurrentCell(CQXGridView* pView) {
  // A grid without parameters is left alone, so the row and cell calls below never run on it.
  if (!pView || !pView->GetParam()) return;
  ROWCOL row = 0;
  ROWCOL col = 0;
  // A current cell in row 0 or column 0 counts as none. Example: one header row and a row count of
  // 1 gives row 0, a row count of 3 gives row 1.
  if (pView->GetCurrentCell(row, col) && row != 0 && col != 0) return;
  pView->SetCurrentCell(pView->GetRowCount() > pView->GetHeaderRows() ? 1 : 0, 1, GX_SCROLLINVIEW | GX_UPDATENOW);
}

void CSensitivitySplitterFrame::ActivatePane(CQXGridView* pView) {
  SetActiveView(pView, TRUE);
  EnsureCurrentCell(pView);
}

void CSensitivitySplitterFrame::CycleActivePane() {
  CCorvantDoc* document = AfxGetMainWnd() ? GetProfileDocument() : nullptr;
  // Does nothing unless the profile document reports its sensitivity frame as active and that
  // frame is this one.
  if (!document || !document->IsSensitivityFrameActive() || document->GetSensitivityFrame() != this) return;
  CView* active = GetActiveView();
  // When neither pane is the active view, no pane is activated.
  if (active && active == m_pParametersView) {
    ActivatePane(m_pSpecificationsView);
  } else if (active && active == m_pSpecificationsView) {
    ActivatePane(m_pParametersView);
  }
}

CQXGridView* CSensitivitySplitterFrame::GetSendToTargetGrid() { return m_pSpecificationsView; }

BOOL CSensitivitySplitterFrame::CanAddMeasurements() {
  // A missing specifications view does not by itself block adding; only a read-only one does.
  if (m_pSpecificationsView && m_pSpecificationsView->IsReadOnly()) return FALSE;
  CCorvantManager* manager = AfxGetMainWnd() ? GetActiveManager() : nullptr;
  return manager && !manager->GetSimulationProfiles().empty();
}

// ---- Commands ----------------------------------------------------------------------------
// Each goes to the pane that carries it out; without that pane it does
// nothing and its item keeps its state.

void CSensitivitySplitterFrame::OnImportMeasurements() {
  if (m_pSpecificationsView) m_pSpecificationsView->OnImportMeasurements();
}

void CSensitivitySplitterFrame::OnNewMeasurement() {
  if (m_pSpecificationsView) m_pSpecificationsView->OnNewMeasurement();
}

void CSensitivitySplitterFrame::OnUpdateAddMeasurement(CCmdUI* pCmdUI) {
  // Import and New share this handler, so both items are enabled and disabled together.
  pCmdUI->Enable(m_pSpecificationsView && CanAddMeasurements());
}

void CSensitivitySplitterFrame::OnSendToOptimizer() {
  if (m_pParametersView) m_pParametersView->OnSendToOptimizer();
}

void CSensitivitySplitterFrame::OnUpdateSendToOptimizer(CCmdUI* pCmdUI) {
  if (m_pParametersView) m_pParametersView->OnUpdateSendToOptimizer(pCmdUI);
}

void CSensitivitySplitterFrame::OnFindInDesign() {
  if (m_pParametersView) m_pParametersView->OnFindInDesign();
}

void CSensitivitySplitterFrame::OnUpdateFindInDesign(CCmdUI* pCmdUI) {
  // Unlike the forwarding updates around it, this one disables the item when the parameters pane
  // is missing.
  pCmdUI->Enable(m_pParametersView && m_pParametersView->CanFindInDesign());
}

void CSensitivitySplitterFrame::OnDisplayAbsolute() {
  if (m_pParametersView) m_pParametersView->OnDisplayAbsolute();
}

void CSensitivitySplitterFrame::OnUpdateDisplayAbsolute(CCmdUI* pCmdUI) {
  if (m_pParametersView) m_pParametersView->OnUpdateDisplayAbsolute(pCmdUI);
}

void CSensitivitySplitterFrame::OnDisplayRelative() {
  if (m_pParametersView) m_pParametersView->OnDisplayRelative();
}

void CSensitivitySplitterFrame::OnUpdateDisplayRelative(CCmdUI* pCmdUI) {
  if (m_pParametersView) m_pParametersView->OnUpdateDisplayRelative(pCmdUI);
}

void CSensitivitySplitterFrame::OnBarLinear() {
  if (m_pParametersView) m_pParametersView->OnBarLinear();
}

void CSensitivitySplitterFrame::OnUpdateBarLinear(CCmdUI* pCmdUI) {
  if (m_pParametersView) m_pParametersView->OnUpdateBarLinear(pCmdUI);
}

void CSensitivitySplitterFrame::OnBarLog() {
  if (m_pParametersView) m_pParametersView->OnBarLog();
}

void CSensitivitySplitterFrame::OnUpdateBarLog(CCmdUI* pCmdUI) {
  if (m_pParametersView) m_pParametersView->OnUpdateBarLog(pCmdUI);
}

void CSensitivitySplitterFrame::OnTroubleshoot() {
  if (m_pSpecificationsView) m_pSpecificationsView->OnTroubleshoot();
}

void CSensitivitySplitterFrame::OnUpdateTroubleshoot(CCmdUI* pCmdUI) {
  if (m_pSpecificationsView) {
    m_pSpecificationsView->OnUpdateTroubleshoot(pCmdUI);
  } else {
    // Disabled outright without the specifications pane, rather than keeping its previous state.
    pCmdUI->Enable(FALSE);
  }
}

// SendMessage runs WM_CLOSE synchronously, so this command takes the same close path as the
// window's own close request.
void CSensitivitySplitterFrame::OnWindowClose() { SendMessage(WM_CLOSE); }
