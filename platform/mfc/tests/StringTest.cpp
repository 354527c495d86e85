/*
 * Checks the string class against the behaviour its callers rely on. This covers clamped
 * substrings, search and replacement counts, trimming and case, and formatting of any length. It
 * also covers direct buffer access, tokenising, numbered inserts from texts and string resources,
 * and picking one separated piece.
 */
#include <gtest/gtest.h>

#include "platform/mfc/String.h"

namespace {

TEST(CString, SubstringsClampToTheText) {
  CString s("abcdef");
  EXPECT_EQ(s.Mid(2), "cdef");
  EXPECT_EQ(s.Mid(2, 2), "cd");
  EXPECT_EQ(s.Mid(4, 10), "ef");
  EXPECT_EQ(s.Mid(10), "");
  // A negative start clamps to 0 while its count still applies; negative or oversized counts clamp
  // too.
  EXPECT_EQ(s.Mid(-3, 2), "ab");
  EXPECT_EQ(s.Left(3), "abc");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Right(2), "ef");
  EXPECT_EQ(s.Right(99), "abcdef");
}

TEST(CString, FindAndReplace) {
  CString s("a.b.c");
  EXPECT_EQ(s.Find('.'), 1);
  EXPECT_EQ(s.Find('.', 2), 3);
  EXPECT_EQ(s.Find('.', 99), -1);
  EXPECT_EQ(s.Find("b.c"), 2);
  EXPECT_EQ(s.ReverseFind('.'), 3);
  EXPECT_EQ(s.FindOneOf("cb"), 2);
  // Replace returns how many matches it changed. An empty pattern changes nothing and gives 0, and
  // Remove counts the characters it removed, here 4 colons.
  EXPECT_EQ(s.Replace(".", "::"), 2);
  EXPECT_EQ(s, "a::b::c");
  EXPECT_EQ(s.Replace("", "x"), 0);
  EXPECT_EQ(s.Remove(':'), 4);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(s.Replace('b', 'B'), 1);
  EXPECT_EQ(s, "aBc");
}

TEST(CString, TrimAndCase) {
  CString s(" \tMixed Case \n");
  s.Trim();
  EXPECT_EQ(s, "Mixed Case");
  EXPECT_EQ(CString(s).MakeUpper(), "MIXED CASE");
  EXPECT_EQ(CString(s).MakeLower(), "mixed case");
  EXPECT_EQ(CString("xxabxx").Trim('x'), "ab");
  EXPECT_EQ(CString("--ab").TrimLeft("-"), "ab");
  EXPECT_EQ(s.CompareNoCase("MIXED case"), 0);
  EXPECT_LT(s.Compare("N"), 0);
}

TEST(CString, FormatGrowsBeyondAnyFixedBuffer) {
  CString s;
  std::string longText(5000, 'x');
  // The result is 5000 characters plus the 9 of "|42|2.500", so it must not be cut at any fixed
  // buffer size.
  s.Format("%s|%d|%.3f", longText.c_str(), 42, 2.5);
  EXPECT_EQ(s.GetLength(), 5000 + 9);
  EXPECT_EQ(s.Right(9), "|42|2.500");
  s.AppendFormat("%c", '!');
  EXPECT_EQ(s.Right(1), "!");
}

TEST(CString, BufferAccessTakesTheLengthFromTheTerminator) {
  CString s;
  char* buffer = s.GetBuffer(10);
  // GetBuffer(10) leaves room for 10 characters and a terminator, hence the limit of 11.
  // ReleaseBuffer without a length measures up to the terminator.
  std::snprintf(buffer, 11, "%s", "abc");
  s.ReleaseBuffer();
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(s.GetLength(), 3);
  // Setting the length to 2 cuts the text to "ab".
  s.GetBufferSetLength(2);
  EXPECT_EQ(s, "ab");
}

TEST(CString, TokenizeSkipsEmptyTokens) {
  CString s("a;;b;c;");
  int pos = 0;
  std::vector<std::string> tokens;
  // Tokenize sets pos to -1 once no token is left, and the text it then returns is not kept. The
  // empty pieces between ";;" and after the last ";" yield no tokens.
  for (CString t = s.Tokenize(";", pos); pos != -1; t = s.Tokenize(";", pos)) tokens.push_back(t.str());
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CString, FormatStringsSubstitutesNumberedInserts) {
  CString out;
  const char* texts[] = {"0", "100"};
  // Only %1 and %2 have texts, so %3 stays as written, and a % without a digit is left alone.
  AfxFormatStrings(out, "between %1 and %2, not %3 or 50%", texts, 2);
  EXPECT_EQ(out, "between 0 and 100, not %3 or 50%");
  // The format comes from string resource 26845, whose text the next test loads.
  AfxFormatString2(out, 26845, "1n", "2.50000");
  EXPECT_EQ(out, "Please enter a value between 1n and 2.50000.");
}

TEST(CString, LoadStringOfAMissingIdIsEmpty) {
  CString s("old");
  // A failed load empties the string rather than keeping "old".
  EXPECT_FALSE(s.LoadString(4'000'000'000u));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s.LoadString(26845));
  EXPECT_EQ(s, "Please enter a value between %1 and %2.");
}

TEST(CString, ExtractSubStringPicksOnePieceOrFails) {
  struct Case {
    const char* text;
    int index;
    char separator;
    BOOL found;
    const char* piece;
  } cases[] = {
      {"Title\nStatus\nTip", 0, '\n', TRUE, "Title"},   {"Title\nStatus\nTip", 2, '\n', TRUE, "Tip"},
      {"Title\nStatus\nTip", 3, '\n', FALSE, ""},       {"\nDoc\n\nFiles", 2, '\n', TRUE, ""},
      {"\nDoc\n\nFiles", 3, '\n', TRUE, "Files"},      {"", 0, '\n', TRUE, ""},
      {"", 1, '\n', FALSE, ""},                        {"a;b", 1, ';', TRUE, "b"},
      {"a;b", -1, ';', FALSE, ""},                      {nullptr, 0, '\n', FALSE, ""},
  };
  // Each case starts from "old", so a failure visibly clears the piece. An index past the last
  // piece, a negative index or a null text fails, while empty text has one empty piece at index 0.
  for (const Case& c : cases) {
    CString piece("old");
    EXPECT_EQ(AfxExtractSubString(piece, c.text, c.index, c.separator), c.found) << c.index;
    EXPECT_EQ(piece, c.piece) << c.index;
  }
}

TEST(CString, ExtractSubStringMayReadTheStringItWrites) {
  CString text("first\nsecond\nthird");
  // The source and the result are the same string here.
  EXPECT_TRUE(AfxExtractSubString(text, text, 1));
  EXPECT_EQ(text, "second");
}

}  // namespace
