/*
 * Supplies the runtime-class data that lets the test grid view be created dynamically, by class,
 * when the analysis window opens.
 */
#include "measure/dialogs/tests/MeasurementDialogFixture.h"

namespace corvant::measure::testing {

IMPLEMENT_DYNCREATE(TestMeasurementGrid, CQXGridView)

}  // namespace corvant::measure::testing
