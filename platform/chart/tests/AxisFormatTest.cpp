/*
 * Checks that a format with a single e, f or g conversion among literal text writes a value
 * through that conversion. It also checks that every other format is refused and writes the value
 * as plain %g.
 */
#include <gtest/gtest.h>

#include "platform/chart/AxisFormat.h"

namespace {

TEST(AxisFormat, WritesWithAFormatOfOneNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"%g", "12.5"}, {"%g%%", "12.5%"}, {"%.2f", "12.50"}, {"%+8.1e", "+1.2e+01"}, {"x=%G!", "x=12.5!"},
  };
  for (const auto& [format, text] : cases) {
    EXPECT_TRUE(SRGIsAxisFormat(format)) << format;
    EXPECT_EQ(SRGFormatAxisValue(format, 12.5), CString(text)) << format;
  }
}

TEST(AxisFormat, AnyOtherFormatWritesWithG) {
  // Widths or precisions given by * or by too many digits, length modifiers, a lone % and text
  // without a conversion all count as other formats.
  for (const char* format : {"", "%s", "%d", "%g %g", "100%%", "%n", "%*g", "%.*f", "%123g", "%.100f", "%g%", "%lg"}) {
    EXPECT_FALSE(SRGIsAxisFormat(format)) << format;
    EXPECT_EQ(SRGFormatAxisValue(format, 0.25), CString("0.25")) << format;
  }
}

}  // namespace
