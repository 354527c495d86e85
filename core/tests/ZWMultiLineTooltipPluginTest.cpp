/*
 * Checks that the grid's multi-line tooltip plugin offers a tip only over a cell that carries tip
 * text, turns the text's tab into a space, sizes the tip from fixed text metrics, places it below
 * the cursor and uses the desktop's status font. Text metrics and the cursor position are pinned,
 * so the expected rectangles are exact numbers.
 */
#include <gtest/gtest.h>

#include "core/grid/ZWMultiLineTooltipPlugin.h"
#include "core/tests/GridViewTestSupport.h"
#include "platform/mfc/SystemMetrics.h"
#include "platform/mfc/TextMetrics.h"
#include "platform/win32/InputState.h"

namespace corvant::core::testing {
namespace {

TEST(MultiLineTooltip, ACellWithTipTextShowsItBelowThePointerLineByLine) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 13);
  platform::ScopedFixedInputState input;
  input.SetCursorPos(POINT{100, 200});
  auto view = MakeGrid(3);
  // Only cell (2,2) gets the tip attribute, so the neighbouring cell (1,2) needs no tip.
  view->SetStyleRange(CGXRange(2, 2), CGXStyle().SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "Line\tone\nLine two\nx"));
  auto* plugin = dynamic_cast<CZWMultiLineTooltipPlugin*>(view->Plugins().front());
  ASSERT_NE(plugin, nullptr);

  plugin->OnGridMouseMove(0, view->Centre(1, 2));
  EXPECT_FALSE(plugin->NeedsTip());
  plugin->OnGridMouseMove(0, view->Centre(2, 2));
  ASSERT_TRUE(plugin->NeedsTip());
  ASSERT_TRUE(plugin->ShowCellTip());
  auto* tip = dynamic_cast<CGXTextCellTipWnd*>(plugin->GetTipWnd());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetText(), "Line one\nLine two\nx");
  // Three lines of 13 pixels; the widest line, 8 characters of 7 pixels,
  // and half a letter more.
  EXPECT_EQ(tip->GetTipRect(), CRect(100, 218, 100 + 8 * 7 + 3, 218 + 3 * 13));
  // The text rectangle is the tip's own size inset by 2 on each side: a 59 by 39 tip gives 2..57
  // across and 2..37 down.
  EXPECT_EQ(tip->GetTextRect(), CRect(2, 2, 8 * 7 + 3 - 2, 3 * 13 - 2));
  NONCLIENTMETRICS desktop;
  desktop.cbSize = sizeof desktop;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof desktop, &desktop, 0);
  EXPECT_EQ(tip->GetFont().lfHeight, desktop.lfStatusFont.lfHeight);
  plugin->HideCellTip();

  // With no device context the measure gives an empty size.
  EXPECT_EQ(plugin->MeasureTipText(nullptr, "text"), CSize(0, 0));
}

}  // namespace
}  // namespace corvant::core::testing
