/*
 * Prepares text for messages. ElideMiddle cuts a text that is too long down to its length in
 * characters, keeping both ends around "...". EchoedText first shows control characters and bytes
 * that are not valid UTF-8 as \xNN escapes, then elides. TerminalText escapes the same way but
 * never elides and lets line ends and tabs through. Without a length, the first two use
 * kMessageTextLength.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/win32/ElidedText.h"

namespace corvant::platform {
namespace {

struct ElideCase {
  std::string_view text;
  std::size_t maxLength;
  std::string_view expected;
};

TEST(ElideMiddle, KeepsBothEndsOfALongTextAndShortTextsWhole) {
  // Both ends share what is left after "...", with the front taking the extra character:
  // "elevenchars" at 10 keeps 4 + 3 + 3, and the alphabet at 9 keeps 3 + 3 + 3.
  const ElideCase cases[] = {
      {"", 10, ""},
      {"short", 10, "short"},
      {"exactlyten", 10, "exactlyten"},
      {"elevenchars", 10, "elev...ars"},
      {"abcdefghijklmnopqrstuvwxyz", 9, "abc...xyz"},
      // Too small a length still shows where the text begins and ends.
      {"abcdefghij", 1, "a...j"},
      {"abcdefghij", 0, "a...j"},
      // A character of several bytes counts once and is never split.
      {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc", 6, "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc"},
      {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbcx", 6, "\xc3\xa4\xc3\xb6...x"},
      {"\xe2\x82\xac" "abcdefgh" "\xe2\x82\xac", 5, "\xe2\x82\xac...\xe2\x82\xac"},
  };
  for (const ElideCase& c : cases) {
    EXPECT_EQ(ElideMiddle(c.text, c.maxLength), c.expected) << '"' << c.text << "\" to " << c.maxLength;
  }
}

TEST(ElideMiddle, AMegabyteNameBecomesTheMessageLength) {
  // A megabyte of middle still comes out at exactly the default length, with both ends kept.
  std::string name = "start" + std::string(1 << 20, 'x') + "end";
  std::string elided = ElideMiddle(name);
  EXPECT_EQ(elided.size(), kMessageTextLength);
  EXPECT_EQ(elided.substr(0, 5), "start");
  EXPECT_EQ(elided.substr(elided.size() - 3), "end");
  EXPECT_NE(elided.find("..."), std::string::npos);
}

// Outside text in a message stays on one line and readable, and short.
TEST(EchoedText, EscapesWhatIsNoPrintableUtf8AndElidesWhatIsTooLong) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t maxLength;
    std::string shown;
  };
  // An escape counts as its four characters and is kept or dropped whole. "\x01...\x02" fills 11
  // exactly, but at 10 neither escape fits, so "ab...yz" ends up shorter than the length. A C1
  // character becomes two escapes that likewise go together.
  const Case cases[] = {
      {"plain text", "Smoke", 10, "Smoke"},
      {"a control character", "Smo\x01ke", 10, "Smo\\x01ke"},
      {"line ends, tabs and delete", "a\tb\r\nc\x7f", 40, "a\\x09b\\x0D\\x0Ac\\x7F"},
      {"UTF-8 kept", "R\xc2\xb5\xce\xa9", 10, "R\xc2\xb5\xce\xa9"},
      {"a UTF-16 byte order mark", "\xff\xfe{", 20, "\\xFF\\xFE{"},
      {"a cut character", "a\xe2\x82", 20, "a\\xE2\\x82"},
      {"an overlong form", "\xc0\xaf", 20, "\\xC0\\xAF"},
      {"a surrogate", "\xed\xa0\x80", 20, "\\xED\\xA0\\x80"},
      {"elided in the middle", "abcdefghijklmnopqrstuvwxyz", 9, "abc...xyz"},
      {"an escape is never cut", "ab\x01" "cdefghij\x02" "yz", 10, "ab...yz"},
      {"an escape fits whole", "\x01" "bcdefghij\x02", 11, "\\x01...\\x02"},
      {"a C1 control character, whole", "a\xc2\x9b" "b", 20, "a\\xC2\\x9Bb"},
      {"a C1 control character is never cut", "ab\xc2\x9b" "cdefghijkl", 10, "ab...hijkl"},
  };
  for (const Case& c : cases) EXPECT_EQ(EchoedText(c.text, c.maxLength), c.shown) << c.what;
}

// A message bound for a terminal keeps its lines and shows, never passes
// on, what a terminal would obey.
TEST(TerminalText, KeepsLinesAndTabsAndEscapesEveryOtherControlCharacter) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  // There is no length limit here, so 300 characters pass whole. A carriage return is escaped even
  // though a line feed is not.
  const Case cases[] = {
      {"lines and tabs", "The profile\ta.qxp\n\nUsage: corvant", "The profile\ta.qxp\n\nUsage: corvant"},
      {"a title sequence", "sal\x1b]0;TITLE\x07.qxp", "sal\\x1B]0;TITLE\\x07.qxp"},
      {"a carriage return and delete", "a\rb\x7f", "a\\x0Db\\x7F"},
      {"a C1 control sequence introducer", "a\xc2\x9b" "2J", "a\\xC2\\x9B2J"},
      {"no UTF-8", "\xff\xfe", "\\xFF\\xFE"},
      {"UTF-8 kept, however long", "R\xc2\xb5" + std::string(300, 'x'), "R\xc2\xb5" + std::string(300, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.text), c.shown) << c.what;
}

TEST(EchoedText, AMegabyteNameBecomesTheMessageLength) {
  const std::string name = "Max(V(out))+" + std::string(1 << 20, '1') + "\x01";
  const std::string shown = EchoedText(name);
  // This is only an upper bound, because an escape kept whole at the end can leave the text short
  // of the length.
  EXPECT_LE(shown.size(), kMessageTextLength);
  EXPECT_EQ(shown.rfind("Max(V(out))+111", 0), 0u) << shown;
  EXPECT_TRUE(shown.ends_with("111\\x01")) << shown;
}

}  // namespace
}  // namespace corvant::platform
