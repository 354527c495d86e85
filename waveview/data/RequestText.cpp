/*
 * Parses the texts a client passes to the viewer. Trimmed strips blanks, Unquoted then strips one
 * pair of surrounding quotes, and SplitList applies Unquoted to each ";" entry while tracking
 * whether it is inside quotes. QuotedEntries and ParseRunList walk the text by index, skipping
 * blanks and taking one quoted span or one token at a time. ParseRunList builds into a local
 * vector and assigns the output only on success, so a failed parse leaves the caller's list
 * untouched. ClientPath converts to the native form and joins a relative path to the folder before
 * normalizing.
 */
#include "waveview/data/RequestText.h"

#include <charconv>
#include <filesystem>

#include "platform/win32/PathName.h"

namespace corvant::waveview {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A non-blank exists here, so find_last_not_of cannot be npos; for "  ab " first is 2, last is
  // 3, and the length is 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string Unquoted(std::string_view text) {
  text = Trimmed(text);
  // The size check keeps a lone quote character as it is.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return std::string(text);
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> entries;
  // Blank-only text gives no entries rather than one empty entry.
  if (Trimmed(text).empty()) return entries;
  bool quoted = false;
  std::size_t start = 0;
  // The loop runs one past the end so the last entry is flushed; "a;;b" gives "a", "", "b", and
  // "a;" ends with an empty entry.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == ';' && !quoted)) {
      entries.push_back(Unquoted(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  return entries;
}

std::vector<std::string> QuotedEntries(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t i = 0;
  while (i < text.size()) {
    if (kBlanks.find(text[i]) != std::string_view::npos) {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      // An unclosed quote takes the rest of the text, and i then passes the end, which ends the
      // loop.
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      entries.emplace_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    // A word also stops at a quote, so a"b" gives "a" and "b".
    std::size_t end = text.find_first_of(" \t\r\n\"", i);
    if (end == std::string_view::npos) end = text.size();
    entries.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return entries;
}

bool ParseRunList(std::string_view text, std::vector<ListedRun>& runs) {
  std::vector<ListedRun> read;
  std::size_t i = 0;
  // The end of the text counts as blank, so a number or label may close the text.
  const auto atBlank = [&](std::size_t at) { return at >= text.size() || kBlanks.find(text[at]) != std::string_view::npos; };
  while (i < text.size()) {
    if (!atBlank(i)) {
      if (text[i] == '"') {
        // A label belongs to the run before it, and only one to each.
        const std::size_t close = text.find('"', i + 1);
        // Rejects a label with no run before it, a second label, an unclosed quote, text right
        // after the closing quote, and an empty label.
        if (read.empty() || !read.back().label.empty() || close == std::string_view::npos || !atBlank(close + 1) ||
            close == i + 1)
          return false;
        read.back().label = std::string(text.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      int run = 0;
      // "12x" fails because the next character is not blank; "-1" parses and is rejected by run <
      // 0; a number too big for int fails with an out-of-range error.
      auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), run);
      const std::size_t next = static_cast<std::size_t>(end - text.data());
      if (error != std::errc() || run < 0 || !atBlank(next)) return false;
      read.push_back({run, {}});
      i = next;
      continue;
    }
    ++i;
  }
  runs = std::move(read);
  return true;
}

std::string ClientPath(const std::string& path, const std::string& folder) {
  std::filesystem::path native(platform::ToNativePath(path));
  // With an empty folder, a relative path stays relative.
  if (native.is_relative() && !folder.empty()) native = std::filesystem::path(platform::ToNativePath(folder)) / native;
  return native.lexically_normal().string();
}

}  // namespace corvant::waveview
