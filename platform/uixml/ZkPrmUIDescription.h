#pragma once
// What the user-interface XML describes, as read (see ZkPrmUIReader.h for
// the XML): the commands with their texts and Tcl actions, the menu bar, the
// keys, the toolbars and the bitmaps of their buttons. Menus, key tables and
// toolbars are built from it for a menu scope.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Accelerator.h"
#include "platform/win32/WinDef.h"

namespace zk {

struct ZkPrmCommand {
  UINT id = 0;
  // Either text may be missing.
  std::optional<std::string> tooltip;
  std::optional<std::string> status;
  // Tcl scripts, empty when not given. The action runs the command; the
  // enable and check scripts answer a boolean for the command's item.
  std::string action;
  std::string enable;
  std::string check;
};

// A menu-bar element. An element with a scope shows only in the menus built
// for that scope or for the empty scope (every element); one without shows
// in every menu.
struct ZkPrmMenuNode {
  enum class Kind { kPopup, kItem, kSeparator };
  Kind kind = Kind::kItem;
  std::string text;
  UINT command = 0;
  std::string scope;
  std::vector<ZkPrmMenuNode> children;
};

// A key of the key tables, scoped as menu elements are.
struct ZkPrmKey {
  ACCEL key;
  std::string scope;
};

// A toolbar button entry of the library: six values. Kind 1 is a window
// button (a combo box in the bar: its control's id, width and window
// style), kind 2 a two-part button (a button with a drop-down part); an
// entry of kind 0 ends a list of entries.
struct ZkPrmToolbarButton {
  int nKind = 0;
  UINT nID = 0;
  UINT nStyle = 0;
  UINT nControlID = 0;
  int nWidth = 0;
  DWORD dwControlStyle = 0;
};

struct ZkPrmToolbarItem {
  // ID_SEPARATOR (0) for a gap.
  UINT command = 0;
  // On the bar from the start; an item that is not is only offered when the
  // user customises the bar.
  bool shown = true;
  // Kind 0 for a plain button.
  ZkPrmToolbarButton button;
};

struct ZkPrmToolbar {
  UINT id = 0;
  std::string name;
  bool customisable = false;
  // The side of the frame where it docks first.
  enum class Dock { kTop, kBottom, kLeft, kRight };
  Dock dock = Dock::kTop;
  std::vector<ZkPrmToolbarItem> items;
};

// A strip of images side by side in a bitmap resource, one per command.
struct ZkPrmBitmap {
  enum Use { kToolbars = 1, kMenus = 2, kAll = 3 };
  UINT resource = 0;
  int width = 0;
  int height = 0;
  int use = kAll;
  std::vector<UINT> commands;
};

struct ZkPrmUIDescription {
  std::map<UINT, ZkPrmCommand> commands;
  std::vector<ZkPrmMenuNode> menuBar;
  std::vector<ZkPrmKey> keys;
  std::vector<ZkPrmToolbar> toolbars;
  std::vector<ZkPrmBitmap> bitmaps;
};

// Whether an element of that scope belongs to the menus of the asked scope.
bool InMenuScope(const std::string& elementScope, const std::string& askedScope);

}  // namespace zk
