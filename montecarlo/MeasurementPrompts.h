#pragma once
// The measurement dialogs as the Monte Carlo grid asks them: the
// new-measurement dialog, preset with a profile and an expression, and the
// import dialog over the manager's simulation profiles.

#include <optional>
#include <vector>

#include "model/QXProfile.h"
#include "platform/mfc/String.h"

class CQXGridView;

namespace corvant::montecarlo {

struct MeasurementChoice {
  CString profile;  // lower-cased
  CString expression;
};

// The user's measurement; none when the dialog was cancelled.
std::optional<MeasurementChoice> AskMeasurement(CQXGridView* parent, const CString& profile,
                                                const CString& expression);
// The stored measurements the user picked, in the dialog's order; empty
// when it was cancelled.
std::vector<MeasurementChoice> AskMeasurementsToImport(CQXGridView* parent, const std::vector<CQXProfile>& profiles);

}  // namespace corvant::montecarlo
