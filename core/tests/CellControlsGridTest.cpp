/*
 * Checks that a one-row grid with a cell of each registered control draws every cell through its
 * own control, paints onto a real image and goes through a whole print cycle. It also checks that
 * the resource string table names each control and user attribute. The fixture registers the
 * controls and styles row 1 in SetUp. The tests then draw the grid onto a recording context and
 * pick out the operations whose anchor point lies in one cell's rectangle. The fixed text metrics
 * are declared before the grid, so they are in place for the grid's whole lifetime.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/CorvGridGraphCheckBox.h"
#include "core/cells/CustomGXCheckBox.h"
#include "core/cells/CustomGXProgressCtrl.h"
#include "core/cells/MyComboWnd.h"
#include "core/cells/ZWHotSpotEditBrowse.h"
#include "core/chart/TevraTraceProperty.h"
#include "core/tests/FrameworkTestSupport.h"
#include "platform/chart/SRGraph.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/mfc/PainterDC.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/TextMetrics.h"
#include "platform/win32/Resources.h"

using corvant::grid::testing::RecordingGrid;
using corvant::mfc::DrawOp;

namespace {

// One row with a cell of every control the analysis grids register.
class CellControlsGrid : public ::testing::Test {
 protected:
  // kColumns is the same value as kCombo, the last control column, so it sizes both the grid and
  // the width loop in SetUp.
  enum Column : ROWCOL { kBrowse = 1, kUse, kGraph, kTrace, kDynamic, kLock, kProgress, kCombo, kColumns = kCombo };

  void SetUp() override {
    // Columns 0 through kColumns all get width 40, so every cell rectangle is the same and
    // predictable.
    grid_.SetColWidth(0, kColumns, 40);
    // Each control id registered here must match the SetControl id used in the styles below, or
    // the cell would be drawn by whatever control that id does name.
    grid_.RegisterControl(GX_IDS_CTRL_HOTSPOT, new CZWHotSpotEditBrowse(&grid_, 15, 0));
    grid_.RegisterControl(IDS_CTRL_USE_ONOFF, new CCorvGridCheckBox(&grid_, TRUE, IDB_CHECKBOX, IDB_CHECKBOX));
    grid_.RegisterControl(IDS_CTRL_GRAPH_ONOFF, new CCorvGridGraphCheckBox(&grid_, TRUE, IDB_GRAPHBOX, IDB_GRAPHBOX));
    grid_.RegisterControl(IDS_CTRL_TRACE, new CCorvGridCheckBox(&grid_, TRUE, IDB_TRACEBOX, IDB_TRACEBOX));
    grid_.RegisterControl(IDS_CTRL_DYNAMIC_VIEW, new CCorvGridCheckBox(&grid_, TRUE, IDB_GRAPHBOX, IDB_GRAPHBOX));
    grid_.RegisterControl(IDS_CTRL_CUSTOM_CHECKBOX, new CCustomGXCheckBox(&grid_, TRUE, IDB_LOCKBOX, IDB_LOCKBOX));
    grid_.RegisterControl(IDS_CTRL_CUSTOM_PROGRESS, new CCustomGXProgressCtrl(&grid_));
    grid_.RegisterControl(GX_IDS_CTRL_CBS_DROPDOWNLIST, new CMyComboWnd(&grid_));

    Set(kBrowse, CGXStyle().SetControl(GX_IDS_CTRL_HOTSPOT).SetValue("std.drt"));
    // The four plain check-box columns all hold "1" and differ only in their control, which
    // ControlOf picks from the column.
    for (Column col : {kUse, kTrace, kDynamic, kLock}) Set(col, CGXStyle().SetControl(ControlOf(col)).SetValue("1"));
    // The graph cell carries the trace's colour as its text colour and the trace's marker symbol
    // as item data, and the two user attributes give the box's background and foreground. The
    // first test expects just the marker polygon here and no picture.
    Set(kGraph, CGXStyle()
                    .SetControl(IDS_CTRL_GRAPH_ONOFF)
                    .SetValue("1")
                    .SetChoiceList("Trace")
                    .SetTextColor(CTevraTraceProperty::GetColor(2))
                    .SetItemDataPtr(traces_.GetSymbol(2))
                    .SetUserAttribute(IDS_UA_GRAPH_BKCOLOR, static_cast<long>(RGB(255, 255, 255)))
                    .SetUserAttribute(IDS_UA_GRAPH_FGCOLOR, static_cast<long>(RGB(0, 0, 0))));
    // The first test finds the bar by a filled rectangle in exactly this dark blue text colour.
    Set(kProgress, CGXStyle().SetControl(IDS_CTRL_CUSTOM_PROGRESS).SetValue("50").SetTextColor(RGB(0, 0, 128)));
    Set(kCombo,
        CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetValue("Linear").SetChoiceList("Linear\nDiscrete"));
  }

  // Any column other than the three named ones falls to the custom check box; the only other
  // column passed in SetUp is kLock.
  static WORD ControlOf(Column col) {
    switch (col) {
      case kUse: return IDS_CTRL_USE_ONOFF;
      case kTrace: return IDS_CTRL_TRACE;
      case kDynamic: return IDS_CTRL_DYNAMIC_VIEW;
      default: return IDS_CTRL_CUSTOM_CHECKBOX;
    }
  }
  // ASSERT_TRUE inside a void helper returns only from this helper, so SetUp carries on after a
  // failed style.
  void Set(ROWCOL col, const CGXStyle& style) { ASSERT_TRUE(grid_.SetStyleRange(CGXRange(1, col), style)); }

  // The drawing operations of a kind that start in a cell.
  std::vector<const DrawOp*> OpsIn(const CRecordingDC& dc, ROWCOL col, DrawOp::Kind kind) {
    // Only row 1 is styled. An operation counts for a cell when its anchor lies in the cell's
    // rectangle. PtInRect leaves out the right and bottom edges, so an anchor on a shared border
    // counts for the next cell only.
    CRect cell = grid_.CalcRectFromRowCol(1, col);
    std::vector<const DrawOp*> found;
    for (const DrawOp& op : dc.Ops()) {
      if (op.kind == kind && cell.PtInRect(Anchor(op))) found.push_back(&op);
    }
    return found;
  }
  // Images and text are anchored at their origin, polylines and polygons at their first point, and
  // every other kind at its rectangle's top-left corner.
  static CPoint Anchor(const DrawOp& op) {
    switch (op.kind) {
      case DrawOp::Kind::Image:
      case DrawOp::Kind::Text: return op.origin;
      case DrawOp::Kind::Polyline:
      case DrawOp::Kind::Polygon: return op.points.front();
      default: return op.rect.TopLeft();
    }
  }

  corvant::mfc::ScopedFixedTextMetrics metrics_{7, 14};
  RecordingGrid grid_{2, kColumns};
  SRGraph chart_;
  CTevraTraceProperty traces_{&chart_};
};

// Each cell must show its control's signature: three black fills for the browse button, one
// picture for each plain check box, only the marker polygon and no picture for the graph box, a
// fill in the progress colour, and the combo's single text, its value.
TEST_F(CellControlsGrid, EachCellIsDrawnByItsRegisteredControl) {
  CRecordingDC dc;
  grid_.OnGridDraw(&dc);
  int dots = 0;
  // A bool adds as 0 or 1, so this counts the black fills in the browse cell.
  for (const DrawOp* op : OpsIn(dc, kBrowse, DrawOp::Kind::FillRect)) dots += op->fill.color == RGB(0, 0, 0);
  EXPECT_EQ(dots, 3) << "the browse button";
  for (Column col : {kUse, kTrace, kDynamic, kLock}) {
    EXPECT_EQ(OpsIn(dc, col, DrawOp::Kind::Image).size(), 1u) << "the picture of column " << col;
  }
  EXPECT_EQ(OpsIn(dc, kGraph, DrawOp::Kind::Polygon).size(), 1u) << "the trace's marker";
  EXPECT_TRUE(OpsIn(dc, kGraph, DrawOp::Kind::Image).empty());
  bool bar = false;
  for (const DrawOp* op : OpsIn(dc, kProgress, DrawOp::Kind::FillRect)) bar = bar || op->fill.color == RGB(0, 0, 128);
  EXPECT_TRUE(bar) << "the progress bar";
  ASSERT_EQ(OpsIn(dc, kCombo, DrawOp::Kind::Text).size(), 1u);
  EXPECT_EQ(OpsIn(dc, kCombo, DrawOp::Kind::Text)[0]->text, "Linear");
}

// Paints the grid onto a gray 400 by 300 image and counts pixels in the graph cell that exactly
// match the trace colour. It then runs prepare, begin, print and end printing on a recording
// printer context and expects some text.
TEST_F(CellControlsGrid, PaintsOnAnImageAndPrints) {
  corvant::core::testing::EnsureGui();
  ASSERT_TRUE(grid_.SetCurrentCell(1, kBrowse));
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::gray);
  {
    CPainterDC dc(&image, corvant::mfc::ScreenCaps());
    grid_.OnGridDraw(&dc);
  }
  CRect graph = grid_.CalcRectFromRowCol(1, kGraph);
  const COLORREF trace = CTevraTraceProperty::GetColor(2);
  int markerPixels = 0;
  for (int y = graph.top; y < graph.bottom; ++y) {
    for (int x = graph.left; x < graph.right; ++x) {
      markerPixels += image.pixelColor(x, y) == QColor(GetRValue(trace), GetGValue(trace), GetBValue(trace));
    }
  }
  EXPECT_GT(markerPixels, 0) << "the marker's outline in the trace colour";

  CRecordingDC printer(corvant::mfc::PrinterCaps(600), TRUE);
  CPrintInfo info;
  grid_.OnGridPrepareDC(&printer, &info);
  grid_.OnGridBeginPrinting(&printer, &info);
  // OnGridPrint prints the page that m_nCurPage names; here that is the first page, set after
  // begin printing.
  info.m_nCurPage = 1;
  grid_.OnGridPrint(&printer, &info);
  grid_.OnGridEndPrinting(&printer, &info);
  EXPECT_FALSE(printer.Texts().empty());
}

// A string missing from the table reads as "(none)", so the failure message shows the id and what
// was found, not an empty optional.
TEST(CellControlNames, TheStringTableNamesEveryControlAndAttribute) {
  const std::pair<UINT, const char*> names[] = {
      {IDS_CTRL_USE_ONOFF, "Use On/Off"},
      {IDS_CTRL_GRAPH_ONOFF, "Graph On/Off"},
      {IDS_CTRL_TRACE, "Trace"},
      {IDS_CTRL_DYNAMIC_VIEW, "Dynamic View in Vistel On/Off"},
      {IDS_CTRL_CUSTOM_CHECKBOX, "Custom GX Check Box"},
      {IDS_CTRL_CUSTOM_PROGRESS, "Custom GX Progress Control"},
      {GX_IDS_CTRL_HOTSPOT, "Hotspot Edit"},
      {GX_IDS_CTRL_CBS_DROPDOWNLIST, "MFC DropDownList"},
      {IDS_UA_GRAPH_BKCOLOR, "graph background color"},
      {IDS_UA_GRAPH_FGCOLOR, "graph foreground color"},
  };
  for (const auto& [id, text] : names) {
    EXPECT_EQ(corvant::platform::LoadResourceString(id).value_or("(none)"), text) << id;
  }
}

}  // namespace
