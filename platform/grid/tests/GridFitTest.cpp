// Columns sized to the texts their cells show, in each cell's own font.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/grid/tests/GridTestSupport.h"
#include "platform/mfc/FontMapping.h"
#include "platform/testing/GuiApplication.h"

using corvant::grid::testing::RecordingGrid;

namespace {

// Width of the text in the font the cell's composed style gives it, which the fitted column must
// exceed.
int TextWidth(RecordingGrid& grid, ROWCOL row, ROWCOL col, const char* text) {
  CGXStyle style;
  grid.ComposeStyleRowCol(row, col, &style);
  return QFontMetrics(corvant::mfc::FontFromLogFont(style.GetFont().GetLogFont())).horizontalAdvance(text);
}

TEST(GridFitTest, ColumnsTakeTheWidthOfTheirWidestTextInItsFont) {
  corvant::testing::EnsureGuiApplication();
  RecordingGrid grid(3, 4);
  const char* measurement = "HighCutoff(V(out),0.7071)";
  grid.SetValueRange(CGXRange(0, 1), "Measurement");
  grid.SetValueRange(CGXRange(2, 1), measurement);
  grid.SetValueRange(CGXRange(0, 2), "Yield");
  grid.SetValueRange(CGXRange(1, 2), "1.123456789");
  grid.SetStyleRange(CGXRange(1, 3), CGXStyle().SetValue("Bold and wide").SetFont(CGXFont().SetBold(TRUE).SetSize(14)));
  // Every column starts at 20 so fitting has to widen them; column 4 is then hidden and must stay
  // at 0.
  grid.SetColWidth(1, 4, 20);
  grid.HideCols(4, 4);
  ASSERT_TRUE(grid.ResizeColWidthsToFit(CGXRange(0, 1, 3, 4)));
  EXPECT_GT(grid.GetColWidth(1), TextWidth(grid, 2, 1, measurement));
  EXPECT_GT(grid.GetColWidth(2), TextWidth(grid, 1, 2, "1.123456789"));
  EXPECT_GT(grid.GetColWidth(3), TextWidth(grid, 1, 3, "Bold and wide")) << "measured in the cell's own font";
  EXPECT_EQ(grid.GetColWidth(4), 0) << "a hidden column stays hidden";
  // Growing only: a wider column keeps its width; shrinking allowed: it fits.
  grid.SetColWidth(2, 2, 400);
  // When only growing is allowed, a column already wider than its texts keeps its width and the
  // call returns FALSE for no change; allowing shrinking narrows it.
  EXPECT_FALSE(grid.ResizeColWidthsToFit(CGXRange(0, 2, 3, 2), FALSE));
  EXPECT_EQ(grid.GetColWidth(2), 400);
  EXPECT_TRUE(grid.ResizeColWidthsToFit(CGXRange(0, 2, 3, 2), TRUE));
  EXPECT_LT(grid.GetColWidth(2), 400);
  // A text beyond reason is not followed to the end.
  grid.SetValueRange(CGXRange(3, 1), std::string(2000, 'x').c_str());
  // A 2000-character text would need a huge column, so the fitted width stops at
  // kMostFittedColWidth.
  grid.ResizeColWidthsToFit(CGXRange(0, 1, 3, 1));
  EXPECT_EQ(grid.GetColWidth(1), CGXGridCore::kMostFittedColWidth);
}

}  // namespace
