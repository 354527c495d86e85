#pragma once
// The main window's status bar: pane 0 carries the status texts of the
// message router, pane 4 names the running analysis and pane 5 plays a
// small busy animation while an analysis runs.

#include "platform/mfc/String.h"
#include "platform/toolkit/SECStatusBar.h"

class CAnimateCtrl;

class CZWStatusBar : public SECStatusBar {
  DECLARE_DYNAMIC(CZWStatusBar)

 public:
  // The run-status and animation panes' ids, the animation and its control.
  static constexpr UINT kRunStatusPaneId = 59146;
  static constexpr UINT kAnimationPaneId = 59147;
  static constexpr int kRunStatusPane = 4;
  static constexpr int kAnimationPane = 5;
  static constexpr int kRunStatusWidth = 112;
  // The texts pane 4 shows: "Optimizer running" ... "Smoke paused".
  static constexpr UINT kFirstRunTextId = 26836;
  static constexpr UINT kLastRunTextId = 26843;
  static constexpr int kAnimationWidth = 32;
  static constexpr UINT kAnimationResourceId = 26833;
  static constexpr UINT kAnimationControlId = 26835;

  CZWStatusBar() = default;
  ~CZWStatusBar() override;

  // The bar with its six panes: message, CAP, NUM, SCRL, run status and
  // animation. The run-status pane is 112 pixels wide, or as wide as the
  // widest of its texts in the bar's font, so that none shows cut. FALSE
  // when the bar or its panes cannot be made.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;

  // Pane 4's text, repainted at once.
  void SetRunStatusText(CString strText);
  // Replaces the busy animation with a new one inside pane 5's border;
  // without the animation resource or the control the bar simply has none.
  void CreateRunAnimation();
  // Each does nothing while there is no animation. The animation shows only
  // while it plays (and the bar shows): stopped, it is back at its first
  // frame, out of sight.
  void StartRunAnimation();
  void StopRunAnimation();

  CAnimateCtrl* GetRunAnimation() const { return m_pRunAnimation; }

 protected:
  // Keeps the animation inside pane 5's border.
  afx_msg void OnSize(UINT nType, int cx, int cy);

 private:
  void DeleteRunAnimation();
  // Pane 5 inside its border.
  CRect AnimationRect() const;
  // Shows the animation while it plays and the bar shows; hides it otherwise.
  void ShowRunAnimation();

  CAnimateCtrl* m_pRunAnimation = nullptr;

  DECLARE_MESSAGE_MAP()
};
