/*
 * Builds a Win32 menu bar and an accelerator table for one scope from a UI description, keeping
 * only nodes and keys for which InMenuScope accepts that scope. Each command item gets the text of
 * a scope key bound to its command, after a tab. Popups that would hold nothing are dropped, and
 * separators are written only between items that are really added.
 */
#include "platform/uixml/ZkPrmMenuBuilder.h"

#include <vector>

#include "platform/win32/Menu.h"

namespace zk {

namespace {

std::vector<ACCEL> KeysOf(const ZkPrmUIDescription& description, const std::string& scope) {
  std::vector<ACCEL> keys;
  for (const ZkPrmKey& key : description.keys)
    if (InMenuScope(key.scope, scope)) keys.push_back(key.key);
  return keys;
}

std::string ItemText(const ZkPrmMenuNode& item, const std::vector<ACCEL>& keys) {
  // Text that already has a tab carries its own key text and is kept as it is.
  if (item.text.find('\t') != std::string::npos) return item.text;
  // When several keys bind the same command, the first in description order is shown.
  for (const ACCEL& key : keys)
    if (key.cmd == item.command) return item.text + "\t" + corvant::platform::AcceleratorKeyText(key);
  return item.text;
}

// Fills the menu with the nodes of the scope; false when nothing but
// separators would go in.
bool Fill(HMENU menu, const std::vector<ZkPrmMenuNode>& nodes, const std::string& scope,
          const std::vector<ACCEL>& keys) {
  bool anything = false;
  bool separatorDue = false;
  for (const ZkPrmMenuNode& node : nodes) {
    if (!InMenuScope(node.scope, scope)) continue;
    if (node.kind == ZkPrmMenuNode::Kind::kSeparator) {
      // Written only once something follows it.
      separatorDue = anything;
      continue;
    }
    HMENU popup = nullptr;
    if (node.kind == ZkPrmMenuNode::Kind::kPopup) {
      popup = ::CreatePopupMenu();
      // The child menu is destroyed rather than appended when nothing but separators would have
      // gone into it.
      if (!Fill(popup, node.children, scope, keys)) {
        ::DestroyMenu(popup);
        continue;
      }
    }
    // Because separatorDue is set only after an item has been added, separators are never written
    // first or last, and a run of them becomes one.
    if (separatorDue) ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    separatorDue = false;
    if (popup) {
      ::AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), node.text.c_str());
    } else {
      ::AppendMenu(menu, MF_STRING, node.command, ItemText(node, keys).c_str());
    }
    anything = true;
  }
  return anything;
}

}  // namespace

HMENU BuildScopeMenu(const ZkPrmUIDescription& description, const std::string& scope) {
  HMENU menu = ::CreateMenu();
  // The result of Fill is not checked, so a menu with no items is still returned.
  Fill(menu, description.menuBar, scope, KeysOf(description, scope));
  return menu;
}

HACCEL BuildScopeKeys(const ZkPrmUIDescription& description, const std::string& scope) {
  const std::vector<ACCEL> keys = KeysOf(description, scope);
  return ::CreateAcceleratorTable(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace zk
