/*
 * Tests CZWString's search, replace and blank-ignoring comparison, CZWStringArray's lookups, and
 * SplitString. Whole-word matching relies on the string's set of word characters: 62 of them by
 * default, replaced by SetWordChars. A match counts as a whole word only when no word character
 * touches it on either side.
 */
#include <gtest/gtest.h>

#include "foundation/types/SplitString.h"
#include "foundation/types/ZWString.h"
#include "foundation/types/ZWStringArray.h"

namespace {

struct FindCase {
  const char* text;
  const char* pattern;
  bool wholeWord;
  int expected;  // offset of the match, -1 for none
};

TEST(CZWString, FindTextHonoursWordBoundaries) {
  // The default set leaves out the underscore, so "ab" in "ab_" is still a word. In "abab ab" both
  // early hits touch another letter, so the search goes on to offset 5; likewise "R1" inside "R10"
  // is skipped.
  const FindCase cases[] = {
      {"ab cab ab", "ab", true, 0},
      {"cab ab", "ab", true, 4},
      {"ab_", "ab", true, 0},
      {"xab", "ab", true, -1},
      {"xab", "ab", false, 1},
      {"abab ab", "ab", true, 5},
      {"R1 R10", "R1", true, 0},
      {"R10 R1", "R1", true, 4},
      {"", "ab", false, -1},
  };
  CZWString s;
  for (const auto& c : cases) {
    const char* hit = s.FindText(c.text, c.pattern, c.wholeWord);
    EXPECT_EQ(hit ? static_cast<int>(hit - c.text) : -1, c.expected) << c.text << " / " << c.pattern;
  }
  EXPECT_EQ(s.FindText(nullptr, "a", false), nullptr);
  EXPECT_EQ(s.FindText("a", nullptr, false), nullptr);
}

TEST(CZWString, ReplaceTextKeepsTheCaseOutsideTheMatches) {
  // Matching may ignore case, but the replacement goes in as given and text outside the matches
  // keeps its case. With all false only the first match changes. "ohm" after a digit is not a
  // whole word, because digits are word characters.
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    bool ignoreCase, all, wholeWord;
    const char* expected;
  } cases[] = {
      {"1ohm 2OHM", "OHM", "Ohm", true, true, false, "1Ohm 2Ohm"},
      {"1ohm 2OHM", "OHM", "Ohm", true, true, true, "1ohm 2OHM"},
      {"1ohm 2OHM", "OHM", "Ohm", true, false, false, "1Ohm 2OHM"},
      {"1ohm 2OHM", "OHM", "Ohm", false, true, false, "1ohm 2Ohm"},
      {"R1 + r1 + R10", "r1", "Rload", true, true, true, "Rload + Rload + R10"},
      {"aaa", "a", "bb", false, true, false, "bbbbbb"},
      {"x", "x", "", false, true, false, ""},
  };
  for (const auto& c : cases) {
    CZWString s(c.text);
    s.ReplaceText(c.pattern, c.replacement, c.ignoreCase, c.all, c.wholeWord);
    EXPECT_EQ(s, c.expected) << c.text << " / " << c.pattern;
  }
  // An empty or null pattern, or a null replacement, leaves the string unchanged.
  CZWString unchanged("abc");
  unchanged.ReplaceText("", "x", false, true, false);
  unchanged.ReplaceText(nullptr, "x", false, true, false);
  unchanged.ReplaceText("b", nullptr, false, true, false);
  EXPECT_EQ(unchanged, "abc");
}

TEST(CZWString, BlankInsensitiveComparisonsStripTheStringItself) {
  CZWString s("R 1");
  // The comparison strips blanks, tabs included, from the string itself, so s stays "R1"
  // afterwards.
  EXPECT_EQ(s.CompareNoCaseIgnoringBlanks("r1"), 0);
  EXPECT_EQ(s, "R1");
  CZWString t("a\tb");
  EXPECT_GT(t.CompareIgnoringBlanks("a b"), 0);  // the other text keeps its blank
  EXPECT_EQ(t, "ab");
  EXPECT_LT(CZWString("A B").CompareIgnoringBlanks("a"), 0);
}

