/*
 * Checks that single-line end-ellipsis layout keeps the longest start that fits together with
 * "...". Widths come from a caller-given function, so each one is an exact character count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/TextLayout.h"

namespace corvant::mfc {
namespace {

// One unit a character, however many bytes it takes.
int CharacterCount(std::string_view text) {
  int count = 0;
  // Counts every byte that is not a UTF-8 continuation byte, meaning one whose top bits are not
  // 10.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// At width 7, "abcd" plus "..." is 4 + 3 = 7, and at 10 the whole text fits with no ellipsis. At 3
// or less only "..." is shown, even where it overflows. The escaped cases count characters, so a
// cut must not split one.
TEST(TextLayout, AnEndEllipsisKeepsTheLongestStartThatFitsWithIt) {
  struct Case {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {
      {"abcdefghij", 7, "abcd..."},
      {"abcdefghij", 10, "abcdefghij"},
      {"abcdefghij", 9, "abcdef..."},
      {"abcdefghij", 3, "..."},
      {"abcdefghij", 1, "..."},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA", 6, "\xC3\xA4\xC3\xB6\xC3\xBC..."},
      {"a\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 5, "a\xE2\x82\xAC..."},
  };
  for (const Case& c : cases) {
    const TextLayout layout =
        LayoutText(c.text, RECT{0, 0, c.width, 10}, DT_SINGLELINE | DT_END_ELLIPSIS, CharacterCount, 10);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, c.shown) << c.text << " in " << c.width;
  }
}

}  // namespace
}  // namespace corvant::mfc
