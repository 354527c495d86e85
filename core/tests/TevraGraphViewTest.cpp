/*
 * Checks how a graph view sets up its chart and reacts to its window. It covers the background,
 * the three captions and the percent-placed display the view adds, and how the display rectangle
 * follows from where the captions sit. It also covers how trace names get indexes, colours and
 * symbols, what the base class's data virtuals return, how caption fonts shrink to fit the window,
 * and which context menus carry the zoom commands. Fixture tests build a full view in a host
 * frame, while the plain TEST cases build a bare CTestGraphView and call its setup methods
 * directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/chart/TevraGraphDisplay.h"
#include "core/tests/GraphViewFixture.h"
#include "core/tests/ScaledTextMetrics.h"
#include "platform/chart/SRGraphBackground.h"
#include "platform/mfc/Menu.h"

namespace {

using corvant::core::testing::CTestGraphView;
using corvant::core::testing::GraphViewTest;
using corvant::core::testing::kTitleRect;
using corvant::core::testing::kXAxisRect;
using corvant::core::testing::kYAxisRect;

// The single fill colour the tests expect on the background, every caption and the display alike.
constexpr COLORREF kGraphBackground = RGB(255, 251, 240);

TEST_F(GraphViewTest, TheComponentsAreBuiltAsTheGraphViewsAddThem) {
  MakeView(SRG_KIND_XY_SCATTER);
  SRGraph& chart = Chart();
  ASSERT_EQ(chart.GetComponentCount(SRG_COMPONENT_BACKGROUND), 1);
  EXPECT_EQ(chart.GetComponent(0, SRG_COMPONENT_BACKGROUND)->GetFillColor(), kGraphBackground);
  EXPECT_TRUE(chart.GetComponent(0, SRG_COMPONENT_BACKGROUND)->GetRect().IsWholeArea());

  struct Expected {
    const char* text;
    double anchorX;
    double anchorY;
    int size;
    bool vertical;
  };
  // These are title, X caption and Y caption in label order 0 to 2, anchored in percent of the
  // window. The title is one point larger, and only the Y caption is vertical.
  const Expected labels[] = {
      {"Error Graph", 50, 7, 11, false}, {"Run Number", 50, 95, 10, false}, {"Error", 5, 52, 10, true}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(labels[i].text);
    const SRGraphLabel* label = chart.GetLabel(i);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), CString(labels[i].text));
    EXPECT_EQ(label->GetMeasurement(), SRG_MEASURE_PERCENT);
    EXPECT_EQ(label->GetAnchorX(), labels[i].anchorX);
    EXPECT_EQ(label->GetAnchorY(), labels[i].anchorY);
    EXPECT_EQ(label->GetFontSize(), labels[i].size);
    EXPECT_EQ(label->IsVertical(), labels[i].vertical);
    EXPECT_EQ(label->GetFillColor(), kGraphBackground);
    EXPECT_EQ(label->GetTextColor(), RGB(0, 0, 0));
  }

  const auto* display = dynamic_cast<const CTevraGraphDisplay*>(chart.GetDisplay(0));
  ASSERT_NE(display, nullptr);
  // The display sits right of the Y caption and below the title, filling to the right edge, and
  // the rectangle is stored in percent as well.
  EXPECT_EQ(m_pView->GetDisplayPercentRect(), CRect(10, 15, 100, 90));
  const SRGraphRect& rect = display->GetRect();
  EXPECT_EQ(CRect(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                  static_cast<int>(rect.bottom)),
            CRect(10, 15, 100, 90));
  EXPECT_EQ(display->GetMeasurement(), SRG_MEASURE_PERCENT);
  EXPECT_EQ(display->GetFillColor(), kGraphBackground);
  EXPECT_EQ(display->GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(display->GetLineColor(), RGB(0, 0, 0));
  // Both bits of this mask must be set; the test allows any other style bits.
  EXPECT_EQ(display->GetAxisStyle() & 0x42000u, 0x42000u);
}

TEST(GraphViewSetUp, TheDisplayTakesTheKindAndStyleBitsOnly) {
  CTestGraphView view;
  view.AddDisplay(0x12150034, 0x0F0000AB, "%g", "%g%%");
  const SRGDisplayBase* display = view.GetGraph()->GetDisplay(0);
  ASSERT_NE(display, nullptr);
  // The stored style keeps neither the lowest byte of either argument nor the top byte of the
  // first, and the kind is read back from it.
  EXPECT_EQ(display->GetGraphStyle(), 0x0F150000u);
  EXPECT_EQ(display->GetChartKind(), SRG_KIND_XY_SCATTER);
  EXPECT_EQ(display->GetFormatX(), CString("%g"));
  EXPECT_EQ(display->GetFormatY(), CString("%g%%"));

  CTestGraphView plain;
  plain.AddDisplay(SRG_KIND_INDEXED_LINE, 0x2000000, "", "%g%%");
  // An empty X format stays empty rather than taking a default.
  EXPECT_TRUE(plain.GetGraph()->GetDisplay(0)->GetFormatX().IsEmpty());
  EXPECT_EQ(plain.GetGraph()->GetDisplay(0)->GetGraphStyle(), 0x02010000u);
}

TEST(GraphViewSetUp, TheDisplaySitsBesideTheCaptions) {
  struct Case {
    const char* name;
    CRect title;
    CRect xAxis;
    CRect yAxis;
    CRect display;
  };
  // The display's left edge follows the Y caption's right edge and its top follows the title's
  // bottom. With the X caption at the top edge, the bottom follows the Y caption (80). With the X
  // caption below, the bottom stops at the caption's top (95), though the Y caption ends at 70.
  const Case cases[] = {
      {"the graph views' layout", kTitleRect, kXAxisRect, kYAxisRect, CRect(10, 15, 100, 90)},
      {"an X caption at the top edge", CRect(0, 0, 100, 10), CRect(0, 0, 100, 20), CRect(0, 10, 20, 80),
       CRect(20, 10, 100, 80)},
      {"an X caption above the room it leaves", CRect(0, 0, 100, 10), CRect(0, 70, 100, 80), CRect(0, 10, 5, 70),
       CRect(5, 10, 100, 70)},
      {"an X caption below it", CRect(0, 0, 100, 10), CRect(0, 95, 100, 100), CRect(0, 10, 5, 70),
       CRect(5, 10, 100, 95)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestGraphView view;
    COLORREF black = 0;
    view.AddTitleLabel("t", black, c.title);
    view.AddXAxisLabel("x", black, c.xAxis);
    view.AddYAxisLabel("y", black, c.yAxis);
    view.ComputeDisplayRect();
    EXPECT_EQ(view.GetDisplayPercentRect(), c.display);
  }
}

TEST(GraphViewTraces, NamesKeepTheirIndexAndLook) {
  CTestGraphView view;
  // An empty name gets -1, new names take the next index, and a repeated name keeps its first one.
  EXPECT_EQ(view.GetTraceIndex(""), -1);
  EXPECT_EQ(view.GetTraceIndex("A"), 0);
  EXPECT_EQ(view.GetTraceIndex("B"), 1);
  EXPECT_EQ(view.GetTraceIndex("A"), 0);
  // ResetGraph on the base returns false and leaves the names, so C still comes third.
  EXPECT_EQ(view.ResetGraph(), false);
  EXPECT_EQ(view.GetTraceIndex("C"), 2);
  EXPECT_EQ(view.GetTraceIndex(""), -1);
  EXPECT_EQ(view.GetTraceIndex("D"), 3);

  // Index -1 falls back to white and an empty symbol name, and to a null symbol below.
  EXPECT_EQ(CTevraGraphView::GetTraceColor(-1), RGB(255, 255, 255));
  EXPECT_EQ(CTevraGraphView::GetTraceColor(25), RGB(0, 205, 0));
  EXPECT_EQ(CTevraGraphView::GetTraceSymbolName(25), CString("VTSQUARE"));
  EXPECT_TRUE(CTevraGraphView::GetTraceSymbolName(-1).IsEmpty());
  EXPECT_EQ(view.GetTraceSymbol(-1), nullptr);
  STraceSymbol* first = view.GetTraceSymbol(0);
  ASSERT_NE(first, nullptr);
  // Index 6 hands back the same symbol object as index 0, not a copy.
  EXPECT_EQ(view.GetTraceSymbol(6), first);
  EXPECT_EQ(first->GetPointCount(), 4);
}

TEST(GraphViewVirtuals, TheBaseFillsNothing) {
  CTestGraphView view;
  // Each data virtual on the base reports failure (-1 or false) and draws nothing, though
  // GetTraceIndex still registers the name.
  EXPECT_EQ(view.AddPointText("t", "1.5", TRUE, 1), -1);
  EXPECT_EQ(view.AddPoint("t", 1.5, TRUE, 1), -1);
  EXPECT_EQ(view.AddPoints("t", {{1.0, 2.0}}, TRUE), -1);
  EXPECT_EQ(view.HideTrace("t", FALSE), -1);
  EXPECT_FALSE(view.RefreshGraph());
  EXPECT_FALSE(view.ResetGraph());
  CRecordingDC dc;
  view.DrawRunCursor(3, &dc);
  EXPECT_TRUE(dc.Ops().empty());
  EXPECT_EQ(view.GetTraceIndex("t"), 0);
}

// Fitting with text as large as its font.
class FontFitting : public GraphViewTest {
 protected:
  // Swaps the fixed per-character metrics for scaled ones, so measured text grows with the font
  // and fitting has something to shrink.
  FontFitting() {
    m_metrics.reset();
    m_scaled.emplace();
  }

  struct Sizes {
    int title;
    int xAxis;
    int yAxis;
  };
  Sizes Current() {
    return {Chart().GetLabel(0)->GetFontSize(), Chart().GetLabel(1)->GetFontSize(),
            Chart().GetLabel(2)->GetFontSize()};
  }
  Sizes FitAt(const CSize& size) {
    // The frame is resized as well as the view, so the view's size is not clamped by a smaller
    // parent.
    m_host.Frame().MoveWindow(0, 0, size.cx, size.cy);
    m_pView->MoveWindow(0, 0, size.cx, size.cy);  // WM_SIZE fits the fonts
    return Current();
  }

  std::optional<corvant::core::testing::ScaledTextMetrics> m_scaled;
};

TEST_F(FontFitting, AWindowWithRoomKeepsTheAddedSizes) {
  MakeView(SRG_KIND_INDEXED_LINE, CSize(300, 200));
  // Enlarging the window never raises fonts above the sizes the view added (11, 10, 10).
  const Sizes sizes = FitAt(CSize(800, 600));
  EXPECT_EQ(sizes.title, 11);
  EXPECT_EQ(sizes.xAxis, 10);
  EXPECT_EQ(sizes.yAxis, 10);
}

TEST_F(FontFitting, ShrinkingTheWindowLowersTheSizesStepByStep) {
  MakeView(SRG_KIND_INDEXED_LINE, CSize(800, 600));
  Sizes previous = Current();
  bool shrunk = false;
  // Widths step from 400 down to 10 in 15-pixel steps at a 3:2 aspect. Sizes never grow between
  // steps, the two axis captions stay equal and no larger than the title, and everything bottoms
  // out at 1.
  for (int width = 400; width >= 10; width -= 15) {
    SCOPED_TRACE(width);
    const Sizes sizes = FitAt(CSize(width, width * 2 / 3));
    EXPECT_GE(sizes.yAxis, 1);
    EXPECT_EQ(sizes.xAxis, sizes.yAxis);
    EXPECT_LE(sizes.xAxis, sizes.title);
    EXPECT_LE(sizes.title, previous.title);
    EXPECT_LE(sizes.xAxis, previous.xAxis);
    shrunk = shrunk || sizes.title < 11;
    previous = sizes;
  }
  EXPECT_TRUE(shrunk);
  EXPECT_EQ(previous.title, 1);
  EXPECT_EQ(previous.xAxis, 1);

  // A fitted title lies inside the window, above the display.
  const Sizes sizes = FitAt(CSize(70, 300));
  ASSERT_GT(sizes.title, 1);
  EXPECT_LT(sizes.title, 11);
  const CRect& title = Chart().GetLabel(0)->GetTextRect();
  EXPECT_GE(title.left, 0);
  EXPECT_LE(title.right, 70);
  EXPECT_LE(title.bottom, Display().GetDeviceRect().top);
}

TEST_F(FontFitting, TheFirstDrawFitsAndLaterDrawsDoNot) {
  MakeView(SRG_KIND_INDEXED_LINE, CSize(60, 400));
  // Undo what creating the window fitted.
  Chart().GetLabel(0)->SetFontSize(11);
  Draw();
  const int fitted = Chart().GetLabel(0)->GetFontSize();
  EXPECT_LT(fitted, 11);
  // A second Draw leaves a size set by hand, so fitting happens only once.
  Chart().GetLabel(0)->SetFontSize(11);
  Draw();
  EXPECT_EQ(Chart().GetLabel(0)->GetFontSize(), 11);
}

TEST_F(FontFitting, AViewWithoutItsCaptionsFitsNothing) {
  CTestGraphView view;
  COLORREF black = 0;
  view.AddTitleLabel("t", black, kTitleRect);
  CRecordingDC dc;
  // With the axis captions missing, fitting leaves the title at its added size.
  view.FitLabelFonts(&dc);
  EXPECT_EQ(view.GetGraph()->GetLabel(0)->GetFontSize(), 11);
}

TEST(GraphViewMenus, TheChartContextMenusHoldTheZoomCommands) {
  // The optimizer's error graph and the Monte Carlo graphs take popups 6
  // and 7 of the analysis windows' context menus.
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(260));
  const char* const names[] = {"OptGraphicRMB", "MCGraphicRMB"};
  for (int i = 0; i < 2; ++i) {
    CString name;
    menu.GetMenuString(6 + i, name, MF_BYPOSITION);
    EXPECT_EQ(name, CString(names[i]));
    CMenu* popup = menu.GetSubMenu(6 + i);
    ASSERT_NE(popup, nullptr);
    std::set<UINT> zoom;
    for (UINT item = 0; item < popup->GetMenuItemCount(); ++item) {
      const UINT id = popup->GetMenuItemID(static_cast<int>(item));
      // The zoom commands are compared as a closed ID range from Zoom In to Zoom Fit, so exactly
      // four distinct IDs must fall in it on each popup.
      if (id >= CTevraGraphView::kZoomInCommand && id <= CTevraGraphView::kZoomFitCommand) zoom.insert(id);
    }
    EXPECT_EQ(zoom.size(), 4u) << names[i] << ": Zoom In, Out, Area and Fit";
  }
}

}  // namespace
