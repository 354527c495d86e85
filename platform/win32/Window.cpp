/*
 * Keeps every window in one process-wide table behind a single mutex, keyed by handle values that
 * grow from a counter. Most accessors go through WithRecord, which locks, looks the handle up and
 * runs a small lambda, giving a fallback for unknown handles. Creation links a child into its
 * parent's top-first children list or records an owner. Destruction unlinks the window, clears
 * references to it and purges its queue once the lock is released. Callbacks and window procedures
 * run outside the lock, so they may call back into the table.
 */
#include "platform/win32/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/win32/Thread.h"
#include "platform/win32/ThreadQueue.h"

namespace corvant::platform {

namespace {

// Children are linked only through handles, so each link is looked up again in the table before
// use.
struct WindowRecord {
  DWORD thread = 0;
  WindowProcedure* procedure = nullptr;
  HWND parent = nullptr;  // the tree parent (children only)
  HWND owner = nullptr;   // the owner of a window that is not a child
  std::vector<HWND> children;  // z-order, top first
  UINT id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  RECT rect;
  DWORD helpId = 0;
  // Opaque to the table: stored and returned, never freed here.
  void* extension = nullptr;
  // Keyed by a copy of the name; setting an existing name replaces its value.
  std::map<std::string, HANDLE> props;
};

// Fields and helpers take no lock themselves: callers hold mutex around every use.
class WindowTable {
 public:
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, WindowRecord> records;
  // At most one focus window per thread; no entry means no focus.
  std::unordered_map<DWORD, HWND> focus;
  // Handles start at 0x10000 and step by 4 (0x10000, 0x10004, ...), so they never equal null or
  // the special values -3 to 1, and because the counter only grows they are not reused.
  std::uintptr_t nextHandle = 0x10000;

