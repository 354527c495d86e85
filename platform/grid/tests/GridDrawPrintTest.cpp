#include <gtest/gtest.h>

#include <algorithm>

#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/TextMetrics.h"
#include "platform/grid/GXCheckBox.h"
#include "platform/grid/GXEditControl.h"
#include "platform/grid/GXStatic.h"
#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::testing::RecordingGrid;

namespace {

bool Drew(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The images drawn, in order.
std::vector<QImage> Images(const CRecordingDC& dc) {
  std::vector<QImage> images;
  for (const corvant::mfc::DrawOp& op : dc.Ops()) {
    if (op.kind == corvant::mfc::DrawOp::Kind::Image) images.push_back(op.image);
  }
  return images;
}

// A check box on white pictures whose white takes a colour that can change
// between paints, as a system colour does.
class TintedCheckBox : public CGXCheckBox {
 public:
  explicit TintedCheckBox(CGXGridCore* grid) : CGXCheckBox(grid) {
    QImage strip(5 * 16, 16, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    m_bitmap.Image() = strip;
  }
  COLORREF MapCheckBoxColor(COLORREF color, BOOL bPrinting) override {
    return color == RGB(255, 255, 255) && !bPrinting ? tint : color;
  }
  COLORREF tint = RGB(255, 255, 255);
};

COLORREF CornerColor(const QImage& image) {
  QRgb pixel = image.pixel(0, 0);
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

}  // namespace

TEST(GridDrawTest, OnlyTheCellsShownAreDrawn) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(100000, 3);
  grid.GetParam()->EnableUndo(FALSE);
  for (ROWCOL row = 1; row <= 100000; row += 997) grid.SetValueRange(CGXRange(row, 1), std::to_string(row).c_str());
  grid.SetValueRange(CGXRange(50000, 2), "middle");
  grid.SetValueRange(CGXRange(0, 2), "Title");
  grid.OnGridVScroll(SB_THUMBTRACK, 49995);
  CRecordingDC dc;
  grid.OnGridDraw(&dc);
  std::vector<std::string> texts = dc.Texts();
  EXPECT_TRUE(Drew(texts, "middle"));
  EXPECT_TRUE(Drew(texts, "Title"));  // the header row stays
  EXPECT_FALSE(Drew(texts, "1"));
  EXPECT_LE(texts.size(), 20u);
  grid.HideCols(2, 2);
  dc.ClearOps();
  grid.OnGridDraw(&dc);
  EXPECT_FALSE(Drew(dc.Texts(), "middle"));
}

TEST(GridDrawTest, CoveredCellsDrawTheirTextOnce) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(5, 3);
  grid.SetValueRange(CGXRange(2, 1), "Click here to add a row");
  grid.SetCoveredCellsRowCol(2, 1, 2, 3);
  CRecordingDC dc;
  grid.OnGridDraw(&dc);
  std::vector<std::string> texts = dc.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Click here to add a row"), 1);
}

// A grid of names in column 1 and values after them, "row:col" in each cell.
void FillNamedGrid(RecordingGrid& grid, ROWCOL rows, ROWCOL cols) {
  for (ROWCOL col = 1; col <= cols; ++col) {
    grid.SetValueRange(CGXRange(0, col), ("C" + std::to_string(col)).c_str());
    for (ROWCOL row = 1; row <= rows; ++row) {
      const std::string text = col == 1 ? "name" + std::to_string(row) : std::to_string(row) + ":" + std::to_string(col);
      grid.SetValueRange(CGXRange(row, col), text.c_str());
    }
  }
}

TEST(GridPrintTest, PagesCoverEveryRowOnceAndRepeatTheHeaders) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(100, 4);
  FillNamedGrid(grid, 100, 4);
  grid.HideRows(50, 59);
  CRecordingDC dc(corvant::mfc::PrinterCaps(600), TRUE);
  CPrintInfo info;
  grid.OnGridPrepareDC(&dc, &info);
  grid.OnGridBeginPrinting(&dc, &info);
  const auto& rowPages = grid.GetPrintRowPages();
  ASSERT_GT(rowPages.size(), 1u);
  ASSERT_EQ(grid.GetPrintColPages().size(), 1u) << "the columns fit the paper";
  EXPECT_DOUBLE_EQ(grid.GetPrintScale(), 1.0);
  EXPECT_EQ(info.GetMaxPage(), rowPages.size());
  EXPECT_EQ(rowPages.front().first, 1u);
  EXPECT_EQ(rowPages.back().second, 100u);
  for (std::size_t i = 1; i < rowPages.size(); ++i) EXPECT_EQ(rowPages[i].first, rowPages[i - 1].second + 1);

