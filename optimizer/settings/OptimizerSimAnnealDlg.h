#pragma once
// The Simulated Annealing engine's options: the moves per temperature
// factor (digits only) and the convergence factor, without range checks.
// The page makes this dialog but offers no entry for it, so its options
// pass through the page as they came.

#include "model/QXOptimizerEngineSettings.h"
#include "optimizer/settings/OptimizerOptionsDlg.h"

class COptimizerSimAnnealDlg : public COptimizerRecordDlg<CQXOptimizerSimAnnealSettings> {
 public:
  static constexpr UINT kTemplateId = 61498;
  static constexpr int kMovesEdit = 61499;
  static constexpr int kConvergenceEdit = 61500;

  COptimizerSimAnnealDlg(CQXOptimizerSimAnnealSettings* pSettings, CWnd* pParentWnd);
};
