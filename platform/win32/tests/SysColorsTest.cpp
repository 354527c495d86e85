/*
 * Checks the process-wide system colour table. Indexes outside 0 to COLOR_INFOBK read as 0.
 * SetSysColors changes several entries in one call, and any bad index or a null index array fails
 * with no entry changed. The test restores the colours it read first, since the change lasts for
 * the whole process.
 */
#include <gtest/gtest.h>

#include "platform/win32/WinGdi.h"

TEST(SysColors, ASchemeChangeHoldsForTheProcessAndABadIndexChangesNothing) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(COLOR_INFOBK + 1), 0u);

  const INT indexes[] = {COLOR_WINDOW, COLOR_BTNFACE};
  const COLORREF colors[] = {RGB(255, 255, 192), RGB(1, 2, 3)};
  ASSERT_TRUE(SetSysColors(2, indexes, colors));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));

  const INT mixed[] = {COLOR_WINDOW, COLOR_INFOBK + 1};
  const COLORREF back[] = {window, 0};
  EXPECT_FALSE(SetSysColors(2, mixed, back));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 192)) << "a bad index leaves every colour";
  EXPECT_FALSE(SetSysColors(1, nullptr, colors));

  const COLORREF original[] = {window, face};
  EXPECT_TRUE(SetSysColors(2, indexes, original));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), window);
}