TEST(CZWString, CopiesTakeDefaultWordCharsAssignmentsKeepThem) {
  CZWString original("x");
  original.SetWordChars("_");
  // Copy construction starts from the default 62 word characters, while assignment carries the
  // source's own set over.
  CZWString copy(original);
  EXPECT_EQ(copy.GetWordChars().GetLength(), 62);
  CZWString assigned;
  assigned = original;
  EXPECT_EQ(assigned.GetWordChars(), "_");
  assigned.SetDefaultWordChars();
  EXPECT_EQ(assigned.GetWordChars(), copy.GetWordChars());
  original.SetWordChars("ab_");
  // With "ab_" as word characters, the "b" in "a_b" touches one and is not a whole word. Under the
  // default set the underscore is a boundary, so the copy finds it.
  EXPECT_EQ(original.FindText("a_b", "b", true), nullptr);
  EXPECT_NE(copy.FindText("a_b", "b", true), nullptr);
}

TEST(CZWString, LoadsFromTheStringTable) {
  // A number selects an entry of the string table, and an unknown id gives empty text.
  EXPECT_EQ(CZWString(26845u), "Please enter a value between %1 and %2.");
  EXPECT_TRUE(CZWString(4'000'000'000u).IsEmpty());
}

TEST(CZWStringArray, FindsAndCountsByValue) {
  CZWStringArray a;
  for (const char* s : {"R1", "r 1", "C2", "R1"}) a.Add(s);
  // Find takes a start index, then whether to ignore case and whether to ignore blanks in the
  // elements. A start at or past the count, or below zero, gives -1.
  EXPECT_EQ(a.Find("R1", 0, false, false), 0);
  EXPECT_EQ(a.Find("R1", 1, false, false), 3);
  EXPECT_EQ(a.Find("r1", 1, false, true), 1);
  EXPECT_EQ(a.Find("R1", 1, true, true), 1);
  EXPECT_EQ(a.Find("R1", 4, false, false), -1);
  EXPECT_EQ(a.Find("R1", -1, false, false), -1);
  EXPECT_EQ(a.Find("r 1", 0, false, true), -1);  // the text itself keeps its blank
  EXPECT_EQ(a.CountMatches("r1", true, true), 3);
  EXPECT_EQ(a.CountMatches("R1", false, false), 2);
  EXPECT_EQ(CZWStringArray().CountMatches("R1", true, true), 0);
  EXPECT_EQ(a.GetAt(1), "r 1");
  // CZWStringArray is registered by name with the runtime class system, can be created from that
  // name, derives from CStringArray and has schema 0.
  std::unique_ptr<CObject> made(CRuntimeClass::FromName("CZWStringArray")->CreateObject());
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CStringArray)));
  EXPECT_EQ(RUNTIME_CLASS(CZWStringArray)->m_wSchema, 0u);
}

TEST(SplitString, KeepsEmptyParts) {
  struct Case {
    const char* text;
    const char* delimiter;
    std::vector<std::string> parts;
  } cases[] = {
      {"a,,b", ",", {"a", "", "b"}},
      {"a,b,", ",", {"a", "b", ""}},
      {"", ",", {""}},
      {"a,b", "", {"a,b"}},
      {"a::b", "::", {"a", "b"}},
  };
  for (const auto& c : cases) {
    // SplitString appends to the vector instead of clearing it. It keeps empty parts, gives one
    // empty part for empty text, and gives the whole text for an empty delimiter.
    std::vector<std::string> out{"kept"};
    SplitString(c.text, out, c.delimiter);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    EXPECT_EQ(out, expected) << c.text;
  }
}

}  // namespace
