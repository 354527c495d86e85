#include "server/profile/CopiedProfileText.h"

#include <string_view>

#include "server/profile/DerateFilePaths.h"
#include "server/profile/JsonScanner.h"
#include "server/profile/ProfileEvents.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {

namespace {

// Where a stretch of the text begins and ends.
struct ValueSpan {
  std::size_t begin = std::string_view::npos;
  std::size_t end = std::string_view::npos;
};

// The closing quote of the text whose opening quote is at `opening`.
std::size_t ClosingQuote(std::string_view text, std::size_t opening) {
  std::size_t closing = opening;
  while (true) {
    closing = text.find('"', closing + 1);
    if (closing == std::string_view::npos) return closing;
    std::size_t escapes = 0;
    while (text[closing - 1 - escapes] == '\\') ++escapes;
    if (escapes % 2 == 0) return closing;
  }
}

// The quoted value of the document's own member of that key, as the text
// spells the key (the reader refuses a key given twice, so the first is the
// one); no span when the text gives none so spelt. The profile writes the
// design second, so the walk is short.
ValueSpan TopLevelText(std::string_view text, std::string_view key) {
  std::size_t depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == '"') {
      const std::size_t closing = ClosingQuote(text, at);
      if (closing == std::string_view::npos) return {};
      if (depth == 1 && text.substr(at + 1, closing - at - 1) == key) {
        std::size_t value = closing + 1;
        while (value < text.size() && IsJsonBlank(text[value])) ++value;
        if (value < text.size() && text[value] == ':') {
          ++value;
          while (value < text.size() && IsJsonBlank(text[value])) ++value;
          if (value == text.size() || text[value] != '"') return {};
          const std::size_t end = ClosingQuote(text, value);
          if (end == std::string_view::npos) return {};
          return {value, end + 1};
        }
      }
      at = closing;
    }
  }
  return {};
}

}  // namespace

std::optional<std::string> CopiedProfileText(std::string text, const ProfileContents& contents,
                                             const std::string& folder, const std::string& copyFolder) {
  if (folder == copyFolder) return text;
  if (NamesDerateFile(contents.smoke.settings)) return std::nullopt;
  if (contents.designPath.empty()) return text;
  const ValueSpan design = TopLevelText(text, kDesignKey);
  if (design.begin == std::string_view::npos) return std::nullopt;
  const std::string named = Json(DesignPathIn(contents.designPath, copyFolder)).dump();
  text.replace(design.begin, design.end - design.begin, named);
  return text;
}

}  // namespace corvant::server
