/*
 * Tests how the grid view presents itself. This covers what the initial update sets up, how the
 * last column and row stretch to the grid's edge, and how rows below the data are hidden. It also
 * covers status flag cells, collecting shaded read-only cells, the text dump, and where the top
 * and vertical margin titles are drawn. GridTitlesTest places a real view in a frame under fixed
 * text metrics and records OnDraw's output, so each text's origin can be checked.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/cells/ZWArrowRowHeader.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "core/grid/ZWMultiLineTooltipPlugin.h"
#include "core/tests/GridViewTestSupport.h"
#include "platform/mfc/DumpContext.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/TextMetrics.h"

namespace corvant::core::testing {
namespace {

TEST(GridViewPresentation, TheInitialUpdateLaysTheGridOut) {
  auto view = MakeGrid(1);
  // The arrow row header control is registered under its id and is used by the row header cells of
  // column 0.
  EXPECT_TRUE(view->GetRegisteredControl(CZWGridView::kArrowRowHeaderId)->IsKindOf(
      CZWArrowRowHeader::GetControlClass()));
  EXPECT_EQ(view->LookupStyleRowCol(1, 0).GetControl(), CZWGridView::kArrowRowHeaderId);
  EXPECT_EQ(view->LookupStyleRowCol(1, 4).GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE), "1");
  // The arrow column takes no width until ShowArrowRowHeader turns it on, then it is 27 wide.
  EXPECT_EQ(view->GetColWidth(0), 0);
  EXPECT_EQ(view->TitleMargin(), 20);
  EXPECT_EQ(view->TitleInset(), 4);
  CGXGridParam* param = view->GetParam();
  EXPECT_TRUE(param->GetSortRowsOnDblClk());
  EXPECT_TRUE(param->IsEnableMoveCols());
  EXPECT_FALSE(param->IsEnableMoveRows());
  EXPECT_EQ(param->GetEnableSelection(), 123);
  EXPECT_FALSE(param->GetProperties()->GetDisplayHorzLines());
  EXPECT_TRUE(view->IsCellTipsEnabled());
  // The multi-line tooltip plugin is the view's only plugin.
  ASSERT_EQ(view->Plugins().size(), 1u);
  EXPECT_TRUE(dynamic_cast<CZWMultiLineTooltipPlugin*>(view->Plugins().front()));
  // Nothing of the layout can be undone.
  EXPECT_FALSE(view->CanUndo());

  view->ShowArrowRowHeader(TRUE);
  EXPECT_EQ(view->GetColWidth(0), 27);
  view->HideArrowColumn(TRUE);
  EXPECT_TRUE(view->IsColHidden(0));
  view->HideArrowColumn(FALSE);
  view->ShowArrowRowHeader(FALSE);
  EXPECT_EQ(view->GetColWidth(0), 0);
}

TEST(GridViewPresentation, TheLastVisibleColumnReachesTheGridsEdge) {
  auto view = MakeGrid(2);
  EXPECT_EQ(view->GetColWidth(3), 80);
  // Column 0 is 0 wide and columns 1 to 3 are 80 each, so the last column fills the rest of the
  // 600: 600 - 240 - 1 = 359.
  EXPECT_EQ(view->GetColWidth(4), 600 - 3 * 80 - 1);
  view->HideCols(4, 4);
  // Once column 4 is hidden, column 3 is the last visible one and stretches to 600 - 160 - 1 =
  // 439.
  EXPECT_EQ(view->GetColWidth(3), 600 - 2 * 80 - 1);
  view->HideCols(4, 4, FALSE);
  view->SetColWidth(4, 4, 500);
  // A width larger than the space left is kept as set, not shrunk to the edge.
  EXPECT_EQ(view->GetColWidth(4), 500);
  view->SetColWidth(4, 4, 80);
  view->SetPrinting(TRUE);
  // Stretching stays off while printing and when switched off.
  EXPECT_EQ(view->GetColWidth(4), 80);
  view->SetPrinting(FALSE);
  view->SetStretchLastCol(FALSE);
  EXPECT_EQ(view->GetColWidth(4), 80);

  // Rows only when asked, and only when the last row is shown.
  EXPECT_EQ(view->GetRowHeight(view->GetRowCount()), 20);
  view->SetStretchLastRow(TRUE);
  // The last row takes what the 17 rows above it leave of the height: 400 - 17 * 20 - 1 = 59.
  EXPECT_EQ(view->GetRowHeight(view->GetRowCount()), 400 - 17 * 20 - 1);
  view->AddRows(30);
  // After 30 more rows the last row is no longer in view, so it keeps its plain height of 20.
  EXPECT_EQ(view->GetRowHeight(view->GetRowCount()), 20);
}

TEST(GridViewPresentation, HidingTheRowsBelowTheDataKeepsOneRow) {
  for (int data : {3, 0}) {
    auto view = MakeGrid(data);
    view->HideRowsBelowData(TRUE);
    // With 3 data rows, hiding starts at row 4. With none, row 1 stays as the one kept row and
    // hiding starts at row 2.
    const ROWCOL firstHidden = data > 0 ? 4 : 2;
    EXPECT_FALSE(view->IsRowHidden(firstHidden - 1));
    for (ROWCOL row = firstHidden; row <= view->GetRowCount(); ++row) EXPECT_TRUE(view->IsRowHidden(row)) << row;
    view->HideRowsBelowData(FALSE);
    EXPECT_FALSE(view->IsRowHidden(view->GetRowCount()));
  }
}

TEST(GridViewPresentation, StatusCellsShowAFlagByStatus) {
  auto view = MakeGrid(5);
  const struct {
    int status;
    const char* value;
  } cases[] = {{8192, "#BMP(26836)"}, {4096, "#BMP(26838)"}, {2048, "#BMP(26839)"}, {1024, "#BMP(26837)"},
               {0, "#BMP(26837)"}};
  ROWCOL row = 1;
  for (const auto& c : cases) {
    view->SetStatusCell(CGXRange(row, 2), c.status, "Measurement failed");
    const CGXStyle& style = view->LookupStyleRowCol(row, 2);
    EXPECT_EQ(style.GetValue(), c.value);
    EXPECT_TRUE(style.GetReadOnly());
    EXPECT_EQ(style.GetControl(), GX_IDS_CTRL_STATIC);
    EXPECT_EQ(style.GetHorizontalAlignment(), DT_CENTER);
    EXPECT_EQ(style.GetVerticalAlignment(), DT_VCENTER);
    EXPECT_EQ(style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT), "Measurement failed");
    ++row;
  }
  // A cell that is read-only already takes a new status too.
  view->SetStatusCell(CGXRange(1, 2), 2048, "ok");
  EXPECT_EQ(view->GetValueRowCol(1, 2), "#BMP(26839)");
  for (UINT id : {26836u, 26837u, 26838u, 26839u}) {
    CBitmap flag;
    ASSERT_TRUE(flag.LoadBitmap(id)) << id;
    // Each flag bitmap loads from its id and is 16 by 16.
    EXPECT_EQ(flag.Image().size(), QSize(16, 16));
  }
}

TEST(GridViewPresentation, ShadedReadOnlyDataCellsAreCollected) {
  auto view = MakeGrid(3);
  view->MakeReadOnly(CGXRange(2, 3), TRUE, FALSE);
  view->SetRangeState(FALSE, CGXRange(3, 1), TRUE);
  view->MakeReadOnly(CGXRange(1, 4), FALSE, FALSE);
  std::vector<std::pair<ROWCOL, ROWCOL>> cells = {{9, 9}};
  // The list is cleared before filling, so the {9, 9} entry is gone. Cell (1, 4) was made
  // read-only with FALSE and is not collected, and (3, 1) comes before (2, 3).
  EXPECT_TRUE(view->CollectShadedReadOnlyCells(cells));
  EXPECT_EQ(cells, (std::vector<std::pair<ROWCOL, ROWCOL>>{{3, 1}, {2, 3}}));
  view->SetRangeState(TRUE, CGXRange(2, 3), FALSE);
  EXPECT_FALSE(view->LookupStyleRowCol(2, 3).GetReadOnly());
}

TEST(GridViewPresentation, TheDumpWritesTheInnerColumnsOfTitleAndDataRows) {
  EnsureGui();
  TestGridView view("Results");
  view.LayOutHeadless();
  view.AddRows(3);
  view.FillColumn(1, {"left", "out", ""});
  view.FillColumn(2, {"a", "bbbb", ""});
  view.FillColumn(3, {"x", "y", "zzzzzz"});
  view.FillColumn(4, {"last", "", ""});
  CDumpContext dump;
  view.DumpText(&dump);
  // Only columns 2 and 3 are written. Each is padded to its widest text plus two blanks, so T3
  // gets 6 + 2 = 8 characters from zzzzzz.
  EXPECT_EQ(dump.GetText(),
            "\r\n---Results---\r\n\r\n"
            "   T2    T3      \r\n"
            "   a     x       \r\n"
            "   bbbb  y       \r\n"
            "         zzzzzz  \r\n"
            "\r\n\r\n");

  // Hidden columns are left out; engineering numbers show as their cells do.
  view.RegisterControl(26825, new CZWEditDoubleControl(&view, 26825));
  view.SetStyleRange(CGXRange(1, 2, 3, 2), CGXStyle().SetControl(26825).SetPlaces(2));
  view.FillColumn(2, {"4.7k", "10", "abc"});
  view.HideCols(3, 3);
  CDumpContext second;
  view.DumpText(&second);
  // The double control's two places turn 4.7k into 4.70k and abc into an empty cell. The column
  // width then follows 4.70k: 5 + 2 = 7.
  EXPECT_EQ(second.GetText(),
            "\r\n---Results---\r\n\r\n"
            "   T2     \r\n"
            "   4.70k  \r\n"
            "   10     \r\n"
            "          \r\n"
            "\r\n\r\n");
  // Called with no dump context, the dump must return without writing anything.
  view.DumpText(nullptr);
}

// A view in a window, with both margin titles.
class GridTitlesTest : public ::testing::Test {
 protected:
  // The metrics fix text lines at 13 high, the step the vertical title's lines are checked against
  // below.
  GridTitlesTest() : metrics_(7, 13) {
    EnsureGui();
    frame_.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
    view_ = new TestGridView;  // the view deletes itself with its window
    view_->Create(nullptr, "grid", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &frame_, 1);
    view_->OnInitialUpdate();
  }
  ~GridTitlesTest() override {
    frame_.DestroyWindow();
    ProcessPending();
  }
  // Where each text was drawn in the margins.
  std::map<std::string, CPoint> Texts(BOOL printing = FALSE) {
    CRecordingDC dc(corvant::mfc::ScreenCaps(), printing);
    view_->OnDraw(&dc);
    std::map<std::string, CPoint> texts;
    for (const auto& op : dc.Ops()) {
      if (op.kind == corvant::mfc::DrawOp::Kind::Text) texts.emplace(op.text, op.origin);
    }
    return texts;
  }
  // Sends WM_SIZE with the current client size so the view recomputes its grid rectangle after a
  // title changes.
  void Resize() {
    CRect client;
    view_->GetClientRect(&client);
    view_->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  }

  corvant::mfc::ScopedFixedTextMetrics metrics_;
  CWnd frame_;
  TestGridView* view_ = nullptr;
};

TEST_F(GridTitlesTest, BothTitlesGiveWayToEachOtherInTheCorner) {
  view_->SetTitle("Top");
  Resize();
  // The top title alone takes a margin above the grid and none at its left.
  EXPECT_EQ(view_->GetGridRect().top, view_->TitleMargin());
  EXPECT_EQ(view_->GetGridRect().left, 0);
  const CPoint titleAlone = Texts().at("Top");
  EXPECT_EQ(titleAlone.y, view_->TitleInset());

  view_->SetVerticalTitle("Vt");
  Resize();
  EXPECT_EQ(view_->GetGridRect().left, view_->TitleMargin());
  std::map<std::string, CPoint> both = Texts();
  // The vertical title's margin pushes the top title right by exactly that margin, at the same
  // height.
  EXPECT_EQ(both.at("Top").x - titleAlone.x, view_->TitleMargin());
  EXPECT_EQ(both.at("Top").y, titleAlone.y);
  // One character a line, the first line empty.
  EXPECT_EQ(both.at("V").x, view_->TitleInset());
  EXPECT_EQ(both.at("V").y, view_->TitleMargin() + 13);
  EXPECT_EQ(both.at("t").y, view_->TitleMargin() + 26);

  view_->SetTitle("");
  Resize();
  // Without the top title, the vertical title starts at the top, its first character one line down
  // at 13.
  EXPECT_EQ(Texts().at("V").y, 13);
  // When printing, the vertical title is not drawn.
  EXPECT_EQ(Texts(TRUE).count("V"), 0u);
}

}  // namespace
}  // namespace corvant::core::testing
