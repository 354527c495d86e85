#pragma once
// Builds the menus and key tables of a menu scope from the user-interface
// description.

#include <string>

#include "platform/uixml/ZkPrmUIDescription.h"

namespace zk {

// The menu bar of the scope as a menu (the caller destroys it): the
// elements of the scope, an item of a command with a key in the scope
// showing the key after a tab (unless its text has a tab of its own). A
// popup left without items is left out, and so are separators at the start
// or end of a popup and a separator after a separator.
HMENU BuildScopeMenu(const ZkPrmUIDescription& description, const std::string& scope);
// The keys of the scope as a table (the caller destroys it); null when the
// scope has no keys.
HACCEL BuildScopeKeys(const ZkPrmUIDescription& description, const std::string& scope);

}  // namespace zk
