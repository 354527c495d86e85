/*
 * Builds the Random options dialog over a random-settings record, with four count-checked edits
 * bound to option indices 3, 2, 1 and 0.
 */
#include "optimizer/settings/OptimizerRandomDlg.h"

COptimizerRandomDlg::COptimizerRandomDlg(CQXOptimizerRandomSettings* pSettings, CWnd* pParentWnd)
    : COptimizerRecordDlg(kTemplateId, pSettings, pParentWnd) {
  SetFields({OptionField(kSeedEdit, 3, Check::Count), OptionField(kReplayBestEdit, 2, Check::Count),
             OptionField(kRunsEdit, 1, Check::Count), OptionField(kStepsEdit, 0, Check::Count)});
}
