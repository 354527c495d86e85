#pragma once
// The lower pane of the parametric-plot window: the tabs "Measurements" (the
// measurement grid), "Results" (the table of run values) and "Plot
// Information" (the plots), made with the frame's creation context. The
// Results view asks for its tab with message 1025 when its table gets values.

#include "core/frame/QXTabPane.h"

class CCorvantManager;

class CPPlotTabWnd : public CQXTabPane {
  DECLARE_DYNCREATE(CPPlotTabWnd)

 public:
  static constexpr UINT kMeasurementsIcon = 255;
  static constexpr UINT kResultsIcon = 257;
  static constexpr UINT kPlotInformationIcon = 257;
  // The Results view's request to be shown.
  static constexpr UINT kShowResultsMessage = WM_USER + 1;

  CPPlotTabWnd() = default;

  // Keeps the manager for the tabs' views that need it,
  // and gives the Results view the manager and this tab window.
  void SetupViews(CCorvantManager* manager);
  CCorvantManager* GetManager() const { return m_pManager; }
  // The active tab, 0 when none is.
  int GetActiveTab() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT OnShowResults(WPARAM wParam, LPARAM lParam);

 private:
  CCorvantManager* m_pManager = nullptr;

  DECLARE_MESSAGE_MAP()
};
