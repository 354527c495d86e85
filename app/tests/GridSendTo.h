#pragma once
// A person sending rows of an analysis grid to another analysis: a
// right-click on the header of the first row picked opens the grid's
// context menu, and its Send To item names the analysis.

#include "platform/win32/WinDef.h"

class CZWGridView;

namespace corvant::testing {
class ScriptedInteraction;
}

namespace corvant::app::testing {

struct PickedRows;

// Sends the picked rows with the Send To item of that command, which the
// interaction answers the menu with; then the events it caused. False when
// no menu opened or it did not offer the command, enabled.
bool SendPickedRows(CZWGridView& grid, const PickedRows& picked, UINT command,
                    corvant::testing::ScriptedInteraction& interaction);

}  // namespace corvant::app::testing
