#pragma once
// The Monte Carlo window: an MDI child frame split into the distribution
// graphs above and a tab window below, whose tabs hold the statistics grid
// and the raw values. It keeps the pane sizes in the workspace file, routes
// the Monte Carlo commands to the statistics grid (and the graph's commands
// to the graph whichever pane is active), moves the focus between the
// panes and the graph's two cursors with Tab, and shows Monte Carlo in the
// main window's analysis selector while it is active. It cannot be made
// while the profile's Monte Carlo results cannot be refreshed.

#include "core/frame/ZWChildFrame.h"
#include "core/frame/ZWNestedSplitterWnd.h"
#include "core/grid/QXAnalysisFrameServices.h"

class CCmdUI;
class CMonteCarloGraphsView;
class CMonteCarloRawMeasView;
class CMonteCarloStatisticsView;
class CMonteCarloTabWnd;
class CQXGridView;

class CMonteCarloSplitterFrame : public CZWChildFrame, public CQXAnalysisFrameServices {
  DECLARE_DYNCREATE(CMonteCarloSplitterFrame)

 public:
  static constexpr const char* kSection = "QXMonteCarloSplitterFrame";
  static constexpr UINT kTitleId = 402;
  static constexpr DWORD kHelpId = 301;

  CMonteCarloSplitterFrame();

  // Writes the pane sizes, then goes as the base does.
  BOOL DestroyWindow() override;

  // Tab (Shift+Tab backwards), while this window is the active child frame:
  // graph with the Min cursor, graph with the Max cursor, "Statistics",
  // "Raw Meas", and round again.
  void CycleActivePane() override;
  CQXGridView* GetSendToTargetGrid() override;
  // A grid without a current cell gets its first cell current.
  static void EnsureCurrentCell(CQXGridView* pView);

  CMonteCarloGraphsView* GetGraphsView() const { return m_pGraphsView; }
  CMonteCarloStatisticsView* GetStatisticsView() const { return m_pStatisticsView; }
  CMonteCarloRawMeasView* GetRawMeasView() const { return m_pRawMeasView; }
  CMonteCarloTabWnd* GetTabWnd() const { return m_pTabWnd; }
  // The active tab; -1 before the tabs exist.
  int GetActiveTab() const;
  void ActivateTab(int nIndex);
  CZWNestedSplitterWnd& GetSplitter() { return m_wndSplitter; }

  // The graph's commands reach it from the menus whichever pane is active.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  // The panes at the sizes the workspace keeps, or at their shares of the
  // frame as it is shown.
  void OnFirstShow() override;

  afx_msg void OnDestroy();
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnImportMeasurements();
  afx_msg void OnNewMeasurement();
  afx_msg void OnUpdateMeasurementCommand(CCmdUI* pCmdUI);
  afx_msg void OnRestrictRange();
  afx_msg void OnUpdateRestrictRange(CCmdUI* pCmdUI);
  afx_msg void OnTroubleshoot();
  afx_msg void OnUpdateTroubleshoot(CCmdUI* pCmdUI);
  afx_msg void OnCloseWindow();

 private:
  bool IsActiveChild() const;
  // Shows the tab and makes its grid the active view.
  void ActivateGrid(int tab, CQXGridView* pView);
  // Makes the graph the active view with that cursor active.
  void ActivateGraph(int cursor);

  CZWNestedSplitterWnd m_wndSplitter;
  CMonteCarloTabWnd* m_pTabWnd = nullptr;
  CMonteCarloGraphsView* m_pGraphsView = nullptr;
  CMonteCarloStatisticsView* m_pStatisticsView = nullptr;
  CMonteCarloRawMeasView* m_pRawMeasView = nullptr;

  DECLARE_MESSAGE_MAP()
};
