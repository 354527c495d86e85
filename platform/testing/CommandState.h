#pragma once
// What a command's update handler makes of its menu item or button, for
// tests that check when a command is enabled, checked or renamed.

#include <string>

#include "platform/mfc/CmdTarget.h"

namespace corvant::testing {

struct CommandState {
  bool enabled = false;  // false too when no handler said anything
  int checked = -1;      // -1: the handler set no check
  std::string text;      // empty when the handler set none
};

// Routes the command's update through the target as an item being shown
// does; with bDisableIfNoHandler, a handler that leaves the item alone
// enables it when the command has a handler, as the menus do.
CommandState UpdateCommand(CCmdTarget& target, UINT id, BOOL bDisableIfNoHandler = FALSE);

}  // namespace corvant::testing
