// The progress bar cell: how full the bar is and what its caption says.

#include <gtest/gtest.h>

#include "platform/grid/GXProgressCtrl.h"
#include "platform/grid/GXStyle.h"

namespace {

// Builds a progress cell's style from its value, setting the maximum and the caption mask as user
// attributes only when given; a null leaves the attribute out.
CGXStyle Bar(const char* value, const char* maximum, const char* mask) {
  CGXStyle style;
  style.SetValue(value);
  if (maximum) style.SetUserAttribute(GX_IDS_UA_PROGRESS_MAX, maximum);
  if (mask) style.SetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK, mask);
  return style;
}

TEST(GridProgress, TheBarFillsItsShareAndTheCaptionFollowsItsMask) {
  struct Case {
    const char* value;
    const char* maximum;
    const char* mask;
    int percent;
    const char* caption;
  };
  // Percent clamps the share to 0 to 100, so 150 gives 100 and -5 gives 0, and 7 of a maximum of
  // 10 gives 70. In a mask, %d takes the percent, %ld the value and %% a percent sign, so "%d of
  // 100 (%ld) %%" gives "70 of 100 (7) %"; a mask with no such field, even a bare %l, is printed
  // as it stands.
  const Case cases[] = {
      {"40", nullptr, nullptr, 40, "40%"},
      {"150", nullptr, nullptr, 100, "100%"},
      {"-5", nullptr, nullptr, 0, "0%"},
      {"101", "101", "%ld", 100, "101"},
      {"45", "100", "%ld", 45, "45"},
      {"2147483647", "2147483647", "< MAX >", 100, "< MAX >"},
      {"7", "10", "%d of 100 (%ld) %%", 70, "70 of 100 (7) %"},
      {"7", "10", "%l", 70, "%l"},
  };
  for (const Case& c : cases) {
    CGXStyle style = Bar(c.value, c.maximum, c.mask);
    const int percent = CGXProgressCtrl::Percent(style);
    EXPECT_EQ(percent, c.percent) << c.value << " / " << (c.maximum ? c.maximum : "100");
    EXPECT_EQ(CGXProgressCtrl::Caption(style, percent), c.caption) << (c.mask ? c.mask : "default");
  }
}

}  // namespace
