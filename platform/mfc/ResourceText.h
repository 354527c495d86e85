#pragma once
// The reading of the program's text resources (dialog templates, menus,
// toolbars): one statement a line, made of words and quoted texts with C
// escapes (\n \t \" \\); a line whose first word starts with "#" is a
// comment.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::mfc {

struct ResourceToken {
  bool quoted = false;
  std::string text;
};

// Splits a line into words and quoted texts; false, with the reason, on an
// unknown escape or an unclosed quote.
bool TokenizeResourceLine(std::string_view line, std::vector<ResourceToken>& tokens, std::string& reason);
// A word that is a decimal or 0x-hex number within 32 bits (signed or not).
std::optional<long> ResourceNumber(const ResourceToken& token);
// Calls statement for the tokens of every line that is neither empty nor a
// comment, with the line's indentation (leading blanks); stops at the first
// line it refuses (or that does not tokenize) and then answers false with
// "line <n>: <reason>" in error.
using ResourceStatement = std::function<bool(const std::vector<ResourceToken>& tokens, int indent, std::string& reason)>;
bool ForEachResourceStatement(std::string_view text, const ResourceStatement& statement, std::string* error);

}  // namespace corvant::mfc
