/*
 * Binds the eight LSQ edits to their option indexes in the record's key order. The runs are
 * checked as a whole count; all the others are engineering numbers.
 */
#include "optimizer/settings/OptimizerLSQDlg.h"

COptimizerLSQDlg::COptimizerLSQDlg(CQXOptimizerLSQSettings* pSettings, CWnd* pParentWnd)
    : COptimizerRecordDlg(kTemplateId, pSettings, pParentWnd) {
  // This order is the exchange order, so a refusal stops at the first bad edit listed here.
  SetFields({OptionField(kAFCTOLEdit, 1, Check::Engineering), OptionField(kXFTOLEdit, 4, Check::Engineering),
             OptionField(kRFCTOLEdit, 2, Check::Engineering), OptionField(kDeltaEdit, 0, Check::Engineering),
             OptionField(kRunsEdit, 7, Check::Count), OptionField(kRDFCMXEdit, 6, Check::Engineering),
             OptionField(kINCFACEdit, 5, Check::Engineering), OptionField(kXCTOLEdit, 3, Check::Engineering)});
}
