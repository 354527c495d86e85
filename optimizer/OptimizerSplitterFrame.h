#pragma once
// The optimizer window: an MDI child frame whose upper row holds the error
// graph beside the parameters grid and whose lower row holds the tabs
// "Standard" and "Curve Fit". It keeps the pane sizes and the active tab in
// the workspace file, routes the Analysis > Optimizer commands and the
// panes' popups to the pane that owns them or to the manager, moves the
// focus between the panes with Tab, imports legacy optimizer data, and
// shows Optimizer in the main window's analysis selector while it is
// active. It cannot be made while the run history cannot be read.

#include "core/frame/ZWChildFrame.h"
#include "core/frame/ZWNestedSplitterWnd.h"
#include "core/grid/QXAnalysisFrameServices.h"

class CCmdUI;
class COptimizerCurveFitView;
class COptimizerGraphView;
class COptimizerParametersView;
class COptimizerSpecificationsView;
class COptimizerTabWnd;
class CQXGridView;
class CZWWorkspaceManager;

namespace corvant::optimizer {

// The layout of the window, in pixels, and its active tab.
struct FrameLayout {
  int graphCY;
  int graphCX;
  int paramCX;
  int tabCY;
  int tabCX;
  int activeTab;
  // Whether the graph's or the parameters' width came from the workspace.
  bool storedWidths = false;
};
// The layout the workspace keeps for a frame of that size: each pair (a
// height with its width) as stored, or, when either is missing or
// negative, its defaults: half the height and half the width for the upper
// panes, half the height and the full width for the tabs; a tab other than
// 0 or 1 is 0. Without a workspace, the defaults.
FrameLayout ReadFrameLayout(CZWWorkspaceManager* workspace, const CSize& frame);
void WriteFrameLayout(CZWWorkspaceManager* workspace, const FrameLayout& layout);

}  // namespace corvant::optimizer

class COptimizerSplitterFrame : public CZWChildFrame, public CQXAnalysisFrameServices {
  DECLARE_DYNCREATE(COptimizerSplitterFrame)

 public:
  static constexpr const char* kSection = "QXOptimizerSplitterFrame";
  static constexpr UINT kTitleId = 400;
  static constexpr DWORD kHelpId = 109;
  // Posted at the first show: the panes are sized once laid out (OnSizePanes).
  static constexpr UINT kSizePanesMessage = WM_USER + 0x110;

  COptimizerSplitterFrame();

  // Writes the layout, then goes as the base does.
  BOOL DestroyWindow() override;

  // Tab (Shift+Tab backwards), while this window is the active child:
  // graph, parameters, "Standard", "Curve Fit", and round again.
  void CycleActivePane() override;
  CQXGridView* GetSendToTargetGrid() override;
  // Once the window was shown: the border between the graph and the
  // parameters moves so that every column of the parameters grid shows
  // whole, the graph keeping at least a third of the window's width.
  void MakeRoomForParameters();
  // A grid without a current cell gets its first cell current.
  static void EnsureCurrentCell(CQXGridView* pView);

  COptimizerGraphView* GetGraphView() const { return m_pGraphView; }
  COptimizerParametersView* GetParametersView() const { return m_pParametersView; }
  COptimizerSpecificationsView* GetSpecificationsView() const { return m_pSpecificationsView; }
  COptimizerCurveFitView* GetCurveFitView() const { return m_pCurveFitView; }
  COptimizerTabWnd* GetTabWnd() const { return m_pTabWnd; }
  CZWNestedSplitterWnd& GetSplitter() { return m_wndSplitter; }
  CZWNestedSplitterWnd& GetInnerSplitter() { return m_wndInnerSplitter; }
  // The active tab; -1 before the tabs exist.
  int GetActiveTab() const;
  void ActivateTab(int nIndex);

  // The path of the profile's legacy optimizer file; empty when neither the
  // server's profile object nor the profile's own path gives one.
  std::string LegacyFilePath() const;
  // Whether this profile has a legacy optimizer file, looked for once per
  // window (so once after each open of a profile).
  bool HasLegacyFile();

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  // The panes at the sizes the workspace keeps, or at their shares of the
  // frame as it is shown; the shares are made exact once the panes are laid
  // out at that size (OnSizePanes).
  void OnFirstShow() override;
  // The graph and the parameters at the shares of their width they were
  // stored with, whatever width the window opens with; without stored
  // widths, the parameters take the room their columns need.
  afx_msg LRESULT OnSizePanes(WPARAM, LPARAM);

  afx_msg void OnDestroy();
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnImportMeasurements();
  afx_msg void OnNewMeasurement();
  afx_msg void OnUpdateMeasurementCommand(CCmdUI* pCmdUI);
  afx_msg void OnImportParameters();
  afx_msg void OnUpdateImportParameters(CCmdUI* pCmdUI);
  afx_msg void OnFindInDesign();
  afx_msg void OnUpdateFindInDesign(CCmdUI* pCmdUI);
  afx_msg void OnLegacyImport();
  afx_msg void OnUpdateLegacyImport(CCmdUI* pCmdUI);
  afx_msg void OnTroubleshoot();
  afx_msg void OnUpdateTroubleshoot(CCmdUI* pCmdUI);
  afx_msg void OnViewRun();
  afx_msg void OnUpdateViewRun(CCmdUI* pCmdUI);
  afx_msg void OnCopyHistory();
  afx_msg void OnUpdateCopyHistory(CCmdUI* pCmdUI);
  afx_msg void OnClearHistory();
  afx_msg void OnUpdateClearHistory(CCmdUI* pCmdUI);
  afx_msg void OnCloseWindow();

 private:
  bool IsActiveChild() const;
  // Whether the manager exists, the latest run is shown and (with
  // bProfiles) the design has simulation profiles.
  bool LatestRunShown(bool bProfiles) const;
  // Shows the tab (when one is given) and makes the view the active one.
  void ActivatePane(int tab, CView* pView);
  // Every view reloads the run shown.
  void RefreshViews();

  CZWNestedSplitterWnd m_wndSplitter;
  CZWNestedSplitterWnd m_wndInnerSplitter;
  COptimizerTabWnd* m_pTabWnd = nullptr;
  COptimizerGraphView* m_pGraphView = nullptr;
  COptimizerParametersView* m_pParametersView = nullptr;
  COptimizerSpecificationsView* m_pSpecificationsView = nullptr;
  COptimizerCurveFitView* m_pCurveFitView = nullptr;
  // -1 until the legacy file was looked for, then whether it was found.
  int m_nLegacyFileFound = -1;

  DECLARE_MESSAGE_MAP()
};
