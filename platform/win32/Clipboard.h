#pragma once
// The clipboard, for text. The calling thread opens it, may empty it and put
// text on it (CF_TEXT in a global memory block, which the clipboard then
// owns), read the text back, and closes it. What it holds lives in one
// installed store: the program's widget layer installs the system clipboard,
// and without it the text stays inside the process.

#include <mutex>
#include <optional>
#include <string>

#include "platform/win32/WinDef.h"

#define CF_TEXT 1u
#define CF_UNICODETEXT 13u

using CLIPFORMAT = WORD;

// FALSE while another thread has it open, or when the store refuses the
// calling thread.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes the block over and returns its handle, which the caller may no longer
// use (the clipboard keeps the text and frees the block); null for another
// format, a null block or a closed clipboard, and then the caller keeps the
// block.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The text as a block the clipboard owns, valid until the clipboard changes
// or closes; null when there is none.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

namespace corvant::platform {

class ClipboardStore {
 public:
  virtual ~ClipboardStore() = default;
  // Whether the calling thread may use the store.
  virtual bool Usable() = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::optional<std::string> Text() = 0;
  virtual void Clear() = 0;
};

// Installs a store (null: the in-process one) and returns the one it replaced.
ClipboardStore* SetClipboardStore(ClipboardStore* store);

}  // namespace corvant::platform
