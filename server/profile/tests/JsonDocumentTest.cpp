#include "server/profile/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace corvant::server {
namespace {

// A object of `count` members named k0, k1, ..., with k3 given again last.
std::string ObjectWithARepeatedKey(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + "\"k3\": \"again\"}";
}

// The document read as the library's own reader reads it: the same values,
// the same order of members, the same texts refused.
TEST(JsonDocument, ReadsEveryTextAsTheLibrarysReaderDoes) {
  const std::string texts[] = {
      "{}",
      "[]",
      "null",
      "{\"b\": 1, \"a\": [true, false, null], \"c\": {\"z\": -2, \"y\": 18446744073709551615, \"x\": 1.5e-300}}",
      "{\"runs\": [{\"current\": \"1k\"}, {\"current\": \"2k\", \"notes\": \"\\u00e9\\n\\\"q\\\"\"}], \"engine\": 1}",
      "[[[[{\"deep\": [1, 2, [3]]}]]]]",
      ObjectWithARepeatedKey(4),
      ObjectWithARepeatedKey(40),
      "{\"a\": 1, \"a\": {\"b\": 2}, \"c\": 3}",
      // Texts that are no complete document.
      "",
      "{\"a\": 1",
      "{\"a\": 1} trailing",
      "[1, 2,]",
      "{\"a\" 1}",
      "nul",
      "{\"a\": NaN}",
      "\"unterminated",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const Json expected = Json::parse(text, nullptr, false);
    const Json read = ParseJsonDocument(text);
    ASSERT_EQ(read.is_discarded(), expected.is_discarded());
    if (expected.is_discarded()) continue;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.dump(), expected.dump()) << "the members keep the text's order";
  }
}

}  // namespace
}  // namespace corvant::server
