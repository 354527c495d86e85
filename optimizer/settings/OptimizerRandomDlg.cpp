#include "optimizer/settings/OptimizerRandomDlg.h"

COptimizerRandomDlg::COptimizerRandomDlg(CQXOptimizerRandomSettings* pSettings, CWnd* pParentWnd)
    : COptimizerRecordDlg(kTemplateId, pSettings, pParentWnd) {
  SetFields({OptionField(kSeedEdit, 3, Check::Plain), OptionField(kReplayBestEdit, 2, Check::Plain),
             OptionField(kRunsEdit, 1, Check::Plain), OptionField(kStepsEdit, 0, Check::Plain)});
}
