/*
 * Keeps every menu in one table that maps an HMENU to the MenuData it owns, guarded by one mutex
 * that each public function takes. Items are found either by position in one menu or by command
 * across a menu and its sub-menus, depth first. A popup item holds a sub-menu's handle, and
 * destroying a menu destroys its sub-menus too.
 */
#include "platform/win32/Menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win32/InteractionService.h"
#include "platform/win32/Message.h"
#include "platform/win32/TextBuffer.h"

namespace {

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  HMENU subMenu = nullptr;
  std::string text;
};

struct MenuData {
  std::vector<MenuItem> items;
};

// Menus may be built on any thread; the table is shared.
std::mutex menuTableMutex;
std::map<HMENU, std::unique_ptr<MenuData>>& Table() {
  static std::map<HMENU, std::unique_ptr<MenuData>> table;
  return table;
}

HMENU NewMenu() {
  std::lock_guard lock(menuTableMutex);
  auto data = std::make_unique<MenuData>();
  // The data's address serves as the handle, so handles stay distinct while their menus live; the
  // unique_ptr keeps that address fixed as the map changes.
  auto handle = reinterpret_cast<HMENU>(data.get());
  Table().emplace(handle, std::move(data));
  return handle;
}

// Takes no lock: every caller already holds menuTableMutex, and a std::mutex cannot be locked
// twice by one thread.
MenuData* Find(HMENU menu) {
  auto found = Table().find(menu);
  return found == Table().end() ? nullptr : found->second.get();
}

// Where an item is: the menu that holds it (a sub-menu for an item found by
// command) and its index there; no menu when there is no such item.
struct Place {
  MenuData* data = nullptr;
  std::size_t index = 0;
};

// The item named by command (searching sub-menus) or by position.
Place LocateItem(HMENU menu, UINT item, UINT flags) {
  MenuData* data = Find(menu);
  if (!data) return {};
  // By position only this menu's own items count. By command, a command item matches, and each
  // popup's sub-menu is searched in turn, so with a duplicated id the first one met depth first
  // wins; separators never match.
  if (flags & MF_BYPOSITION) return item < data->items.size() ? Place{data, item} : Place{};
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const MenuItem& entry = data->items[i];
    if (!(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item) return {data, i};
    if (entry.flags & MF_POPUP)
      if (Place inner = LocateItem(entry.subMenu, item, flags); inner.data) return inner;
  }
  return {};
}

MenuItem* FindItem(HMENU menu, UINT item, UINT flags) {
  Place place = LocateItem(menu, item, flags);
  return place.data ? &place.data->items[place.index] : nullptr;
}

void DestroyLocked(HMENU menu) {
  auto found = Table().find(menu);
  if (found == Table().end()) return;
  // The data is moved out and its entry erased before the recursion, so a sub-menu reached a
  // second time is already missing from the table and is skipped.
  std::unique_ptr<MenuData> data = std::move(found->second);
  Table().erase(found);
  for (const MenuItem& item : data->items)
    if (item.flags & MF_POPUP) DestroyLocked(item.subMenu);
}

// The new item of AppendMenu and InsertMenu; false when a sub-menu is not a menu.
bool MakeItem(UINT flags, UINT_PTR idNewItem, LPCSTR newItem, MenuItem& item) {
  // MF_BYPOSITION only tells InsertMenu how to read its position, so it is not stored. A popup's
  // idNewItem must already be a menu in the table, and a separator keeps id 0 and no text.
  item.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    item.subMenu = reinterpret_cast<HMENU>(idNewItem);
    if (!Find(item.subMenu)) return false;
  } else if (!(flags & MF_SEPARATOR)) {
    item.id = static_cast<UINT>(idNewItem);
  }
  if (!(flags & MF_SEPARATOR) && newItem) item.text = newItem;
  return true;
}

