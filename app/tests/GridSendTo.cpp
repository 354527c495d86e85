/*
 * Sends picked rows to another analysis through the grid's context menu. SendPickedRows queues the
 * command as the menu's answer, right-clicks the first picked row's header, and then checks that
 * exactly one new menu opened and that Offers finds the command, enabled, in it or a sub-menu.
 */
#include "app/tests/GridSendTo.h"

#include <QPoint>
#include <vector>

#include "app/tests/GridCellClicks.h"
#include "app/tests/GridRowDeletion.h"
#include "core/grid/ZWGridView.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {

namespace {

// Whether the menu or one of its sub-menus holds the command, enabled.
bool Offers(const std::vector<platform::PopupMenuItem>& items, UINT command) {
  for (const auto& item : items) {
    if ((item.id == command && item.enabled) || Offers(item.items, command)) return true;
  }
  return false;
}

}  // namespace

bool SendPickedRows(CZWGridView& grid, const PickedRows& picked, UINT command,
                    corvant::testing::ScriptedInteraction& interaction) {
  // A cell pick has no header to right-click, so nothing is sent.
  if (picked.rows.empty()) return false;
  const CPoint header = grid.CalcRectFromRowCol(picked.rows.front(), 0).CenterPoint();
  // The count before the click separates the new menu from earlier ones.
  const std::size_t menus = interaction.PopupMenus().size();
  interaction.QueuePopupMenuAnswer(command);
  ClickAt(grid.GetWidget(), QPoint(header.x, header.y), Qt::RightButton);
  corvant::testing::ProcessPending();
  return interaction.PopupMenus().size() == menus + 1 && Offers(interaction.PopupMenus().back().items, command);
}

}  // namespace corvant::app::testing
