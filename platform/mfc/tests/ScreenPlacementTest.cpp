/*
 * Tests where top-level windows are put. It checks the default rectangle a window gets inside a
 * screen's available area, and the correction that brings a stored rectangle back onto the nearest
 * screen. It also checks that a window created with CW_USEDEFAULT really lands on the default
 * rectangle of the first available area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/mfc/ScreenPlacement.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::testing {
namespace {

using mfc::DefaultWindowRect;
using mfc::KeepOnScreens;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A requested size is only centred: 400 by 300 in the 1600 by 1000 area at top 30 gives left (1600
// - 400) / 2 = 600 and top 30 + (1000 - 300) / 2 = 380.
TEST(ScreenPlacement, TheDefaultWindowTakesTwoThirdsOfTheAreaInItsMiddle) {
  const RECT area{0, 30, 1600, 1030};  // a panel above
  const RECT placed = DefaultWindowRect(area, CW_USEDEFAULT, CW_USEDEFAULT);
  // This is the share of the 1600 by 1000 area that the default window covers. The sums of
  // opposite edges check the centring, with one pixel of slack vertically.
  const double share = double(placed.right - placed.left) * (placed.bottom - placed.top) / (1600.0 * 1000.0);
  EXPECT_NEAR(share, 2.0 / 3.0, 0.01);
  EXPECT_EQ(placed.left + placed.right, area.left + area.right);
  EXPECT_NEAR(placed.top + placed.bottom, area.top + area.bottom, 1);
  // A size the maker chose is only centred.
  EXPECT_TRUE(SameRect(DefaultWindowRect(area, 400, 300), RECT{600, 380, 1000, 680}));
}

TEST(ScreenPlacement, APlacementOffEveryScreenMovesOntoTheNearest) {
  const std::vector<RECT> screens{{0, 0, 1600, 1000}, {1600, 200, 2880, 1224}};
  struct Case {
    const char* name;
    RECT stored;
    RECT placed;
  };
  // A rectangle touching a screen stays where it is. One off every screen keeps its size and is
  // centred on the nearest screen: 800 by 600 on the second gives 1600 + (1280 - 800) / 2 = 1840
  // and 200 + (1024 - 600) / 2 = 412. One larger than the screen is cut to the screen.
  const Case cases[] = {
      {"on a screen", {100, 100, 900, 700}, {100, 100, 900, 700}},
      {"partly on a screen", {-700, -500, 100, 100}, {-700, -500, 100, 100}},
      {"left of the first", {-2000, 100, -1200, 700}, {400, 200, 1200, 800}},
      {"right of the second", {4000, 300, 4800, 900}, {1840, 412, 2640, 1012}},
      {"below both, nearer the second", {2000, 3000, 2400, 3300}, {2040, 562, 2440, 862}},
      {"above, larger than the screen", {-100, -3000, 2000, -1500}, {0, 0, 1600, 1000}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameRect(KeepOnScreens(c.stored, screens), c.placed)) << c.name;
  }
  // With no screens at all, the rectangle comes back unchanged.
  EXPECT_TRUE(SameRect(KeepOnScreens(RECT{-5000, 0, -4000, 10}, {}), RECT{-5000, 0, -4000, 10})) << "no screens";
}

TEST(ScreenPlacement, ATopLevelWindowLeftToTheSystemOpensInTheMiddleOfThePrimaryScreen) {
  // Makes the shared application before the screen areas are read or a window is made.
  TestApplication();
  const std::vector<RECT> areas = mfc::AvailableScreenAreas();
  ASSERT_FALSE(areas.empty());
  const RECT expected = DefaultWindowRect(areas.front(), CW_USEDEFAULT, CW_USEDEFAULT);
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr));
  WINDOWPLACEMENT placement;
  ASSERT_TRUE(window.GetWindowPlacement(&placement));
  EXPECT_TRUE(SameRect(placement.rcNormalPosition, expected));
  window.DestroyWindow();
  // Drains the destruction so that it does not spill into the next test.
  ProcessPending();
}

}  // namespace
}  // namespace corvant::testing
