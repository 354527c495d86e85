#include "optimizer/legacy/LegacyOptScanner.h"

#include <cctype>

namespace corvant::optimizer {

namespace {

constexpr int kEnd = std::istream::traits_type::eof();

bool IsSpace(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool LegacyOptScanner::ReadLine(std::string& line) {
  line.clear();
  if (m_in.peek() == kEnd) return false;
  m_line = m_nextLine;
  for (int c = m_in.get(); c != kEnd; c = m_in.get()) {
    if (c == '\n') {
      ++m_nextLine;
      break;
    }
    line.push_back(static_cast<char>(c));
    if (line.size() == kMaxLine) {
      // The rest of a long line is the next line; a line end right here
      // belongs to this one.
      if (m_in.peek() == '\n') {
        m_in.get();
        ++m_nextLine;
      }
      break;
    }
  }
  m_atLineStart = true;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

LegacyOptScanner::Word LegacyOptScanner::ReadWord(std::string& word) {
  word.clear();
  for (int c = m_in.peek(); c != kEnd && IsSpace(c); c = m_in.peek()) {
    if (m_in.get() == '\n') {
      ++m_nextLine;
      m_atLineStart = true;
    }
  }
  if (m_in.peek() == kEnd) return Word::End;
  m_line = m_nextLine;
  m_wordBeganLine = m_atLineStart;
  m_atLineStart = false;
  // The blank after the word stays, so the rest of its line is read next.
  for (int c = m_in.peek(); c != kEnd && !IsSpace(c); c = m_in.peek()) {
    if (word.size() == kMaxWord) return Word::TooLong;
    word.push_back(static_cast<char>(m_in.get()));
  }
  return Word::Read;
}

}  // namespace corvant::optimizer
