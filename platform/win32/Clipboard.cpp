/*
 * One process-wide ClipboardState holds a mutex, the id of the thread that has the clipboard open,
 * the installed store, and the last block handed to a reader. Close, Empty, SetClipboardData and
 * GetClipboardData go through LockIfOpen, so they act only on the opening thread. Text enters the
 * store as a std::string taken from the caller's block. Each read copies the text into a fresh
 * global block, which is freed on the next read or on close.
 */
#include "platform/win32/Clipboard.h"

#include <cstring>

#include "platform/win32/GlobalMemory.h"
#include "platform/win32/Thread.h"

namespace corvant::platform {

namespace {

// The default store, usable from any thread. Clear leaves no text at all, which differs from
// holding an empty string.
class ProcessClipboard : public ClipboardStore {
 public:
  bool Usable() override { return true; }
  void SetText(const std::string& text) override { text_ = text; }
  std::optional<std::string> Text() override { return text_; }
  void Clear() override { text_.reset(); }

 private:
  std::optional<std::string> text_;
};

// Frees the block handed out last when it is replaced or the process ends.
class OwnedBlock {
 public:
  ~OwnedBlock() { Reset(nullptr); }
  // Frees the block held so far unless it is the same block being set again.
  void Reset(HGLOBAL block) {
    if (block_ != block) GlobalFree(block_);
    block_ = block;
  }

 private:
  HGLOBAL block_ = nullptr;
};

struct ClipboardState {
  std::mutex mutex;
  ProcessClipboard processStore;
  ClipboardStore* store = &processStore;
  // 0 means the clipboard is not open; otherwise it holds the opener's thread id.
  DWORD openedBy = 0;
  OwnedBlock read;  // the last block handed out by GetClipboardData
};

ClipboardState& SharedClipboard() {
  static ClipboardState state;
  return state;
}

// The state, locked, when the calling thread has the clipboard open.
std::unique_lock<std::mutex> LockIfOpen(ClipboardState& state) {
  std::unique_lock lock(state.mutex);
  // For any other thread, the lock is given up and returned empty; callers treat an empty lock as
  // failure.
  if (state.openedBy != GetCurrentThreadId()) lock.unlock();
  return lock;
}

}  // namespace

ClipboardStore* SetClipboardStore(ClipboardStore* store) {
  ClipboardState& state = SharedClipboard();
  std::lock_guard lock(state.mutex);
  // When the in-process store is the one replaced, null is returned, so a caller never receives
  // the internal store.
  ClipboardStore* previous = state.store == &state.processStore ? nullptr : state.store;
  // A null store restores the in-process one.
  state.store = store ? store : &state.processStore;
  return previous;
}

}  // namespace corvant::platform

using corvant::platform::ClipboardState;
using corvant::platform::SharedClipboard;

BOOL OpenClipboard(HWND) {
  ClipboardState& state = SharedClipboard();
  std::lock_guard lock(state.mutex);
  DWORD self = GetCurrentThreadId();
  // The same thread may open again without closing. The store's Usable check can refuse a thread
  // even when the clipboard is free.
  if ((state.openedBy != 0 && state.openedBy != self) || !state.store->Usable()) return FALSE;
  state.openedBy = self;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = SharedClipboard();
  auto lock = corvant::platform::LockIfOpen(state);
  if (!lock) return FALSE;
  state.openedBy = 0;
  // Closing frees the last block handed out by GetClipboardData, so that handle must not be used
  // after close.
  state.read.Reset(nullptr);
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = SharedClipboard();
  auto lock = corvant::platform::LockIfOpen(state);
  if (!lock) return FALSE;
  state.store->Clear();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& state = SharedClipboard();
  auto lock = corvant::platform::LockIfOpen(state);
  // Only CF_TEXT is taken; in every refused case the caller keeps its block.
  if (!lock || format != CF_TEXT || !data) return nullptr;
  const auto* text = static_cast<const char*>(GlobalLock(data));
  // strnlen is bounded by the block size, so a block without a terminating zero is not read past
  // its end, and the text stops at the first zero byte.
  state.store->SetText(std::string(text, strnlen(text, GlobalSize(data))));
  GlobalUnlock(data);
  // The store keeps the text; the block, now the clipboard's, has served.
  GlobalFree(data);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& state = SharedClipboard();
  auto lock = corvant::platform::LockIfOpen(state);
  if (!lock || format != CF_TEXT) return nullptr;
  std::optional<std::string> text = state.store->Text();
  if (!text) return nullptr;
  // One extra byte for the terminating zero copied below.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text->size() + 1);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), text->c_str(), text->size() + 1);
  GlobalUnlock(block);
  // Replacing the held block frees the previous read's block, so only the latest returned handle
  // stays valid.
  state.read.Reset(block);
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& state = SharedClipboard();
  std::lock_guard lock(state.mutex);
  // Needs no open clipboard. It asks the store directly and reports only CF_TEXT.
  return format == CF_TEXT && state.store->Usable() && state.store->Text().has_value();
}
