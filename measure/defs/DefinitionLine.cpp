/*
 * Reads definition files in bounded pieces with getc and keeps each piece in a thread-local
 * string, so that error texts can quote it.
 */
#include "measure/defs/DefinitionLine.h"

namespace {

std::string& LastLine() {
  thread_local std::string line;
  return line;
}

}  // namespace

LineRead ReadDefinitionLine(std::FILE* file, std::string& line) {
  std::string& last = LastLine();
  last.clear();
  LineRead result = LineRead::Line;
  // Stops after kDefinitionLinePiece characters or after a line break. A 2000-character line comes
  // back as 1022 characters, then the remaining 978 with the line break.
  while (last.size() < kDefinitionLinePiece) {
    int c = std::getc(file);
    if (c == EOF) {
      // End of file and a read error both end the call with whatever was read so far.
      result = std::feof(file) ? LineRead::End : LineRead::Error;
      break;
    }
    last.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  std::size_t zero = last.find('\0');
  if (zero != std::string::npos) last.resize(zero);
  // Only a Line result has its line break turned into a blank. A piece cut at the length limit has
  // no line break to turn.
  if (result == LineRead::Line && !last.empty() && last.back() == '\n') last.back() = ' ';
  line = last;
  return result;
}

const std::string& LastDefinitionLine() { return LastLine(); }

std::size_t SkipBlanks(const std::string& text, std::size_t from) {
  std::size_t start = text.find_first_not_of(" \t", from);
  return start == std::string::npos ? text.size() : start;
}
