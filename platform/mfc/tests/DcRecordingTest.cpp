/*
 * Checks CRecordingDC, a device context that records each drawing call as a DrawOp with its kind,
 * geometry, text and a copy of the context state at that call, rather than making pixels. Tests
 * draw, then read Ops() or Texts(), calling ClearOps() to start afresh between parts of a test.
 * They cover selection and stock objects, lines from the current position, fills and frames, saved
 * states, clipping, origins and mapping modes, printer capabilities, point-size fonts and text
 * layout. The DcText fixture fixes every character at 6 x 10 for each test, so extents and
 * wrapping come out as exact numbers.
 */
#include <gtest/gtest.h>

#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/TextMetrics.h"

namespace {

using corvant::mfc::DeviceCaps;
using corvant::mfc::DrawOp;
using Kind = corvant::mfc::DrawOp::Kind;

// Returns pointers into the recorder's op list in recording order, so they are used before the
// recorder draws or is cleared again.
std::vector<const DrawOp*> OpsOfKind(const CRecordingDC& dc, Kind kind) {
  std::vector<const DrawOp*> found;
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind == kind) found.push_back(&op);
  }
  return found;
}

TEST(DcRecording, SelectingReturnsThePreviousObjectAndDrawingUsesTheSelectedOnes) {
  CRecordingDC dc;
  CPen red(PS_DOT, 1, RGB(255, 0, 0));
  CBrush blue(RGB(0, 0, 255));
  // A fresh context holds the stock black pen and white brush, and SelectObject hands back
  // whatever it replaces.
  CPen* oldPen = dc.SelectObject(&red);
  CBrush* oldBrush = dc.SelectObject(&blue);
  EXPECT_EQ(oldPen, GetStockGdiObject(BLACK_PEN));
  EXPECT_EQ(oldBrush, GetStockGdiObject(WHITE_BRUSH));
  dc.Rectangle(1, 2, 30, 40);
  EXPECT_EQ(dc.SelectObject(oldPen), &red);
  dc.SelectObject(oldBrush);
  // Each op keeps the state of its own call: the rectangle keeps the red dotted pen, while the
  // ellipse, drawn after reselecting the defaults, has black and white.
  dc.Ellipse(CRect(0, 0, 5, 5));

  ASSERT_EQ(dc.Ops().size(), 2u);
  const DrawOp& rect = dc.Ops()[0];
  EXPECT_EQ(rect.kind, Kind::Rectangle);
  EXPECT_EQ(rect.rect, CRect(1, 2, 30, 40));
  EXPECT_EQ(rect.state.pen, (corvant::mfc::PenSpec{PS_DOT, 1, RGB(255, 0, 0)}));
  EXPECT_EQ(rect.state.brush.color, RGB(0, 0, 255));
  EXPECT_EQ(dc.Ops()[1].state.pen.color, RGB(0, 0, 0));
  EXPECT_EQ(dc.Ops()[1].state.brush.color, RGB(255, 255, 255));
}

TEST(DcRecording, ObjectsThatCannotBeSelectedLeaveTheSelection) {
  CRecordingDC dc;
  CPen neverMade;
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 4, 4);
  // A pen never created and a bitmap on a context that is not a memory one are both refused with
  // null, and the pen stays the stock black one.
  EXPECT_EQ(dc.SelectObject(&neverMade), nullptr);
  EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);  // only a memory context takes a bitmap
  EXPECT_EQ(dc.GetCurrentPen(), GetStockGdiObject(BLACK_PEN));
  // SelectStockObject also returns what it replaces, and the null pen then shows in the next op's
  // style.
  EXPECT_EQ(dc.SelectStockObject(NULL_PEN), GetStockGdiObject(BLACK_PEN));
  dc.Rectangle(0, 0, 2, 2);
  EXPECT_EQ(dc.Ops().back().state.pen.style, PS_NULL);
}

TEST(DcRecording, StockObjectsCannotBeDeletedAndHandlesLeadBackToObjects) {
  CGdiObject* gray = GetStockGdiObject(GRAY_BRUSH);
  ASSERT_NE(gray, nullptr);
  // Stock objects refuse deletion, and FromHandle maps the stock handle back to the same object.
  EXPECT_FALSE(gray->DeleteObject());
  EXPECT_EQ(CGdiObject::FromHandle(GetStockObject(GRAY_BRUSH)), gray);
  // Neither 9 nor 99 names a stock object here, and both yield null.
  EXPECT_EQ(GetStockGdiObject(9), nullptr);
  EXPECT_EQ(GetStockGdiObject(99), nullptr);

  CBrush brush(RGB(1, 2, 3));
  // Turning the brush into its handle and back finds the brush itself; once deleted it has no
  // handle, and deleting again fails.
  HBRUSH handle = brush;
  EXPECT_EQ(CBrush::FromHandle(handle), &brush);
  EXPECT_TRUE(brush.DeleteObject());
  EXPECT_EQ(brush.GetSafeHandle(), nullptr);
  EXPECT_FALSE(brush.DeleteObject());
}

