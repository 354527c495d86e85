#include "measure/dialogs/CaretAfterInsert.h"

#include <cctype>
#include <cstddef>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The position right after the first "(" of the text when only blanks,
// tabs and commas stand between it and a ")"; npos otherwise.
std::size_t EmptyArgumentList(std::string_view text) {
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) return open;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == ')') return open + 1;
    if (!IsBlank(text[i]) && text[i] != ',') break;
  }
  return std::string_view::npos;
}

// Whether the insertion at `start` follows an argument position: walking
// left over "(", blanks and tabs (never down to the text's first
// character), the first other character is a letter, a digit or ",".
bool FollowsArgumentPosition(std::string_view whole, std::size_t start) {
  if (start < 2) return false;
  for (std::size_t i = start - 1; i >= 1; --i) {
    const char c = whole[i];
    if (c == '(' || IsBlank(c)) continue;
    return std::isalnum(static_cast<unsigned char>(c)) || c == ',';
  }
  return false;
}

}  // namespace

int CaretAfterInsert(int end, std::string_view inserted, std::string_view whole) {
  const auto endAt = static_cast<std::size_t>(end < 0 ? 0 : end);
  if (endAt > whole.size() || inserted.size() > endAt) return end;
  const std::size_t start = endAt - inserted.size();
  if (const std::size_t inside = EmptyArgumentList(inserted); inside != std::string_view::npos)
    return static_cast<int>(start + inside);
  if (!FollowsArgumentPosition(whole, start)) return end;
  std::size_t lastClose = std::string_view::npos;
  for (std::size_t i = endAt; i < whole.size(); ++i) {
    const char c = whole[i];
    if (c == ',') return static_cast<int>(i + 1);
    if (c == ')') lastClose = i;
    else if (!IsBlank(c)) break;
  }
  return lastClose == std::string_view::npos ? end : static_cast<int>(lastClose + 1);
}
