#pragma once
// Reading a definitions file line by line. A line is read in pieces of at
// most kDefinitionLinePiece characters, so a longer line goes on as the next
// line, as the simulator reads these files. The last piece read on each
// thread is kept for the error texts of definitions, which quote it.

#include <cstddef>
#include <cstdio>
#include <string>

inline constexpr std::size_t kDefinitionLinePiece = 1022;

enum class LineRead {
  Line,
  // The end of the file was reached. A final line without a line break ends
  // there too and is not interpreted.
  End,
  Error,
};

// Reads the next line into line; its final line break becomes one blank. A
// zero character ends the line's text, as in a C string.
LineRead ReadDefinitionLine(std::FILE* file, std::string& line);

// What the last ReadDefinitionLine on this thread read, empty at first.
const std::string& LastDefinitionLine();

// Where the text after leading blanks and tabs starts.
std::size_t SkipBlanks(const std::string& text, std::size_t from = 0);
