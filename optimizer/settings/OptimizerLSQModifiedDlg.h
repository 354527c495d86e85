#pragma once
// The Modified LSQ engine's options: delta, the most optimizations, cutback
// and threshold, and whether one goal is met by least squares or minimised.

#include "model/QXOptimizerEngineSettings.h"
#include "optimizer/settings/OptimizerOptionsDlg.h"

class COptimizerLSQModifiedDlg : public COptimizerRecordDlg<CQXOptimizerLSQModifiedSettings> {
 public:
  static constexpr UINT kTemplateId = 3808;
  static constexpr int kDeltaEdit = 3844;
  static constexpr int kMaxItersEdit = 3846;
  static constexpr int kCutbackEdit = 3848;
  static constexpr int kThresholdEdit = 3849;
  // The "One Goal" group: "&Least Squares", then "&Minimize".
  static constexpr int kLeastSquaresRadio = 3850;
  static constexpr int kMinimizeRadio = 3851;

  COptimizerLSQModifiedDlg(CQXOptimizerLSQModifiedSettings* pSettings, CWnd* pParentWnd);

  void RestoreDefaults() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
