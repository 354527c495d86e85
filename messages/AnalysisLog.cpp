/*
 * Writes analysis status lines to a log stream and keeps the last line written in one process-wide
 * string. Also provides small text helpers for the log: indentation, backslash doubling, and
 * conversion between level numbers and level names. Every write replaces the last message, which
 * SetLastAnalysisMessage can also replace, but only with a non-empty text.
 */
#include "messages/AnalysisMessages.h"

#include "platform/win32/PathName.h"

namespace {

// Each name's index is its level.
constexpr const char* kLevelNames[] = {"level_0", "level_1", "level_2", "level_3"};

// Writes the text as one line. A stream that is not open is opened on path
// for appending for this one line.
void WriteLine(const std::string& text, std::ofstream& stream, const std::string& path) {
  // A stream the caller left closed is opened and closed around this one line, so it is still
  // closed on return.
  bool openedHere = false;
  if (!stream.is_open()) {
    stream.open(corvant::platform::ToNativePath(path), std::ios::out | std::ios::app);
    openedHere = true;
  }
  corvant::messages::LastAnalysisMessage() = text;
  stream << text << '\n';
  stream.flush();
  if (openedHere) stream.close();
}

}  // namespace

namespace corvant::messages {

std::string& LastAnalysisMessage() {
  static std::string text;
  return text;
}

}  // namespace corvant::messages

void LogAnalysisStatus(AnalysisStatusCode code, std::ofstream& stream, const std::string& path) {
  std::string text;
  StatusGroup group = 0;
  // An unknown code logs the invalid-code text. The catalog text stored by the lookup is then
  // replaced by that logged line.
  GetAnalysisMessageText(code, text, group);
  WriteLine(text, stream, path);
}

void LogAnalysisLine(const std::string& text, std::ofstream& stream, const std::string& path) {
  WriteLine(text, stream, path);
}

void LogAnalysisText(const char* text, std::ofstream& stream, const std::string& path) {
  if (text) WriteLine(text, stream, path);
}

void SetLastAnalysisMessage(const std::string& text) {
  if (!text.empty()) corvant::messages::LastAnalysisMessage() = text;
}

void GetLastAnalysisMessage(std::string& text) { text = corvant::messages::LastAnalysisMessage(); }

std::string IndentText(int width) { return width > 0 ? std::string(static_cast<std::size_t>(width), ' ') : ""; }

std::string EscapeBackslashes(const char* text) {
  // A null text gives the shared empty string instead of an escaped copy.
  if (!text) return GetLogScratchText();
  std::string escaped;
  for (const char* c = text; *c; ++c) {
    escaped += *c;
    if (*c == '\\') escaped += '\\';
  }
  return escaped;
}

const std::string& GetLogScratchText() {
  static const std::string empty;
  return empty;
}

int ParseLogLevel(const std::string& name) {
  for (int level = 0; level < 4; ++level) {
    if (name == kLevelNames[level]) return level;
  }
  // Unknown names fall back to level 1.
  return 1;
}

// Levels outside 1 to 3, negatives included, give level_0.
std::string LogLevelName(int level) { return kLevelNames[level >= 1 && level <= 3 ? level : 0]; }
