#pragma once
// The lower pane of the Monte Carlo window: the tabs "Statistics" (the
// statistics grid) and "Raw Meas" (the raw values).

#include "core/frame/QXTabPane.h"

class CMonteCarloTabWnd : public CQXTabPane {
  DECLARE_DYNCREATE(CMonteCarloTabWnd)

 public:
  static constexpr UINT kStatisticsIcon = 255;
  static constexpr UINT kRawMeasIcon = 257;

  CMonteCarloTabWnd() = default;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

  DECLARE_MESSAGE_MAP()
};
