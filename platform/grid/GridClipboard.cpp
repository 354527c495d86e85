/*
 * Turns tables of cell texts into tab-separated clipboard text and back, and passes that text
 * through the clipboard calls as CF_TEXT. Formatting quotes only the cells that would otherwise be
 * misread, and parsing undoes that quoting.
 */
#include "platform/grid/GridClipboard.h"

#include <cstring>

#include "platform/win32/Clipboard.h"
#include "platform/win32/GlobalMemory.h"

namespace corvant::grid {

namespace {

bool NeedsQuotes(const std::string& cell) {
  // A quote inside a cell, as in a"b, needs no quoting; only a leading one would be read as the
  // start of a quoted cell.
  return cell.find_first_of("\t\r\n") != std::string::npos || (!cell.empty() && cell.front() == '"');
}

void AppendCell(std::string& out, const std::string& cell) {
  if (!NeedsQuotes(cell)) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    // Doubling makes the cell "x come out as """x".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string FormatClipboardText(const TextTable& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += '\t';
      AppendCell(out, row[i]);
    }
    out += "\r\n";
  }
  return out;
}

TextTable ParseClipboardText(std::string_view text) {
  TextTable rows;
  std::vector<std::string> row;
  std::string cell;
  std::size_t i = 0;
  bool rowOpen = false;
  while (i < text.size()) {
    rowOpen = true;
    // A quote opens a quoted section only at the start of a cell; anywhere else it is plain text.
    if (cell.empty() && text[i] == '"') {
      // A quoted cell runs to the next quote that is not doubled.
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += text[i++];
      }
      // Text after the closing quote, up to the next tab or line break, is added to the same cell.
      continue;
    }
    char c = text[i++];
    if (c == '\t') {
      row.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      rowOpen = false;
    } else {
      cell += c;
    }
  }
  // Only text after the last line break still has its row open here. So "a\tb\r\nc" gives [[a, b],
  // [c]], and empty text gives no rows.
  if (rowOpen) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool SetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  bool done = false;
  // One byte more holds the terminating NUL.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (block && EmptyClipboard()) {
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    done = SetClipboardData(CF_TEXT, block) != nullptr;
  }
  // Once SetClipboardData succeeds the clipboard owns the block; otherwise it is freed here.
  if (!done && block) GlobalFree(block);
  CloseClipboard();
  return done;
}

std::string GetClipboardText() {
  if (!OpenClipboard(nullptr)) return std::string();
  std::string text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    const char* chars = static_cast<const char*>(GlobalLock(block));
    // Bounding strnlen by the block size stops the read at the block's end even if no NUL is
    // found.
    if (chars) text.assign(chars, strnlen(chars, GlobalSize(block)));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

bool HasClipboardText() { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

}  // namespace corvant::grid
