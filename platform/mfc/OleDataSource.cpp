/*
 * Holds one CF_TEXT block for the clipboard and, once set, lives on in a process-wide owner until
 * the next source that is set replaces it. SetClipboard hands the clipboard a copy, so the source
 * keeps and frees its own block.
 */
#include "platform/mfc/OleDataSource.h"

#include <cstring>
#include <memory>

#include "platform/win32/GlobalMemory.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

// The source the clipboard holds, deleted when another replaces it or the
// process ends.
std::unique_ptr<COleDataSource>& ClipboardSource() {
  static std::unique_ptr<COleDataSource> source;
  return source;
}

HGLOBAL CopyBlock(HGLOBAL block) {
  SIZE_T size = GlobalSize(block);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (copy) std::memcpy(GlobalLock(copy), GlobalLock(block), size);
  GlobalUnlock(copy);
  GlobalUnlock(block);
  return copy;
}

}  // namespace

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal) {
  if (cfFormat != CF_TEXT) {
    GlobalFree(hGlobal);
    return;
  }
  // Caching the block already held keeps it instead of freeing it.
  if (text_ != hGlobal) GlobalFree(text_);
  text_ = hGlobal;
}

void COleDataSource::Empty() { text_ = GlobalFree(text_); }

void COleDataSource::SetClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    if (text_) {
      HGLOBAL copy = CopyBlock(text_);
      if (copy && !SetClipboardData(CF_TEXT, copy)) GlobalFree(copy);
    }
    CloseClipboard();
  }
  // Resetting to the held source itself would delete it; any other source held before is deleted
  // here.
  if (ClipboardSource().get() != this) ClipboardSource().reset(this);
}
