/*
 * Tests the triangle that CZWArrowRowHeader draws in the current row's header. ArrowLines records
 * the drawing and keeps each one-pixel-wide fill that lies inside the cell shrunk by two pixels,
 * and each fill is one column of the triangle. A printed grid draws nothing at all.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/cells/ZWArrowRowHeader.h"
#include "core/tests/GridViewTestSupport.h"
#include "platform/mfc/RecordingDC.h"

namespace corvant::core::testing {
namespace {

// The one-pixel lines drawn inside the cell's edges, as (x, top, height).
std::vector<std::array<int, 3>> ArrowLines(CZWArrowRowHeader& header, const CRect& cell, ROWCOL row,
                                           const CGXStyle& style, BOOL printing = FALSE) {
  CRecordingDC dc(corvant::mfc::ScreenCaps(), printing);
  header.Draw(&dc, cell, row, 0, style, nullptr);
  std::vector<std::array<int, 3>> lines;
  CRect inside = cell;
  // Shrinking the cell by 2 keeps fills on the cell's border out of the result, leaving only the
  // arrow's columns.
  inside.DeflateRect(2, 2);
  for (const auto& op : dc.Ops()) {
    const CRect& r = op.rect;
    if (op.kind == corvant::mfc::DrawOp::Kind::FillRect && r.Width() == 1 && r.left >= inside.left &&
        r.right <= inside.right && r.top >= inside.top && r.bottom <= inside.bottom) {
      lines.push_back({r.left, r.top, r.Height()});
    }
  }
  return lines;
}

TEST(ArrowRowHeader, TheCurrentRowShowsATriangleCentredInItsHeader) {
  auto view = MakeGrid(3);
  view->SetCurrentCell(2, 1);
  CGXStyle style = view->LookupStyleRowCol(2, 0);
  CZWArrowRowHeader header(view.get(), 9);
  // Worked example: the cell spans rows 40 to 57, whose middle row is 49. The first column starts
  // at 45 and is 9 high, so it covers 45 to 53, centred on 49. Each next column moves one right,
  // starts one lower and is two shorter, down to 1.
  EXPECT_EQ(ArrowLines(header, CRect(10, 40, 37, 58), 2, style),
            (std::vector<std::array<int, 3>>{{19, 45, 9}, {20, 46, 7}, {21, 47, 5}, {22, 48, 3}, {23, 49, 1}}));
  EXPECT_TRUE(ArrowLines(header, CRect(10, 40, 37, 48), 2, style).empty());  // 8 high: no room
  EXPECT_TRUE(ArrowLines(header, CRect(10, 40, 37, 58), 1, style).empty());  // not the current row
  EXPECT_TRUE(ArrowLines(header, CRect(10, 40, 37, 58), 0, style).empty());

  CZWArrowRowHeader even(view.get(), 10);
  // An even size of 10 becomes 11. In a 30-by-30 cell the first column covers rows 10 to 20,
  // centred on 15.
  EXPECT_EQ(ArrowLines(even, CRect(0, 0, 30, 30), 2, style).front(), (std::array<int, 3>{10, 10, 11}));
  EXPECT_EQ(even.GetArrowSize(), 11u);
}

TEST(ArrowRowHeader, APrintedGridShowsEmptyRowHeaders) {
  auto view = MakeGrid(3);
  view->SetCurrentCell(2, 1);
  view->SetPrinting(TRUE);
  CZWArrowRowHeader header(view.get(), 9);
  CRecordingDC dc(corvant::mfc::ScreenCaps(), TRUE);
  header.Draw(&dc, CRect(10, 40, 37, 58), 2, 0, view->LookupStyleRowCol(2, 0), nullptr);
  // Printing draws nothing at all, not even the cell's background or border.
  EXPECT_TRUE(dc.Ops().empty());
  EXPECT_EQ(CZWArrowRowHeader::_GetControlBaseClass(), CGXControl::GetControlClass());
}

}  // namespace
}  // namespace corvant::core::testing
