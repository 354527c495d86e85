#include "server/engines/common/FailureReason.h"

#include <cctype>
#include <optional>
#include <vector>

#include "platform/win32/ElidedText.h"

namespace corvant::server {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// The line with its runs of blanks made one blank, and none at its ends.
std::string Tidied(std::string_view line) {
  std::string tidy;
  for (char c : line) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += blank ? ' ' : c;
  }
  if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

// The part of a line from the word that opens a message: the simulator
// writes a warning after a progress text on the same line ("Trying gmin =
// 1.0E-03 Warning: ...").
std::optional<std::string> MessageOf(const std::string& line, std::string_view word) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    if ((at == 0 || line[at - 1] == ' ') && StartsWithNoCase(std::string_view(line).substr(at), word)) {
      return line.substr(at);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string FailureReason(std::string_view transcript) {
  std::optional<std::string> first;
  std::optional<std::string> warning;
  std::optional<std::string> error;
  while (!transcript.empty()) {
    const std::size_t end = transcript.find('\n');
    const std::string line = Tidied(transcript.substr(0, end));
    transcript = end == std::string_view::npos ? std::string_view() : transcript.substr(end + 1);
    if (line.empty()) continue;
    if (!first) first = line;
    if (!warning) warning = MessageOf(line, "warning:");
    if (!error) error = MessageOf(line, "error:");
  }
  std::string reason;
  if (warning && error) reason = *warning + "; " + *error;
  else if (error) reason = *error;
  else if (warning) reason = *warning;
  else if (first) reason = *first;
  return platform::ElideMiddle(reason);
}

}  // namespace corvant::server
