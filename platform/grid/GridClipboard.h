#pragma once
// Cells as clipboard text: one line per row ending in "\r\n", cells separated
// by tabs. A cell whose text holds a tab, a line break or a leading double
// quote is written in double quotes with inner quotes doubled, so that every
// text comes back as it went out.
//
// The text goes through the program's clipboard (OpenClipboard...), the
// system's once the widget layer installed it, else one inside the process.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::grid {

using TextTable = std::vector<std::vector<std::string>>;

std::string FormatClipboardText(const TextTable& rows);
// Lines may end in "\r\n" or "\n"; a final line break adds no row.
TextTable ParseClipboardText(std::string_view text);

// FALSE when the clipboard could not be had.
bool SetClipboardText(const std::string& text);
std::string GetClipboardText();
bool HasClipboardText();

}  // namespace corvant::grid