// Takes the item out of the menu that holds it; its sub-menu is destroyed only when asked.
BOOL TakeItem(HMENU menu, UINT position, UINT flags, bool destroySubMenu) {
  // The erase happens in whichever menu LocateItem found, which for a command can be a sub-menu of
  // menu.
  auto [data, index] = LocateItem(menu, position, flags);
  if (!data) return FALSE;
  MenuItem& item = data->items[index];
  if (destroySubMenu && (item.flags & MF_POPUP)) DestroyLocked(item.subMenu);
  data->items.erase(data->items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }

HMENU CreatePopupMenu() { return NewMenu(); }

namespace {

// The items of a menu and of its sub-menus as the interaction service shows
// them; with the table locked.
std::vector<corvant::platform::PopupMenuItem> ShownItems(HMENU menu) {
  std::vector<corvant::platform::PopupMenuItem> shown;
  const MenuData* data = Find(menu);
  if (!data) return shown;
  for (const MenuItem& item : data->items) {
    corvant::platform::PopupMenuItem& entry = shown.emplace_back();
    // A popup entry gets id 0, so choosing it never reads as a command; its sub-menu's items are
    // copied recursively beneath it.
    entry.id = (item.flags & MF_POPUP) ? 0 : item.id;
    entry.text = item.text;
    entry.separator = (item.flags & MF_SEPARATOR) != 0;
    entry.enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
    entry.checked = (item.flags & MF_CHECKED) != 0;
    if (item.flags & MF_POPUP) entry.items = ShownItems(item.subMenu);
  }
  return shown;
}

}  // namespace

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard lock(menuTableMutex);
  if (!Find(menu)) return FALSE;
  DestroyLocked(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(menuTableMutex);
  return Find(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  std::lock_guard lock(menuTableMutex);
  MenuData* data = Find(menu);
  MenuItem item;
  if (!data || !MakeItem(flags, idNewItem, newItem, item)) return FALSE;
  data->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  std::lock_guard lock(menuTableMutex);
  MenuData* data = Find(menu);
  MenuItem item;
  if (!data || !MakeItem(flags, idNewItem, newItem, item)) return FALSE;
  // By position the index is clamped, so position 7 in a 3-item menu appends at index 3. By
  // command the item goes before the matching item, in whichever menu holds it, and a command that
  // matches nothing fails.
  std::size_t index = std::min<std::size_t>(position, data->items.size());
  if (!(flags & MF_BYPOSITION)) {
    const Place place = LocateItem(menu, position, flags);
    if (!place.data) return FALSE;
    data = place.data;
    index = place.index;
  }
  data->items.insert(data->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  std::lock_guard lock(menuTableMutex);
  return TakeItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  std::lock_guard lock(menuTableMutex);
  return TakeItem(menu, position, flags, false);
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(menuTableMutex);
  MenuData* data = Find(menu);
  return data ? static_cast<int>(data->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(menuTableMutex);
  // A negative position finds nothing; a separator returns its id, which MakeItem leaves at 0.
  MenuItem* item = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  if (!item || (item->flags & MF_POPUP)) return static_cast<UINT>(-1);
  return item->id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(menuTableMutex);
  MenuItem* entry = FindItem(menu, item, flags);
  if (!entry) return static_cast<UINT>(-1);
  if (!(entry->flags & MF_POPUP)) return entry->flags;
  MenuData* sub = Find(entry->subMenu);
  // A sub-menu's item count goes into bits 8 and up: a popup with 3 items and no other state reads
  // MF_POPUP | 0x300 = 0x310.
  return entry->flags | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  std::lock_guard lock(menuTableMutex);
  MenuItem* entry = FindItem(menu, item, flags);
  if (!entry) return 0;
  if (!buffer || size <= 0) return static_cast<int>(entry->text.size());
  return static_cast<int>(corvant::platform::CopyTruncated(entry->text, buffer, static_cast<std::size_t>(size)));
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard lock(menuTableMutex);
  // The one flags word carries both the lookup mode and the new state; only its MF_GRAYED and
  // MF_DISABLED bits are stored.
  MenuItem* entry = FindItem(menu, item, enable);
  if (!entry) return static_cast<UINT>(-1);
  UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
  entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard lock(menuTableMutex);
  MenuItem* entry = FindItem(menu, item, check);
  if (!entry) return static_cast<UINT>(-1);
  UINT previous = entry->flags & MF_CHECKED;
  entry->flags = (entry->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(menuTableMutex);
  MenuItem* item = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return item && (item->flags & MF_POPUP) ? item->subMenu : nullptr;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
  corvant::platform::PopupMenuRequest request;
  {
    std::lock_guard lock(menuTableMutex);
    // The items are copied under the lock, and the lock is released before the service is asked,
    // so the service or a WM_COMMAND handler can call these menu functions again without deadlock.
    if (!Find(menu)) return FALSE;
    request.items = ShownItems(menu);
  }
  request.at = POINT{x, y};
  request.owner = owner;
  UINT chosen = corvant::platform::Interaction().PopupMenu(request);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Without an owner, the chosen command is not sent anywhere.
  if (chosen && !(flags & TPM_NONOTIFY) && owner) ::SendMessage(owner, WM_COMMAND, chosen, 0);
  return chosen != 0;
}