TEST(DcRecording, LinesRunFromTheCurrentPosition) {
  CRecordingDC dc;
  dc.MoveTo(1, 1);
  // Each LineTo records a two-point polyline from the current position and moves that position to
  // its end, so the second line starts at (10,1).
  dc.LineTo(10, 1);
  dc.LineTo(CPoint(10, 10));
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 10));
  const POINT triangle[] = {{0, 0}, {5, 0}, {0, 5}};
  dc.Polygon(triangle, 3);
  // A polyline of one point is refused and records nothing, which is why only the two LineTo ops
  // are polylines.
  EXPECT_FALSE(dc.Polyline(triangle, 1));

  const auto lines = OpsOfKind(dc, Kind::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->points, (std::vector<CPoint>{{1, 1}, {10, 1}}));
  EXPECT_EQ(lines[1]->points, (std::vector<CPoint>{{10, 1}, {10, 10}}));
  ASSERT_EQ(OpsOfKind(dc, Kind::Polygon).size(), 1u);
  EXPECT_EQ(OpsOfKind(dc, Kind::Polygon)[0]->points.size(), 3u);
}

TEST(DcRecording, SolidFillsSetTheBackgroundColourAndFramesAreFourFills) {
  CRecordingDC dc;
  dc.FillSolidRect(0, 0, 10, 10, RGB(9, 9, 9));
  // FillSolidRect leaves the background colour set to its fill colour.
  EXPECT_EQ(dc.GetBkColor(), RGB(9, 9, 9));
  dc.ClearOps();

  // A 10 x 20 frame is four one-pixel fills: top and left in the first colour, each one short at
  // the far end, then right and bottom in the second colour over the full length.
  dc.Draw3dRect(CRect(0, 0, 10, 20), RGB(255, 255, 255), RGB(0, 0, 0));
  const auto fills = OpsOfKind(dc, Kind::FillRect);
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_EQ(fills[0]->rect, CRect(0, 0, 9, 1));     // top
  EXPECT_EQ(fills[1]->rect, CRect(0, 0, 1, 19));    // left
  EXPECT_EQ(fills[2]->rect, CRect(9, 0, 10, 20));   // right
  EXPECT_EQ(fills[3]->rect, CRect(0, 19, 10, 20));  // bottom
  EXPECT_EQ(fills[0]->fill.color, RGB(255, 255, 255));
  EXPECT_EQ(fills[3]->fill.color, RGB(0, 0, 0));

  dc.ClearOps();
  CRect edge(0, 0, 10, 10);
  // A sunken edge draws two lines a side, outer ring first, so fill 4 begins the inner ring one
  // pixel in: (1,1,8,2).
  dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
  EXPECT_EQ(OpsOfKind(dc, Kind::FillRect).size(), 8u);
  EXPECT_EQ(OpsOfKind(dc, Kind::FillRect)[4]->rect, CRect(1, 1, 8, 2));  // inner top line
}

TEST(DcRecording, SavedStatesComeBackWithTheirObjectsColoursAndMapping) {
  CRecordingDC dc;
  CPen pen(PS_SOLID, 1, RGB(1, 1, 1));
  // SaveDC returns increasing ids; RestoreDC(-1) pops only the newest state, so the text colour
  // set before it survives.
  const int first = dc.SaveDC();
  dc.SelectObject(&pen);
  dc.SetTextColor(RGB(200, 0, 0));
  dc.SetViewportOrg(50, 60);
  dc.IntersectClipRect(0, 0, 10, 10);
  const int second = dc.SaveDC();
  dc.SetBkMode(TRANSPARENT);
  EXPECT_EQ(second, first + 1);

  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetTextColor(), RGB(200, 0, 0));
  // Restoring the first id returns to the state before any change and drops every state saved
  // after it; clipping then spans the full device width again.
  EXPECT_TRUE(dc.RestoreDC(first));
  EXPECT_EQ(dc.GetCurrentPen(), GetStockGdiObject(BLACK_PEN));
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
  CRect clip;
  dc.GetClipBox(&clip);
  EXPECT_EQ(clip.Width(), dc.GetDeviceCaps(HORZRES));
  EXPECT_FALSE(dc.RestoreDC(first));  // already dropped
  EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(DcRecording, ClippingNarrowsAndExcludes) {
  CRecordingDC dc;
  EXPECT_EQ(dc.IntersectClipRect(0, 0, 100, 100), SIMPLEREGION);
  // Cutting a hole out of the rectangle makes the region complex, though its bounding box is still
  // 0..100.
  EXPECT_EQ(dc.ExcludeClipRect(10, 10, 20, 20), COMPLEXREGION);
  CRect box;
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 100, 100));
  dc.Rectangle(0, 0, 5, 5);
  // The op carries the clip region itself, with the excluded 10..20 square missing from it.
  ASSERT_TRUE(dc.Ops().back().state.clip.has_value());
  EXPECT_FALSE(dc.Ops().back().state.clip->contains(QPoint(15, 15)));
  EXPECT_TRUE(dc.Ops().back().state.clip->contains(QPoint(5, 15)));
  // A rectangle disjoint from the current clip leaves nothing.
  EXPECT_EQ(dc.IntersectClipRect(200, 200, 300, 300), NULLREGION);
}

