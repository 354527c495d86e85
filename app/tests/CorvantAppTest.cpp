#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "app/CorvantApp.h"

namespace {

TEST(CCorvantApp, RunsAndLeavesNumbersInTheCLocale) {
  std::setlocale(LC_ALL, "C.UTF-8");
  char arg0[] = "corvant";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(theApp().Run(1, argv), 0);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2.5");
}

}  // namespace