  // A later page: its own rows, the titles repeated.
  info.m_nCurPage = 2;
  grid.OnGridPrint(&dc, &info);
  std::vector<std::string> texts = dc.Texts();
  const ROWCOL firstRow = rowPages[1].first;
  EXPECT_TRUE(Drew(texts, "C2"));
  EXPECT_TRUE(Drew(texts, "name" + std::to_string(firstRow)));
  EXPECT_FALSE(Drew(texts, "name1"));
  EXPECT_FALSE(Drew(texts, "55:2"));  // hidden rows are not printed
  grid.OnGridEndPrinting(&dc, &info);
  EXPECT_TRUE(grid.GetPrintRowPages().empty());
  EXPECT_FALSE(grid.IsPrinting());
}

// Columns wider than the paper: a little too wide prints smaller with every
// value beside its name; far too wide wraps, each page repeating the names.
TEST(GridPrintTest, ColumnsThatDoNotFitAreScaledOrWrappedWithTheKeyColumns) {
  struct Case {
    ROWCOL cols;
    bool wraps;
  } cases[] = {{12, false}, {60, true}};
  for (const Case& c : cases) {
    corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
    RecordingGrid grid(3, c.cols);
    FillNamedGrid(grid, 3, c.cols);
    grid.SetColWidth(1, c.cols, 60);
    grid.SetPrintKeyCols(1);
    CRecordingDC dc(corvant::mfc::PrinterCaps(600), TRUE);
    CPrintInfo info;
    grid.OnGridPrepareDC(&dc, &info);
    grid.OnGridBeginPrinting(&dc, &info);
    const auto& colPages = grid.GetPrintColPages();
    EXPECT_EQ(colPages.size() > 1, c.wraps) << c.cols;
    EXPECT_LT(grid.GetPrintScale(), 1.0) << c.cols;
    EXPECT_GE(grid.GetPrintScale(), CGXGridCore::kLeastPrintScale) << c.cols;
    ROWCOL printed = 1;
    for (UINT page = 1; page <= info.GetMaxPage(); ++page) {
      dc.ClearOps();
      info.m_nCurPage = page;
      grid.OnGridPrint(&dc, &info);
      const std::vector<std::string> texts = dc.Texts();
      EXPECT_TRUE(Drew(texts, "name2")) << "page " << page << " of " << c.cols << " columns names its rows";
      EXPECT_TRUE(Drew(texts, "C1")) << page;
      for (ROWCOL col = 2; col <= c.cols; ++col) printed += Drew(texts, "2:" + std::to_string(col)) ? 1 : 0;
      // Everything drawn lies on the paper.
      for (const corvant::mfc::DrawOp& op : dc.Ops()) {
        if (op.kind == corvant::mfc::DrawOp::Kind::Text) {
          EXPECT_LE(op.origin.x, dc.GetDeviceCaps(HORZRES)) << page;
        }
      }
    }
    EXPECT_EQ(printed, c.cols) << "every value printed once";
    grid.OnGridEndPrinting(&dc, &info);
  }
}