TEST(DcRecording, OriginsMoveWhatIsDrawn) {
  CRecordingDC dc;
  dc.SetViewportOrg(100, 10);
  dc.SetWindowOrg(5, 5);
  // Device = logical - window origin + viewport origin: (5,5) maps to (100,10) and (15,25) to
  // (110,30).
  dc.Rectangle(5, 5, 15, 25);
  EXPECT_EQ(dc.Ops().back().rect, CRect(100, 10, 110, 30));
  CPoint point(100, 10);
  // DPtoLP runs the same mapping backwards.
  dc.DPtoLP(&point);
  EXPECT_EQ(point, CPoint(5, 5));
  dc.OffsetViewportOrg(-100, -10);
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
}

TEST(DcRecording, EnglishUnitsOnAPrinterCountUpwardFromTheOrigin) {
  DeviceCaps caps = corvant::mfc::PrinterCaps(600);
  CRecordingDC dc(caps, TRUE);
  EXPECT_TRUE(dc.IsPrinting());
  // MM_LOENGLISH units are a hundredth of an inch; the mode returned is the previous one, MM_TEXT.
  EXPECT_EQ(dc.SetMapMode(MM_LOENGLISH), MM_TEXT);
  // A hundredth of an inch is six printer dots; y grows upward.
  CPoint logical(100, -200);
  dc.LPtoDP(&logical);
  // Trace: x 100 * 6 = 600, and y -200 * -6 = 1200 because the y axis is flipped.
  EXPECT_EQ(logical, CPoint(600, 1200));
  CRect rect(0, 0, 600, 1200);
  dc.DPtoLP(&rect);
  EXPECT_EQ(rect, CRect(0, 0, 100, -200));
  dc.Rectangle(0, 0, 100, -100);
  // The rectangle 0..100 by 0..-100 becomes 600 x 600 dots.
  EXPECT_EQ(dc.Ops().back().rect, CRect(0, 0, 600, 600));
  EXPECT_EQ(dc.SetWindowExt(1, 1), CSize(0, 0));  // fixed modes keep their extents
}

TEST(DcRecording, IsotropicMappingKeepsBothAxesAtOneScale) {
  CRecordingDC dc;
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(400, -200);
  // Isotropic mode shrinks the larger viewport extent to the smaller magnitude, keeping its sign:
  // for a 100 x 100 window, 400 becomes 200 to match -200.
  EXPECT_EQ(dc.GetViewportExt(), CSize(200, -200));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(400, -200);
  // Anisotropic mode keeps both extents, so (10,10) maps to 10*400/100 = 40 and 10*-200/100 = -20.
  EXPECT_EQ(dc.GetViewportExt(), CSize(400, -200));
  CPoint point(10, 10);
  dc.LPtoDP(&point);
  EXPECT_EQ(point, CPoint(40, -20));
}

