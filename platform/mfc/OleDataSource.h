#pragma once
// A data source for the clipboard, for text: the program caches a CF_TEXT
// block in it and sets it on the clipboard, which from then on owns the
// source (so it must come from new) and deletes it when other content
// replaces it.

#include "platform/mfc/CmdTarget.h"
#include "platform/win32/Clipboard.h"

class COleDataSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDataSource)

 public:
  COleDataSource() = default;
  ~COleDataSource() override;

  // Takes the block over; a later block of the same format replaces it.
  // Only CF_TEXT is kept; other formats are freed at once.
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
  // Frees what is cached.
  void Empty();
  // Makes the cached text the clipboard's content and hands this source to
  // the clipboard. Without clipboard (off the GUI thread while the system
  // clipboard is in use) the content stays as it was; the source is still
  // the clipboard's to delete.
  void SetClipboard();

 private:
  HGLOBAL text_ = nullptr;
};
