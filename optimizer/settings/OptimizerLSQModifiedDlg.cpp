/*
 * Four option edits over the Modified LSQ record, plus the One Goal radio pair, whose choice goes
 * straight into the copy.
 */
#include "optimizer/settings/OptimizerLSQModifiedDlg.h"

#include <cstdlib>

#include "platform/mfc/DDX.h"

COptimizerLSQModifiedDlg::COptimizerLSQModifiedDlg(CQXOptimizerLSQModifiedSettings* pSettings, CWnd* pParentWnd)
    : COptimizerRecordDlg(kTemplateId, pSettings, pParentWnd) {
  SetFields({OptionField(kCutbackEdit, 2, Check::Engineering), OptionField(kDeltaEdit, 0, Check::Engineering),
             OptionField(kMaxItersEdit, 1, Check::Count), OptionField(kThresholdEdit, 3, Check::Engineering)});
}

void COptimizerLSQModifiedDlg::DoDataExchange(CDataExchange* pDX) {
  COptimizerRecordDlg::DoDataExchange(pDX);
  // The index of the checked radio, 0 for Least Squares and 1 for Minimize, is exchanged with the
  // copy's mode.
  DDX_Radio(pDX, kLeastSquaresRadio, m_copy.GetOneGoalMode());
}

void COptimizerLSQModifiedDlg::RestoreDefaults() {
  // The mode's default is stored as text, so atoi turns it into the radio index. The base class
  // then resets the option texts and the controls.
  m_copy.SetOneGoalMode(std::atoi(CQXOptimizerLSQModifiedSettings::kOneGoalModeDefault));
  COptimizerRecordDlg::RestoreDefaults();
}