TEST(DcRecording, PrinterContextsReportTheirPageAndMargins) {
  DeviceCaps caps;
  caps.logPixelsX = 300;
  caps.logPixelsY = 600;
  caps.physicalWidth = 2550;
  caps.physicalHeight = 6600;
  caps.physicalOffsetX = 50;
  caps.physicalOffsetY = 100;
  caps.horzRes = 2400;
  caps.vertRes = 6300;
  CRecordingDC printer(caps, TRUE);
  EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSX), 300);
  EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSY), 600);
  EXPECT_EQ(printer.GetDeviceCaps(PHYSICALWIDTH), 2550);
  EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETY), 100);
  EXPECT_EQ(printer.GetDeviceCaps(HORZRES), 2400);
  EXPECT_EQ(printer.GetDeviceCaps(VERTRES), 6300);
  // HORZSIZE is in millimetres: 2400 dots at 300 dpi are 8 inches, 203.2 mm, reported as 203.
  EXPECT_EQ(printer.GetDeviceCaps(HORZSIZE), 203);
  POINT page{};
  POINT offset{};
  // On a printer the escapes return 1 and fill the POINT; the screen context returns 0 and reports
  // 96 dpi.
  EXPECT_EQ(printer.Escape(GETPHYSPAGESIZE, 0, nullptr, &page), 1);
  EXPECT_EQ(printer.Escape(GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
  EXPECT_EQ(CPoint(page), CPoint(2550, 6600));
  EXPECT_EQ(CPoint(offset), CPoint(50, 100));

  CRecordingDC screen;
  EXPECT_EQ(screen.Escape(GETPHYSPAGESIZE, 0, nullptr, &page), 0);
  EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);
}

TEST(DcRecording, PointFontsFollowTheContextsResolution) {
  CRecordingDC printer(corvant::mfc::PrinterCaps(600), TRUE);
  CFont font;
  // CreatePointFont takes tenths of a point: 90 is 9 points, and 9 * 600 / 72 = 75 dots, stored as
  // a negative character height.
  ASSERT_TRUE(font.CreatePointFont(90, "Tahoma", &printer));
  LOGFONT record;
  ASSERT_EQ(font.GetLogFont(&record), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(record.lfHeight, -75);
  EXPECT_STREQ(record.lfFaceName, "Tahoma");

  CFont screenFont;
  // Without a context the screen's 96 dpi applies: 8 * 96 / 72 = 10.67, rounded to 11.
  screenFont.CreatePointFont(80, "MS Sans Serif");
  EXPECT_EQ(screenFont.LogFont().lfHeight, -11);

  printer.SetMapMode(MM_LOENGLISH);  // 6 dots per unit
  CFont english;
  english.CreatePointFont(90, "Tahoma", &printer);
  // Under MM_LOENGLISH the 75 dots are 75 / 6 = 12.5 logical units, rounded to 13.
  EXPECT_EQ(english.LogFont().lfHeight, -13);
}

class DcText : public ::testing::Test {
 protected:
  // Every character measures 6 wide and 10 high while a test runs.
  corvant::mfc::ScopedFixedTextMetrics metrics_{6, 10};
  CRecordingDC dc_;
};

TEST_F(DcText, ExtentsAndMetricsComeFromTheProvider) {
  // An extent is the character count times 6 by one line of 10: four characters give 24.
  EXPECT_EQ(dc_.GetTextExtent("abcd"), CSize(24, 10));
  EXPECT_EQ(dc_.GetTextExtent(CString("\xC3\xA4x")), CSize(12, 10));  // two characters, three bytes
  TEXTMETRIC tm;
  ASSERT_TRUE(dc_.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 10);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  SIZE size;
  // The count limits measuring to the first two characters, "ab", 12 wide.
  ASSERT_TRUE(GetTextExtentPoint32(dc_.GetSafeHdc(), "abc", 2, &size));
  EXPECT_EQ(CSize(size), CSize(12, 10));
}

TEST_F(DcText, TextGoesOutWithTheColoursAndModeOfTheContext) {
  CFont bold;
  LOGFONT record;
  record.lfHeight = -12;
  record.lfWeight = FW_BOLD;
  bold.CreateFontIndirect(&record);
  dc_.SelectObject(&bold);
  dc_.SetTextColor(RGB(1, 2, 3));
  dc_.SetBkMode(TRANSPARENT);
  // The op keeps the font, colours and background mode in force at the call.
  dc_.TextOut(5, 6, CString("hello"));
  const DrawOp& op = dc_.Ops().back();
  EXPECT_EQ(op.kind, Kind::Text);
  EXPECT_EQ(op.text, "hello");
  EXPECT_EQ(op.origin, CPoint(5, 6));
  EXPECT_EQ(op.state.textColor, RGB(1, 2, 3));
  EXPECT_EQ(op.state.bkMode, TRANSPARENT);
  EXPECT_EQ(op.state.font.lfWeight, FW_BOLD);
  EXPECT_EQ(op.state.font.lfHeight, -12);
}

TEST_F(DcText, SingleLinesAreAlignedInTheRectangle) {
  struct Case {
    UINT format;
    CPoint origin;
  } cases[] = {
      {DT_SINGLELINE, {10, 20}},
      {DT_SINGLELINE | DT_CENTER, {10 + (100 - 30) / 2, 20}},
      {DT_SINGLELINE | DT_RIGHT, {110 - 30, 20}},
      {DT_SINGLELINE | DT_VCENTER, {10, 20 + (40 - 10) / 2}},
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {80, 50}},
  };
  for (const Case& c : cases) {
    dc_.ClearOps();
    CRect rect(10, 20, 110, 60);
    // Traces for "abcde", 30 x 10, in the 100 x 40 rectangle at (10,20): centred x is 10+35 = 45,
    // right is 110-30 = 80, vertical centre 20+15 = 35, bottom 60-10 = 50.
    dc_.DrawText(CString("abcde"), &rect, c.format);
    ASSERT_EQ(dc_.Ops().size(), 1u);
    EXPECT_EQ(dc_.Ops()[0].origin, c.origin) << c.format;
    EXPECT_EQ(dc_.Ops()[0].rect, CRect(10, 20, 110, 60)) << "clipped to the rectangle";
  }
}

