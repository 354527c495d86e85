#pragma once
// The analysis engines' numbered status codes: each code's group (its
// severity) and its English text from six built-in tables, plus a few helpers
// that write such texts to a log stream. Texts keep their placeholders
// (%s, %d, %ld, %lg) for the caller to fill.

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

using AnalysisStatusCode = std::uint32_t;
using StatusGroup = std::int16_t;

enum : StatusGroup {
  StatusInfo = 1,
  StatusWarning = 2,
  StatusError = 3,
  StatusInitError = 4,
  StatusInputError = 5,
  StatusProgress = 6,
};

// 0 with the code's table, its index there and its group when the code has a
// text; 1 for any other code, which is given the text of 10313, "Invalid
// error code", in group 3 — and whose text in the common catalog "ZKGENRL",
// when it has one, becomes the last analysis message.
int LookupAnalysisMessage(AnalysisStatusCode code, std::span<const char* const>& table, int& index,
                          StatusGroup& group);
// The code's table text and group (3 and "Invalid error code" for a code
// without a text).
void GetAnalysisMessageText(AnalysisStatusCode code, std::string& text, StatusGroup& group);

// Each writes one text and a line end to the stream and flushes it; a stream
// that is not open is opened on path for appending and closed again. The text
// also becomes the last analysis message. A null text writes nothing.
void LogAnalysisStatus(AnalysisStatusCode code, std::ofstream& stream, const std::string& path);
void LogAnalysisLine(const std::string& text, std::ofstream& stream, const std::string& path);
void LogAnalysisText(const char* text, std::ofstream& stream, const std::string& path);

// An empty text leaves the last analysis message as it is.
void SetLastAnalysisMessage(const std::string& text);
void GetLastAnalysisMessage(std::string& text);

// width spaces (none for a width of 0 or less).
std::string IndentText(int width);
// The text with every backslash doubled; the empty scratch text for null.
std::string EscapeBackslashes(const char* text);
const std::string& GetLogScratchText();

// "level_0" to "level_3" and back; any other name is level 1, any other
// level "level_0". Names are compared exactly.
int ParseLogLevel(const std::string& name);
std::string LogLevelName(int level);

namespace corvant::messages {
// The last analysis message, empty at start-up.
std::string& LastAnalysisMessage();
}  // namespace corvant::messages
