#pragma once
// The Random engine's options: steps per range, the most runs, the best runs
// replayed at the end and the seed of its random numbers.

#include "model/QXOptimizerEngineSettings.h"
#include "optimizer/settings/OptimizerOptionsDlg.h"

class COptimizerRandomDlg : public COptimizerRecordDlg<CQXOptimizerRandomSettings> {
 public:
  static constexpr UINT kTemplateId = 3806;
  static constexpr int kStepsEdit = 3839;
  static constexpr int kRunsEdit = 3821;
  static constexpr int kReplayBestEdit = 3840;
  static constexpr int kSeedEdit = 3841;

  COptimizerRandomDlg(CQXOptimizerRandomSettings* pSettings, CWnd* pParentWnd);
};