TEST_F(DcText, WordBreakWrapsAtBlanksAndCalcRectReportsTheBounds) {
  CRect rect(0, 0, 60, 100);  // ten characters a line
  const CString text("one two three four\nfive");
  // At ten characters a line, "one two three" would need 13, so the lines are "one two", "three
  // four" and, after the newline, "five": three lines of 10 give 30.
  const int height = dc_.DrawText(text, &rect, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 30);
  EXPECT_EQ(rect, CRect(0, 0, 60, 30));
  EXPECT_TRUE(dc_.Ops().empty()) << "measuring draws nothing";

  CRect drawn(0, 0, 60, 100);
  dc_.DrawText(text, &drawn, DT_WORDBREAK);
  EXPECT_EQ(dc_.Texts(), (std::vector<std::string>{"one two", "three four", "five"}));
  // The third line sits two line heights down, at y 20.
  EXPECT_EQ(dc_.Ops()[2].origin, CPoint(0, 20));
}

TEST_F(DcText, AWordWiderThanTheRectangleKeepsALineOfItsOwn) {
  CRect rect(0, 0, 30, 100);
  // "verylongword" is 12 characters, 72 wide, so it takes a line of its own and widens the
  // rectangle; with "a" and "b" that makes three lines, 30 high.
  dc_.DrawText(CString("a verylongword b"), &rect, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(rect, CRect(0, 0, 72, 30));
}

TEST_F(DcText, EllipsisAndPrefixes) {
  CRect rect(0, 0, 42, 10);  // seven characters
  // At seven characters, four letters and three dots fill the width.
  dc_.DrawText(CString("abcdefghij"), &rect, DT_SINGLELINE | DT_END_ELLIPSIS);
  // A single & is dropped before the character it marks, && gives one &, and a trailing &
  // vanishes; DT_NOPREFIX keeps the text as it is.
  dc_.DrawText(CString("ab&c && d&"), &rect, DT_SINGLELINE);
  dc_.DrawText(CString("a&b"), &rect, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(dc_.Texts(), (std::vector<std::string>{"abcd...", "abc & d", "a&b"}));
}

TEST_F(DcText, TextIsMeasuredInTheContextsUnits) {
  CRecordingDC printer(corvant::mfc::PrinterCaps(600), TRUE);
  printer.SetMapMode(MM_LOENGLISH);
  // Fixed metrics give 6 x 10 dots a character: one unit wide, 10/6 units high.
  EXPECT_EQ(printer.GetTextExtent("abc"), CSize(3, 2));
  TEXTMETRIC tm;
  printer.GetTextMetrics(&tm);
  // 10/6 = 1.67 units rounds to 2, both in the extent and in the metrics.
  EXPECT_EQ(tm.tmHeight, 2);
}

TEST(DcTextMetrics, ScopedMetricsRestoreThePreviousProvider) {
  corvant::mfc::TextMetricsProvider* before = &corvant::mfc::TextMetrics();
  {
    corvant::mfc::ScopedFixedTextMetrics outer(4, 8);
    {
      corvant::mfc::ScopedFixedTextMetrics inner(5, 9);
      // The innermost provider wins: two characters at 5 give 10; once it is gone the outer's 4
      // gives 8, and leaving both restores the provider that was in place before.
      EXPECT_EQ(corvant::mfc::TextMetrics().Extent(LOGFONT(), "ab").cx, 10);
    }
    EXPECT_EQ(corvant::mfc::TextMetrics().Extent(LOGFONT(), "ab").cx, 8);
  }
  EXPECT_EQ(&corvant::mfc::TextMetrics(), before);
}

}  // namespace