  WindowRecord* Find(HWND hwnd) {
    auto found = records.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return found == records.end() ? nullptr : &found->second;
  }
  void Unlink(HWND hwnd, WindowRecord& record) {
    // Only the parent's list changes; the window's own children keep pointing at it.
    if (WindowRecord* parent = Find(record.parent)) std::erase(parent->children, hwnd);
    record.parent = nullptr;
  }
  // Appends in depth-first preorder. With P's children [A, B] and A's child C, Collect(P) gives
  // [A, C, B].
  void Collect(HWND parent, std::vector<HWND>& out) {
    WindowRecord* record = Find(parent);
    if (!record) return;
    for (HWND child : record->children) {
      out.push_back(child);
      Collect(child, out);
    }
  }
};

WindowTable& Table() {
  // Never destroyed: threads may still look windows up while the process exits.
  static auto* table = new WindowTable;
  return *table;
}

// Runs fn on the record of hwnd under the table's lock; fallback when hwnd
// is not a window.
template <class Fn, class R = std::invoke_result_t<Fn, WindowRecord&>>
R WithRecord(HWND hwnd, R fallback, Fn fn) {
  WindowTable& table = Table();
  std::lock_guard lock(table.mutex);
  WindowRecord* record = table.Find(hwnd);
  // fn runs with the mutex held, and std::mutex is not recursive, so fn must not call anything
  // that locks the table again.
  return record ? fn(*record) : fallback;
}

bool IsSpecialHandle(HWND hwnd) {
  auto value = reinterpret_cast<std::intptr_t>(hwnd);
  // Covers HWND_MESSAGE (-3), HWND_NOTOPMOST, HWND_TOPMOST, HWND_TOP (null) and HWND_BOTTOM (1).
  return value >= -3 && value <= 1;
}

}  // namespace

HWND CreateWindowRecord(const WindowRecordInit& init) {
  DWORD thread = GetCurrentThreadId();
  // Called for its effect of giving the calling thread its queue, before the table lock is taken.
  CurrentQueue();
  WindowTable& table = Table();
  std::lock_guard lock(table.mutex);
  bool child = (init.style & WS_CHILD) != 0;
  // HWND_MESSAGE counts as no link, so a message-only window is a top-level window with no owner.
  HWND link = init.parent == HWND_MESSAGE ? nullptr : init.parent;
  if (link && !table.Find(link)) return nullptr;
  // A WS_CHILD window needs a live parent; null or HWND_MESSAGE makes creation fail.
  if (child && !link) return nullptr;
  auto handle = table.nextHandle;
  table.nextHandle += 4;
  HWND hwnd = reinterpret_cast<HWND>(handle);
  WindowRecord record;
  record.thread = thread;
  record.procedure = init.procedure;
  record.id = init.id;
  record.style = init.style;
  record.exStyle = init.exStyle;
  record.text = init.text;
  record.rect = init.rect;
  if (child) {
    record.parent = link;
    // Appended at the end of a top-first list, so a new child starts at the bottom of its
    // siblings.
    table.Find(link)->children.push_back(hwnd);
  } else {
    record.owner = link;
  }
  table.records.emplace(handle, std::move(record));
  return hwnd;
}

BOOL DestroyWindowRecord(HWND hwnd) {
  DWORD thread = 0;
  {
    WindowTable& table = Table();
    std::lock_guard lock(table.mutex);
    WindowRecord* record = table.Find(hwnd);
    if (!record) return FALSE;
    thread = record->thread;
    table.Unlink(hwnd, *record);
    // Children stay in the table as parentless records; only their parent link is cleared.
    for (HWND child : record->children) {
      if (WindowRecord* orphan = table.Find(child)) orphan->parent = nullptr;
    }
    // Any window this one owned becomes unowned; this scans every record.
    for (auto& [handle, other] : table.records) {
      if (other.owner == hwnd) other.owner = nullptr;
    }
    auto focus = table.focus.find(thread);
    // Only the destroyed window's own thread loses its focus entry, and only if it held focus.
    if (focus != table.focus.end() && focus->second == hwnd) table.focus.erase(focus);
    table.records.erase(reinterpret_cast<std::uintptr_t>(hwnd));
  }
  // Done after the lock is released; if the thread has no queue, nothing is purged.
  if (std::shared_ptr<ThreadQueue> queue = FindQueue(thread)) queue->PurgeWindow(hwnd);
  return TRUE;
}

WindowProcedure* GetWindowProcedure(HWND hwnd) {
  return WithRecord(hwnd, static_cast<WindowProcedure*>(nullptr), [](WindowRecord& r) { return r.procedure; });
}

BOOL SetWindowProcedure(HWND hwnd, WindowProcedure* procedure) {
  return WithRecord(hwnd, FALSE, [&](WindowRecord& r) {
    r.procedure = procedure;
    return TRUE;
  });
}

LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD self = GetCurrentThreadId();
  // A call from any thread other than the window's own gets no procedure and returns 0 without
  // running it.
  WindowProcedure* procedure = WithRecord(hwnd, static_cast<WindowProcedure*>(nullptr), [&](WindowRecord& r) {
    return r.thread == self ? r.procedure : nullptr;
  });
  // The procedure runs after the lock is released, so it may create, destroy or query windows.
  return procedure ? procedure->HandleWindowMessage(hwnd, message, wParam, lParam) : 0;
}

void* GetWindowExtension(HWND hwnd) {
  return WithRecord(hwnd, static_cast<void*>(nullptr), [](WindowRecord& r) { return r.extension; });
}

void SetWindowExtension(HWND hwnd, void* extension) {
  // The comma expression gives the lambda an int result to match the fallback 0.
  WithRecord(hwnd, 0, [&](WindowRecord& r) { return r.extension = extension, 0; });
}

std::string GetStoredWindowText(HWND hwnd) {
  return WithRecord(hwnd, std::string(), [](WindowRecord& r) { return r.text; });
}

void SetStoredWindowText(HWND hwnd, const std::string& text) {
  WithRecord(hwnd, 0, [&](WindowRecord& r) { return r.text = text, 0; });
}

RECT GetStoredWindowRect(HWND hwnd) {
  return WithRecord(hwnd, RECT{}, [](WindowRecord& r) { return r.rect; });
}

void SetStoredWindowRect(HWND hwnd, const RECT& rect) {
  WithRecord(hwnd, 0, [&](WindowRecord& r) { return r.rect = rect, 0; });
}

std::vector<HWND> GetThreadWindows(DWORD threadId) {
  WindowTable& table = Table();
  std::lock_guard lock(table.mutex);
  std::vector<std::uintptr_t> handles;
  for (const auto& [handle, record] : table.records) {
    if (record.thread == threadId) handles.push_back(handle);
  }
  // The map has no order; sorting by handle value gives creation order because handles only
  // increase.
  std::sort(handles.begin(), handles.end());
  std::vector<HWND> windows;
  for (auto handle : handles) windows.push_back(reinterpret_cast<HWND>(handle));
  return windows;
}

