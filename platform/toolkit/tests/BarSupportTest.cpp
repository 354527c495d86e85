/*
 * Checks that DockAreaOf and ToolBarAreaOf turn a bar's CBRS style into exactly one Qt side.
 */
#include <gtest/gtest.h>

#include "platform/toolkit/BarSupport.h"

namespace corvant::toolkit {
namespace {

// Where several alignment bits are set, bottom wins over the others and left wins over right; a
// style with no bit gives the top.
TEST(BarSupport, TheAlignmentBitsNameOneSideBottomFirst) {
  const struct {
    DWORD style;
    Qt::DockWidgetArea dock;
    Qt::ToolBarArea toolBar;
  } cases[] = {
      {0, Qt::TopDockWidgetArea, Qt::TopToolBarArea},
      {CBRS_TOP, Qt::TopDockWidgetArea, Qt::TopToolBarArea},
      {CBRS_LEFT, Qt::LeftDockWidgetArea, Qt::LeftToolBarArea},
      {CBRS_RIGHT, Qt::RightDockWidgetArea, Qt::RightToolBarArea},
      {CBRS_BOTTOM, Qt::BottomDockWidgetArea, Qt::BottomToolBarArea},
      {CBRS_ALIGN_ANY, Qt::BottomDockWidgetArea, Qt::BottomToolBarArea},
      {CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, Qt::LeftDockWidgetArea, Qt::LeftToolBarArea},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DockAreaOf(c.style), c.dock) << std::hex << c.style;
    EXPECT_EQ(ToolBarAreaOf(c.style), c.toolBar) << std::hex << c.style;
  }
}

}  // namespace
}  // namespace corvant::toolkit
