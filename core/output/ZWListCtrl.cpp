/*
 * Collects the first-column text of the selected rows and puts it on the clipboard as CF_TEXT, on
 * Ctrl+C in the list or when an owner calls CopySelectionToClipboard; every other key goes on to
 * the base list.
 */
#include "core/output/ZWListCtrl.h"

#include <cstring>

#include "platform/mfc/OleDataSource.h"
#include "platform/win32/GlobalMemory.h"
#include "platform/win32/InputState.h"

IMPLEMENT_DYNAMIC(CZWListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CZWListCtrl, CListCtrl)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CString CZWListCtrl::GetSelectionText() const {
  CString text;
  // Every row is tested for the selected bit, so the text keeps row order whatever order the rows
  // were picked in.
  for (int row = 0; row < GetItemCount(); ++row) {
    if (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) text += GetItemText(row, 0) + "\r\n";
  }
  return text;
}

void CZWListCtrl::CopySelectionToClipboard() {
  CString text = GetSelectionText();
  if (text.IsEmpty()) return;
  // Room for the text, its terminator and one more zero byte from GMEM_ZEROINIT; rows "a" and "b"
  // give "a\r\nb\r\n", length 6, an 8-byte block and 7 bytes copied.
  auto size = static_cast<SIZE_T>(text.GetLength()) + 2;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
  if (!block) return;
  auto* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
  GlobalUnlock(block);
  // The clipboard owns the source, and the source the block.
  auto* source = new COleDataSource;
  source->CacheGlobalData(CF_TEXT, block);
  source->SetClipboard();
}

void CZWListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A negative key state means Ctrl is held; the key then never reaches the base list.
  if (nChar == 'C' && GetKeyState(VK_CONTROL) < 0) {
    CopySelectionToClipboard();
    return;
  }
  CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}