std::vector<HWND> GetChildWindows(HWND parent) {
  return WithRecord(parent, std::vector<HWND>(), [](WindowRecord& r) { return r.children; });
}

void SetChildZOrder(HWND hwnd, HWND insertAfter) {
  WindowTable& table = Table();
  std::lock_guard lock(table.mutex);
  WindowRecord* record = table.Find(hwnd);
  WindowRecord* parent = record ? table.Find(record->parent) : nullptr;
  // Top-level windows have no parent record, so nothing moves for them, nor when a window is
  // placed after itself.
  if (!parent || insertAfter == hwnd) return;
  std::vector<HWND>& siblings = parent->children;
  std::erase(siblings, hwnd);
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    siblings.insert(siblings.begin(), hwnd);
    return;
  }
  auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
  // HWND_BOTTOM or a handle that is not a sibling is not found and goes to the end. Siblings [A,
  // B, C], A after B: erase gives [B, C], insert after B gives [B, A, C].
  siblings.insert(after == siblings.end() ? siblings.end() : after + 1, hwnd);
}

bool ModifyWindowStyle(HWND hwnd, DWORD remove, DWORD add, DWORD* previous) {
  return WithRecord(hwnd, false, [&](WindowRecord& r) {
    if (previous) *previous = r.style;
    // remove is cleared before add is set, so a bit in both ends up set.
    r.style = (r.style & ~remove) | add;
    return true;
  });
}

HWND TopLevelWindowOf(HWND hwnd) {
  WindowTable& table = Table();
  std::lock_guard lock(table.mutex);
  HWND top = hwnd;
  // Climbs while the window is a child with a parent; an unknown handle comes back unchanged.
  for (WindowRecord* record = table.Find(top); record && (record->style & WS_CHILD) && record->parent;
       record = table.Find(top)) {
    top = record->parent;
  }
  return top;
}

HWND GetThreadFocusWindow(DWORD threadId) {
  WindowTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.focus.find(threadId);
  return found == table.focus.end() ? nullptr : found->second;
}

void SetThreadFocusWindow(DWORD threadId, HWND hwnd) {
  WindowTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Null or a dead window clears the thread's entry. The window's own thread is not compared with
  // threadId.
  if (hwnd && table.Find(hwnd)) {
    table.focus[threadId] = hwnd;
  } else {
    table.focus.erase(threadId);
  }
}

}  // namespace corvant::platform

using corvant::platform::WindowRecord;
using corvant::platform::WithRecord;

BOOL IsWindow(HWND hwnd) {
  // Special handles are rejected before the lookup, so HWND_MESSAGE and the other insert-after
  // values never count as windows.
  return !corvant::platform::IsSpecialHandle(hwnd) && WithRecord(hwnd, FALSE, [](WindowRecord&) { return TRUE; });
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  // There is one process, reported as id 1 whether or not hwnd is a window.
  if (processId) *processId = 1;
  return WithRecord(hwnd, DWORD{0}, [](WindowRecord& r) { return r.thread; });
}

HWND GetParent(HWND hwnd) {
  return WithRecord(hwnd, static_cast<HWND>(nullptr), [](WindowRecord& r) {
    // A window without WS_CHILD and without an owner reports its parent link, which SetParent may
    // have set.
    return (r.style & WS_CHILD) || !r.owner ? r.parent : r.owner;
  });
}

HWND SetParent(HWND hwnd, HWND newParent) {
  auto& table = corvant::platform::Table();
  std::lock_guard lock(table.mutex);
  WindowRecord* record = table.Find(hwnd);
  // Null is also the result when the window had no parent or owner before.
  if (!record || (newParent && !table.Find(newParent)) || newParent == hwnd) return nullptr;
  HWND old = record->parent ? record->parent : record->owner;
  table.Unlink(hwnd, *record);
  // The owner is dropped even when newParent is null. The WS_CHILD style bit is left as it was.
  record->owner = nullptr;
  if (newParent) {
    record->parent = newParent;
    table.Find(newParent)->children.push_back(hwnd);
  }
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  auto& table = corvant::platform::Table();
  std::lock_guard lock(table.mutex);
  WindowRecord* record = table.Find(hwnd);
  if (!record) return nullptr;
  if (relation == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
  if (relation == GW_OWNER) return record->owner;
  WindowRecord* parent = table.Find(record->parent);
  // A window with no parent record is its own first and last sibling and has no next or previous.
  if (!parent) return relation == GW_HWNDFIRST || relation == GW_HWNDLAST ? hwnd : nullptr;
  const std::vector<HWND>& siblings = parent->children;
  auto at = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return at + 1 < siblings.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV:
      return at != siblings.begin() ? *(at - 1) : nullptr;
    default:
      return nullptr;
  }
}