// Key columns and a column as wide as a window's share: whatever the widths,
// a page holds the key columns and any one other column whole, printed
// smaller where need be, and nothing runs off the paper.
TEST(GridPrintTest, WideKeyColumnsLeaveEachPageRoomForAWholeColumn) {
  struct Case {
    ROWCOL cols;
    ROWCOL keys;
    int width;
  } cases[] = {{3, 2, 520}, {2, 0, 1200}, {6, 1, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cols << " columns of " << c.width << ", " << c.keys << " keys");
    corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
    RecordingGrid grid(3, c.cols);
    FillNamedGrid(grid, 3, c.cols);
    grid.SetColWidth(1, c.cols, c.width);
    grid.SetPrintKeyCols(c.keys);
    CRecordingDC dc(corvant::mfc::PrinterCaps(600), TRUE);
    CPrintInfo info;
    grid.OnGridPrepareDC(&dc, &info);
    grid.OnGridBeginPrinting(&dc, &info);
    ROWCOL printed = 1;  // the names of column 1, a key column or on the first page
    for (UINT page = 1; page <= info.GetMaxPage(); ++page) {
      dc.ClearOps();
      info.m_nCurPage = page;
      grid.OnGridPrint(&dc, &info);
      for (ROWCOL col = 2; col <= c.cols; ++col) printed += Drew(dc.Texts(), "2:" + std::to_string(col)) ? 1 : 0;
      for (const corvant::mfc::DrawOp& op : dc.Ops()) {
        if (op.kind == corvant::mfc::DrawOp::Kind::FillRect || op.kind == corvant::mfc::DrawOp::Kind::Rectangle) {
          EXPECT_LE(op.rect.right, dc.GetDeviceCaps(HORZRES)) << "page " << page;
        }
      }
    }
    EXPECT_EQ(printed, c.cols) << "every value printed once";
    grid.OnGridEndPrinting(&dc, &info);
  }
}

TEST(GridDrawTest, StaticCellsShowBitmapValuesAsPictures) {
  EXPECT_EQ(CGXStatic::BitmapIdOf("#BMP(26836)"), 26836u);
  EXPECT_EQ(CGXStatic::BitmapIdOf("#BMP()"), 0u);
  EXPECT_EQ(CGXStatic::BitmapIdOf("#BMP(12x)"), 0u);
  EXPECT_EQ(CGXStatic::BitmapIdOf("26836"), 0u);
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(2, 2);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue("#BMP(26836)"));
  grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue("text"));
  CRecordingDC dc;
  grid.OnGridDraw(&dc);
  std::vector<std::string> texts = dc.Texts();
  EXPECT_TRUE(Drew(texts, "text"));
  EXPECT_FALSE(Drew(texts, "#BMP(26836)"));
  std::vector<QImage> images = Images(dc);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FALSE(images.front().isNull());
}

// Cells that share every attribute but the value share one stored style: the
// value of one must never show in the other.
TEST(GridDrawTest, ACellWithoutAValueShowsNoOtherCellsValue) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(2, 2);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetValue("first").SetTextColor(RGB(200, 0, 0)));
  grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetTextColor(RGB(200, 0, 0)));
  CRecordingDC dc;
  grid.OnGridDraw(&dc);
  std::vector<std::string> texts = dc.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "first"), 1);
  grid.SetCurrentCell(1, 2);
  ASSERT_TRUE(grid.StartEditing());
  CString edited;
  grid.GetCurrentCellControl()->GetCurrentText(edited);
  EXPECT_EQ(edited, "");
  EXPECT_EQ(grid.CopyTextFromRange(CGXRange(1, 2)).Find("first"), -1);
}

TEST(GridDrawTest, CheckBoxPicturesFollowAChangedColourMapping) {
  RecordingGrid grid(1, 1);
  TintedCheckBox box(&grid);
  CGXStyle style;
  style.SetValue("1");
  for (COLORREF tint : {RGB(255, 250, 230), RGB(0, 0, 128), RGB(0, 0, 128)}) {
    box.tint = tint;
    for (BOOL printing : {FALSE, TRUE}) {
      SCOPED_TRACE(std::to_string(tint) + (printing ? " printed" : ""));
      CRecordingDC dc(printing ? corvant::mfc::PrinterCaps(600) : corvant::mfc::ScreenCaps(), printing);
      box.Draw(&dc, CRect(0, 0, 40, 20), 1, 1, style, nullptr);
      std::vector<QImage> images = Images(dc);
      ASSERT_EQ(images.size(), 1u);
      EXPECT_EQ(CornerColor(images.front()), printing ? RGB(255, 255, 255) : tint);
    }
  }
}

