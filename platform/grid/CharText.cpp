/*
 * Converts the single UTF-16 code unit that WM_CHAR carries to UTF-8 bytes for the grid's texts,
 * and drops a UTF-8 text's last character by stepping back over its continuation bytes.
 */
#include "platform/grid/CharText.h"

namespace corvant::grid {

CString CharText(UINT nChar) {
  // 0xD83D, for one, becomes EF BF BD.
  const UINT code = nChar > 0xFFFF || (nChar >= 0xD800 && nChar <= 0xDFFF) ? 0xFFFD : nChar;
  char bytes[4] = {};
  // bytes[3] stays zero, so CString(bytes) ends after at most three bytes; code 0 gives an empty
  // text.
  if (code < 0x80) {
    bytes[0] = static_cast<char>(code);
  } else if (code < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (code >> 6));
    bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes[0] = static_cast<char>(0xE0 | (code >> 12));
    bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
  }
  return CString(bytes);
}

CString WithoutLastChar(const CString& text) {
  int end = text.GetLength() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // continuation bytes
  // When end reaches 0, the last character began at byte 0 and the result is empty, as for "é" (C3
  // A9); an empty text gives -1 and is empty too.
  return end > 0 ? text.Left(end) : CString();
}

}  // namespace corvant::grid