HWND GetDlgItem(HWND parent, int id) {
  auto& table = corvant::platform::Table();
  std::lock_guard lock(table.mutex);
  WindowRecord* record = table.Find(parent);
  if (!record) return nullptr;
  // Looks only at direct children, and the topmost match wins when ids repeat.
  for (HWND child : record->children) {
    WindowRecord* item = table.Find(child);
    if (item && static_cast<int>(item->id) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  return WithRecord(hwnd, 0, [](WindowRecord& r) { return static_cast<int>(r.id); });
}

BOOL IsChild(HWND parent, HWND hwnd) {
  auto& table = corvant::platform::Table();
  std::lock_guard lock(table.mutex);
  WindowRecord* record = table.Find(hwnd);
  // Only WS_CHILD links are followed, so the walk stops at the first top-level ancestor; a window
  // is not its own child.
  while (record && (record->style & WS_CHILD) && record->parent) {
    if (record->parent == parent) return TRUE;
    record = table.Find(record->parent);
  }
  return FALSE;
}

LONG GetWindowLong(HWND hwnd, int index) {
  return WithRecord(hwnd, LONG{0}, [index](WindowRecord& r) -> LONG {
    switch (index) {
      case GWL_STYLE:
        return static_cast<LONG>(r.style);
      case GWL_EXSTYLE:
        return static_cast<LONG>(r.exStyle);
      case GWL_ID:
        return static_cast<LONG>(r.id);
      default:
        // Indexes other than GWL_STYLE, GWL_EXSTYLE and GWL_ID read as 0 and are ignored on write.
        return 0;
    }
  });
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  return WithRecord(hwnd, LONG{0}, [index, value](WindowRecord& r) -> LONG {
    auto replace = [value](auto& field) {
      auto old = static_cast<LONG>(field);
      // Converts to the field's unsigned type: a value of -1 stores 0xFFFFFFFF, and the old value
      // is converted back to LONG.
      field = static_cast<std::remove_reference_t<decltype(field)>>(value);
      return old;
    };
    switch (index) {
      case GWL_STYLE:
        return replace(r.style);
      case GWL_EXSTYLE:
        return replace(r.exStyle);
      case GWL_ID:
        return replace(r.id);
      default:
        return 0;
    }
  });
}

BOOL SetWindowContextHelpId(HWND hwnd, DWORD helpId) {
  return WithRecord(hwnd, FALSE, [helpId](WindowRecord& r) { return r.helpId = helpId, TRUE; });
}

DWORD GetWindowContextHelpId(HWND hwnd) {
  return WithRecord(hwnd, DWORD{0}, [](WindowRecord& r) { return r.helpId; });
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE value) {
  // A null name is rejected before the lookup; the name is copied into the map key.
  if (!name) return FALSE;
  return WithRecord(hwnd, FALSE, [&](WindowRecord& r) { return r.props[name] = value, TRUE; });
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  if (!name) return nullptr;
  return WithRecord(hwnd, HANDLE{nullptr}, [&](WindowRecord& r) {
    auto found = r.props.find(name);
    return found == r.props.end() ? nullptr : found->second;
  });
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  if (!name) return nullptr;
  return WithRecord(hwnd, HANDLE{nullptr}, [&](WindowRecord& r) {
    auto found = r.props.find(name);
    if (found == r.props.end()) return HANDLE{nullptr};
    HANDLE value = found->second;
    r.props.erase(found);
    return value;
  });
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  std::vector<HWND> descendants;
  {
    auto& table = corvant::platform::Table();
    std::lock_guard lock(table.mutex);
    // A snapshot is taken under the lock, so callbacks run without the lock held and may change
    // the tree; an unknown parent gives an empty list and TRUE.
    table.Collect(parent, descendants);
  }
  for (HWND child : descendants) {
    // Windows destroyed by an earlier callback are skipped rather than passed on.
    if (IsWindow(child) && !callback(child, lParam)) return FALSE;
  }
  return TRUE;
}
