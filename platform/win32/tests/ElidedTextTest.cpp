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
  std::string name = "start" + std::string(1 << 20, 'x') + "end";
  std::string elided = ElideMiddle(name);
  EXPECT_EQ(elided.size(), kMessageTextLength);
  EXPECT_EQ(elided.substr(0, 5), "start");
  EXPECT_EQ(elided.substr(elided.size() - 3), "end");
  EXPECT_NE(elided.find("..."), std::string::npos);
}

}  // namespace
}  // namespace corvant::platform
