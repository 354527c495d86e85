/*
 * Tests printing an analysis grid view into a recording printer context. Begin runs prepare and
 * begin-printing, Page sets the current page and prints it, and PrintEndPrinting is expected to
 * undo what begin-printing changed. The fixture builds a three-row Monte Carlo statistics grid
 * with a shaded read-only cell, an instructions row, a title, and a header and footer in the
 * document's print layout. The tests check hidden rows and row headers while printing, unshaded
 * output, grid margins that follow the header's height, the page count, and printing without a
 * document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/output/ZWStdOut.h"
#include "core/tests/FakeProfileDoc.h"
#include "core/tests/QXGridViewFixture.h"
#include "core/tests/ScaledTextMetrics.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/RecordingDC.h"

namespace corvant::core::testing {
namespace {

using corvant::mfc::DrawOp;

// The read-only shade; ShadedFills counts printed fills of this color.
constexpr COLORREF kShade = RGB(230, 230, 230);
constexpr const char* kInstructions = "Click here to add a measurement";

CStringArray Lines(std::initializer_list<const char*> texts) {
  CStringArray lines;
  for (const char* text : texts) lines.Add(text);
  return lines;
}

// A Monte Carlo statistics grid as the analysis shows it: a status column,
// three measurements, one cell of them shaded read-only, the instructions
// row, the spare rows and the arrow column, printed on a letter page at 600
// dots per inch with a quarter inch unprintable.
class GridPrinting : public ::testing::Test {
 protected:
  GridPrinting() {
    view_->SetDiamondCell(0, 1);
    view_->SetStatusCell(CGXRange(1, 1, 3, 1), OutputWarning, "near the limit");
    view_->MakeReadOnly(CGXRange(2, 3), TRUE, FALSE);
    view_->ShowArrowRowHeader(TRUE);
    view_->SetTitle("Monte Carlo statistics");
    // Emptied after setup, so that CanUndo later reports only what printing left.
    view_->GetParam()->EmptyUndoList();
    layout().SetHeader(Lines({"Monte Carlo"}), Lines({}), Lines({}));
    layout().SetFooter(Lines({"c:\\amp.qxp"}), Lines({}), Lines({"Page 1 of 1"}));
  }
  // The margins are static and shared by all tests, so each test restores them: half an inch at
  // the sides and an inch at top and bottom, the values the header test expects.
  ~GridPrinting() override { CQXPrintInfo::SetMargins(CRect(500, 1000, 500, 1000)); }

  CQXPrintInfo& layout() { return doc_.GetPrintInfo(); }
  void Begin() {
    // Prepare runs before begin-printing, so begin-printing sees the printer's mapping.
    view_->PrintPrepareDC(&printer_, &info_);
    view_->PrintBeginPrinting(&printer_, &info_);
  }
  void Page(UINT page) {
    // The page number must be set before prepare, which reads it.
    info_.m_nCurPage = page;
    view_->PrintPrepareDC(&printer_, &info_);
    view_->PrintPage(&printer_, &info_);
  }
  bool Printed(const std::string& text) {
    const std::vector<std::string> texts = printer_.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  int ShadedFills() {
    return static_cast<int>(std::count_if(printer_.Ops().begin(), printer_.Ops().end(), [](const DrawOp& op) {
      return op.kind == DrawOp::Kind::FillRect && op.fill.color == kShade;
    }));
  }
  bool RowsBelowDataHidden() {
    // Rows 1 to 3 hold the data; from row 4 on are the instructions row and the spare rows.
    for (ROWCOL row = 4; row <= view_->GetRowCount(); ++row) {
      if (!view_->IsRowHidden(row)) return false;
    }
    return true;
  }
  bool Shaded(ROWCOL row, ROWCOL col) {
    const CGXStyle& style = view_->LookupStyleRowCol(row, col);
    // Both the read-only flag and the shade color are required, so a read-only cell of another
    // color does not count.
    return style.GetReadOnly() && style.GetInterior().GetColor() == kShade;
  }
  CRect GridMargins() {
    int top = 0, left = 0, bottom = 0, right = 0;
    // GetMargins fills top, left, bottom, right; they are put back into left, top, right, bottom
    // order for CRect.
    view_->GetParam()->GetProperties()->GetMargins(top, left, bottom, right);
    return CRect(left, top, right, bottom);
  }

  ScaledTextMetrics metrics_;
  CFakeProfileDoc doc_;
  std::unique_ptr<TestQXGridView> view_ =
      MakeQXGrid({"", "Measurement", "Mean"},
                 {{"", "max(v(out))", "4.73"}, {"", "rise_time(v(out))", "12.5n"}, {"", "gain", "-3"}}, kInstructions);
  CRecordingDC printer_{corvant::mfc::PrinterCaps(600), TRUE};
  CPrintInfo info_;
};

TEST_F(GridPrinting, PrintsTheDataRowsWithoutShadingInsideThePageFrame) {
  doc_.AddView(view_.get());
  Begin();
  // While printing, the rows below the data and the row-header column 0 are hidden, and the layout
  // holds its fonts.
  EXPECT_TRUE(RowsBelowDataHidden());
  EXPECT_TRUE(view_->IsColHidden(0));
  EXPECT_TRUE(layout().HasFonts());
  EXPECT_EQ(info_.GetMaxPage(), 1u);

  Page(1);
  EXPECT_TRUE(Printed("Monte Carlo statistics"));
  EXPECT_TRUE(Printed("Monte Carlo"));
  EXPECT_TRUE(Printed("Page 1 of 1"));
  EXPECT_TRUE(Printed("gain"));
  EXPECT_FALSE(Printed(kInstructions));
  // The printout has no shaded fill even though cell 2,3 keeps its shaded style.
  EXPECT_EQ(ShadedFills(), 0);
  EXPECT_TRUE(Shaded(2, 3));

  view_->PrintEndPrinting(&printer_, &info_);
  // End-printing shows every row and the header column again and releases the fonts.
  for (ROWCOL row = 1; row <= view_->GetRowCount(); ++row) EXPECT_FALSE(view_->IsRowHidden(row)) << row;
  EXPECT_FALSE(view_->IsColHidden(0));
  EXPECT_FALSE(layout().HasFonts());
  EXPECT_TRUE(Shaded(2, 3));
  EXPECT_FALSE(Shaded(2, 2));
  // Printing left nothing to undo.
  EXPECT_FALSE(view_->CanUndo());
  // Undo is enabled again, the read-only lock is back on and updates are unlocked.
  EXPECT_TRUE(view_->GetParam()->IsEnableUndo());
  EXPECT_TRUE(view_->GetParam()->IsLockReadOnly());
  EXPECT_FALSE(view_->IsLockUpdate());
}

TEST_F(GridPrinting, TheGridStartsBelowTheHeaderOrTheTopMarginAndTheTitle) {
  doc_.AddView(view_.get());
  // One header line fits in the inch of top margin; five do not.
  for (int lines : {1, 5}) {
    CStringArray header;
    for (int i = 0; i < lines; ++i) header.Add("line");
    layout().SetHeader(header, Lines({}), Lines({}));
    Begin();
    const int headerHeight = layout().GetHeaderHeight(&printer_);
    EXPECT_EQ(headerHeight > 1000, lines == 5);
    // Top is the greater of the 1000 top margin and the header height, plus the title height. With
    // 1 line the header fits, so top is 1000 plus the title; with 5 lines it is the header height
    // plus the title. The other sides keep 500, 1000 and 500.
    CRect expected(500, std::max(1000, headerHeight) + layout().GetTitleHeight(&printer_), 500, 1000);
    layout().MarginsToLogical(&printer_, &expected);
    EXPECT_EQ(GridMargins(), expected) << lines;
    view_->PrintEndPrinting(&printer_, &info_);
  }
}

TEST_F(GridPrinting, ThePageCountIsRowPagesTimesColumnPages) {
  doc_.AddView(view_.get());
  std::vector<std::vector<std::string>> many(117, {"", "m", "1"});
  // 117 more rows give 120 data rows, the bound checked below.
  view_->AppendRows(many);
  // Far too wide to be scaled onto one page: two pages across.
  view_->SetColWidth(2, 2, 1000);
  view_->SetColWidth(3, 3, 1000);
  Begin();
  const std::size_t rowPages = view_->GetPrintRowPages().size();
  const std::size_t colPages = view_->GetPrintColPages().size();
  EXPECT_GT(rowPages, 1u);
  EXPECT_EQ(colPages, 2u);
  // Every row band is printed once for each column band.
  EXPECT_EQ(info_.GetMaxPage(), rowPages * colPages);
  // No page holds only rows below the data.
  for (const auto& [first, last] : view_->GetPrintRowPages()) EXPECT_LE(first, 120u);
  view_->PrintEndPrinting(&printer_, &info_);
}

TEST_F(GridPrinting, WithoutADocumentTheGridPrintsPlain) {
  const CRect before = GridMargins();
  Begin();
  EXPECT_TRUE(RowsBelowDataHidden());
  // With no document the margins are left as they were, and no title, header or footer is printed.
  EXPECT_EQ(GridMargins(), before);
  Page(1);
  EXPECT_FALSE(Printed("Monte Carlo statistics"));
  EXPECT_FALSE(Printed("Page 1 of 1"));
  EXPECT_TRUE(Printed("gain"));
  EXPECT_EQ(ShadedFills(), 0);
  view_->PrintEndPrinting(&printer_, &info_);
  // The rows hidden for printing are shown again afterwards.
  EXPECT_FALSE(view_->IsRowHidden(4));
}

}  // namespace
}  // namespace corvant::core::testing
