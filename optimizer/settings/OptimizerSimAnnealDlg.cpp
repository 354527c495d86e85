/*
 * Builds the Simulated Annealing options dialog, binding two edits to the moves-per-temperature
 * and convergence factors of its m_copy, each paired with that settings class's default value.
 */
#include "optimizer/settings/OptimizerSimAnnealDlg.h"

COptimizerSimAnnealDlg::COptimizerSimAnnealDlg(CQXOptimizerSimAnnealSettings* pSettings, CWnd* pParentWnd)
    : COptimizerRecordDlg(kTemplateId, pSettings, pParentWnd) {
  SetFields({{kMovesEdit, &m_copy.GetMovesPerTemperatureFactor(),
              CQXOptimizerSimAnnealSettings::kMovesPerTemperatureFactorDefault},
             {kConvergenceEdit, &m_copy.GetConvergenceFactor(), CQXOptimizerSimAnnealSettings::kConvergenceFactorDefault}});
}