// A check box printed through the grid's print mapping keeps the size it
// has on the screen and stands inside its cell, rather than shrinking to a
// few of the printer's dots.
TEST(GridPrintTest, CheckBoxesPrintAtTheirScreenSizeInsideTheirCell) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(2, 2);
  TintedCheckBox box(&grid);
  CGXStyle style;
  style.SetValue("1");
  CRecordingDC dc(corvant::mfc::PrinterCaps(600), TRUE);
  CPrintInfo info;
  grid.OnGridPrepareDC(&dc, &info);
  const CRect cell(10, 10, 50, 30);
  box.Draw(&dc, cell, 1, 1, style, nullptr);
  const corvant::mfc::DrawOp* picture = nullptr;
  for (const corvant::mfc::DrawOp& op : dc.Ops()) {
    if (op.kind == corvant::mfc::DrawOp::Kind::Image) picture = &op;
  }
  ASSERT_NE(picture, nullptr);
  CRect onPaper = cell;
  dc.LPtoDP(&onPaper);
  const double dotsPerPixel = 600.0 / 96.0;
  EXPECT_NEAR(picture->rect.Width(), picture->image.width() * dotsPerPixel, 1.0);
  EXPECT_NEAR(picture->rect.Height(), picture->image.height() * dotsPerPixel, 1.0);
  EXPECT_TRUE(onPaper.PtInRect(picture->rect.TopLeft()));
  EXPECT_LE(picture->rect.bottom, onPaper.bottom);
}

// The caption of a progress cell over its bar stands out from the bar:
// the part on the bar in the background colour, the rest in the bar's.
TEST(GridDrawTest, AProgressCaptionIsDrawnInTheBackgroundColourOnTheBar) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(1, 2);
  grid.SetColWidth(1, 2, 100);
  const COLORREF bar = RGB(0, 150, 0);
  const COLORREF background = RGB(255, 255, 255);
  for (const char* value : {"100", "50", "0"}) {
    SCOPED_TRACE(value);
    grid.SetStyleRange(CGXRange(1, 1), CGXStyle()
                                           .SetControl(GX_IDS_CTRL_PROGRESS)
                                           .SetValue(value)
                                           .SetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK, "%d")
                                           .SetTextColor(bar)
                                           .SetInterior(background));
    CRecordingDC dc;
    grid.OnGridDraw(&dc);
    std::vector<COLORREF> colours;
    for (const corvant::mfc::DrawOp& op : dc.Ops()) {
      if (op.kind == corvant::mfc::DrawOp::Kind::Text && op.text == value) colours.push_back(op.state.textColor);
    }
    const bool onBar = std::string(value) != "0";
    EXPECT_EQ(std::count(colours.begin(), colours.end(), background), onBar ? 1 : 0);
    EXPECT_EQ(std::count(colours.begin(), colours.end(), bar), 1);
  }
}

// A cell's buttons are for the mouse: the screen shows them, paper shows the
// cell as a plain edit cell prints, its text and nothing more.
TEST(GridPrintTest, ACellsButtonsAreNotPrinted) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  RecordingGrid grid(1, 2);
  constexpr WORD kWithButton = 30001;
  grid.RegisterControl(kWithButton, new CGXHotSpotEdit(&grid, kWithButton));
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(kWithButton).SetValue("gain.sim"));
  grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetControl(GX_IDS_CTRL_EDIT).SetValue("gain.sim"));
  const CRect cell(0, 0, 100, 20);
  auto opsOf = [&](ROWCOL col, BOOL printing) {
    CRecordingDC dc(printing ? corvant::mfc::PrinterCaps(600) : corvant::mfc::ScreenCaps(), printing);
    CGXStyle style;
    grid.ComposeStyleRowCol(1, col, &style);
    grid.GetRegisteredControl(style.GetControl())->Draw(&dc, cell, 1, col, style, nullptr);
    return dc.Ops().size();
  };
  EXPECT_GT(opsOf(1, FALSE), opsOf(2, FALSE)) << "the screen shows the button";
  EXPECT_EQ(opsOf(1, TRUE), opsOf(2, TRUE)) << "paper does not";
}
