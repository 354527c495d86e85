#pragma once
// The LSQ engine's options: the sensitivity perturbation, the convergence
// tolerances, the trust-region factors and the most trial runs. The page
// shows it for a profile whose engine is LSQ.

#include "model/QXOptimizerEngineSettings.h"
#include "optimizer/settings/OptimizerOptionsDlg.h"

class COptimizerLSQDlg : public COptimizerRecordDlg<CQXOptimizerLSQSettings> {
 public:
  static constexpr UINT kTemplateId = 3805;
  static constexpr int kDeltaEdit = 3815;
  static constexpr int kAFCTOLEdit = 3816;
  static constexpr int kXCTOLEdit = 3817;
  static constexpr int kXFTOLEdit = 3818;
  static constexpr int kINCFACEdit = 3819;
  static constexpr int kRDFCMXEdit = 3820;
  static constexpr int kRunsEdit = 3821;
  static constexpr int kRFCTOLEdit = 3822;

  COptimizerLSQDlg(CQXOptimizerLSQSettings* pSettings, CWnd* pParentWnd);
};
