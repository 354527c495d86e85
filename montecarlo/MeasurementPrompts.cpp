#include "montecarlo/MeasurementPrompts.h"

#include "core/grid/QXGridView.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/NewMeasurementDlg.h"

namespace corvant::montecarlo {

std::optional<MeasurementChoice> AskMeasurement(CQXGridView* parent, const CString& profile,
                                                const CString& expression) {
  CNewMeasurementDlg dialog(parent, profile, expression, 0);
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return MeasurementChoice{dialog.GetSelectedProfileName(), dialog.GetExpression()};
}

std::vector<MeasurementChoice> AskMeasurementsToImport(CQXGridView* parent, const std::vector<CQXProfile>& profiles) {
  CImportMeasurementDlg dialog(profiles, parent);
  std::vector<MeasurementChoice> picked;
  if (dialog.DoModal() != IDOK) return picked;
  MeasurementChoice choice;
  for (int i = 0; dialog.GetMeasurement(i, choice.profile, choice.expression); ++i) picked.push_back(choice);
  return picked;
}

}  // namespace corvant::montecarlo
