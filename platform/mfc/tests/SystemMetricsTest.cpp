/*
 * Checks the non-client metrics query. It must fill the fonts and a scroll width that agrees with
 * GetSystemMetrics, and fail for a wrong cbSize, a null buffer or an unknown action.
 */
#include <gtest/gtest.h>

#include "platform/mfc/SystemMetrics.h"

TEST(SystemMetrics, NonClientMetricsNeedTheirOwnSize) {
  NONCLIENTMETRICS metrics;
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  EXPECT_EQ(metrics.lfStatusFont.lfWeight, FW_NORMAL);
  EXPECT_NE(metrics.lfStatusFont.lfHeight, 0);
  EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
  EXPECT_EQ(metrics.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));

  NONCLIENTMETRICS wrong;
  // A cbSize one byte short fails even though the size argument is right.
  wrong.cbSize = sizeof wrong - 1;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof wrong, &wrong, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfo(0, sizeof metrics, &metrics, 0));
}
