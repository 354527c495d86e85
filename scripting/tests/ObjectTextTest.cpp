// Object texts: the handle's bytes least significant first, and the texts
// that are refused.

#include <gtest/gtest.h>

#include "scripting/package/ObjectText.h"

namespace corvanta {
namespace {

// 0x01a2b3c4 is written byte by byte from least significant: c4, b3, a2, 01, each as two lowercase
// hex digits, then "_p_" and the kind's name. So 1 gives "01000000".
TEST(ObjectText, WritesTheHandlesBytesInMemoryOrderAndReadsThemBack) {
  EXPECT_EQ(FormatObjectText(0x01a2b3c4, Kind::kWrapInt), "_c4b3a201_p_wrapInt");
  EXPECT_EQ(FormatObjectText(1, Kind::kVectorStr), "_01000000_p_std__vectorT_std__string_t");
  const auto parsed = ParseObjectText("_c4b3a201_p_int");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->handle, 0x01a2b3c4u);
  EXPECT_EQ(parsed->kind, Kind::kInt);
}

// Refused: an empty text, "NULL", no kind suffix, no leading underscore, uppercase hex, 6 or 9
// digits, an unknown kind, a trailing space, and a non-hex digit.
TEST(ObjectText, RefusesTextsOutOfTheForm) {
  for (const char* text : {"", "NULL", "_c4b3a201", "c4b3a201_p_int", "_C4b3a201_p_int", "_c4b3a2_p_int",
                           "_c4b3a2011_p_int", "_c4b3a201_p_integer", "_c4b3a201_p_int ", "_g4b3a201_p_int"})
    EXPECT_FALSE(ParseObjectText(text)) << text;
}

// Accepts(a, b) holds when b may be passed where a is expected. A plain int takes a wrapInt cell
// but not the reverse, and not an unsigned cell. Vector kinds take only their own kind.
TEST(ObjectKinds, APlainNumberAcceptsItsCellNothingElseAcceptsAnother) {
  EXPECT_TRUE(Accepts(Kind::kInt, Kind::kWrapInt));
  EXPECT_FALSE(Accepts(Kind::kWrapInt, Kind::kInt));
  EXPECT_FALSE(Accepts(Kind::kInt, Kind::kWrapUInt));
  EXPECT_FALSE(Accepts(Kind::kVectorInt, Kind::kVectorLong));
  EXPECT_TRUE(Accepts(Kind::kVectorInt, Kind::kVectorInt));
}

}  // namespace
}  // namespace corvanta
