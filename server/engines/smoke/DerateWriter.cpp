/*
 * Turns a DerateTable into derate file text and writes it. FormatDerateText builds the whole text
 * in a local string and hands it over only once every type has passed CanWrite. WriteDerateFile
 * passes that finished text to ReplaceFileContents. The layout is the one DerateFile.cpp parses.
 */
#include "server/engines/smoke/DerateWriter.h"

#include <charconv>
#include <cmath>

namespace corvant::server {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The shortest decimal text that reads back to the value.
std::string Number(double value) {
  char buffer[32];
  auto [end, fault] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return fault == std::errc() ? std::string(buffer, end) : std::string("1");
}

void Pair(std::string& text, const std::string& key, const std::string& value) {
  text += "\t\t(" + Quoted(key) + "\t" + Quoted(value) + ")" + kLineEnd;
}

// These are the same rules MakeType applies, so a type set through DerateObject always passes.
bool CanWrite(const DerateType& type) {
  if (!IsDerateAtom(type.name) || !IsDerateAtom(type.category) || type.name.empty() || type.category.empty()) {
    return false;
  }
  for (const DerateFactor& factor : type.factors) {
    if (!IsDerateAtom(factor.key) || factor.key.empty() || !std::isfinite(factor.value) || factor.value < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The empty text passes; names check emptiness separately, while a comment may be empty.
bool IsDerateAtom(const std::string& text) { return text.find_first_of("\"\n") == std::string::npos; }

bool FormatDerateText(const DerateTable& table, std::string& text) {
  if (!IsDerateAtom(table.comment)) return false;
  std::string out = "(\"FILE_TYPE\"\t\"Derate File\"";
  out += kLineEnd;
  // An empty comment is left out, and reading the file back then gives an empty comment again.
  if (!table.comment.empty()) out += "\t(\"Comment\"\t" + Quoted(table.comment) + ")" + kLineEnd;
  for (const DerateType& type : table.types) {
    // The first type that cannot be written aborts the call, and text is left untouched.
    if (!CanWrite(type)) return false;
    out += "\t(" + Quoted(type.name) + kLineEnd;
    Pair(out, "Category", type.category);
    for (const DerateFactor& factor : type.factors) Pair(out, factor.key, Number(factor.value));
    out += "\t)";
    out += kLineEnd;
  }
  // This leaves a blank line before the list's closing bracket.
  out += kLineEnd;
  out += ")";
  out += kLineEnd;
  text = std::move(out);
  return true;
}

bool WriteDerateFile(const std::string& nativePath, const DerateTable& table, platform::ReplaceSteps& steps,
                     std::string& error) {
  std::string text;
  if (!FormatDerateText(table, text)) {
    error = "Cannot write the derate file " + nativePath +
            ": a name holds a double quote or a line break, or a factor is not a number of zero or more";
    return false;
  }
  // The result is a Win32 error code; any value other than ERROR_SUCCESS is turned into text by
  // FileErrorText.
  const DWORD result = platform::ReplaceFileContents(nativePath, text, steps);
  if (result == ERROR_SUCCESS) return true;
  error = "Cannot write the derate file " + nativePath + ": " + platform::FileErrorText(result);
  return false;
}

}  // namespace corvant::server
