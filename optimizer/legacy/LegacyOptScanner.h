#pragma once
// How a legacy optimizer file is read: by lines of at most 255 characters
// (a longer line comes as several), and inside an entry by words that may
// run over lines. A word longer than 255 characters is reported rather than
// cut, so that an entry is never read with a word split in two. Memory stays
// bounded by those lengths, whatever the file holds.

#include <cstddef>
#include <istream>
#include <string>

namespace corvant::optimizer {

class LegacyOptScanner {
 public:
  static constexpr std::size_t kMaxLine = 255;
  static constexpr std::size_t kMaxWord = 255;

  explicit LegacyOptScanner(std::istream& in) : m_in(in) {}

  // The next line without its line end ("\n" or "\r\n"); false at the end.
  bool ReadLine(std::string& line);

  enum class Word { Read, End, TooLong };
  // The next word after any blanks and line ends; TooLong leaves the word's
  // first kMaxWord characters in `word`.
  Word ReadWord(std::string& word);

  // The line of the file (from 1) on which the last line or word read began.
  int Line() const { return m_line; }
  // Whether the last word read is the first one of its line.
  bool WordBeganLine() const { return m_wordBeganLine; }

 private:
  std::istream& m_in;
  int m_nextLine = 1;
  int m_line = 0;
  // Nothing but blanks read since the last line end.
  bool m_atLineStart = true;
  bool m_wordBeganLine = false;
};

}  // namespace corvant::optimizer
