/*
 * Tests CZWEditDoubleControl, a grid edit cell for numbers written with an engineering suffix. The
 * control shows a number with the given places. With none given, it uses the places it last used,
 * or 14 if it has used none. The fixture puts the control on rows 1 to 3 of column 2, and only
 * cell (1,2) sets 2 places. Later cells and copies therefore depend on which cells were drawn
 * first. Typed text is stored unchanged, and only the display and copies are formatted.
 */
#include <gtest/gtest.h>

#include "core/cells/ZWEditDoubleControl.h"
#include "core/tests/GridViewTestSupport.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/RecordingDC.h"

namespace corvant::core::testing {
namespace {

constexpr WORD kEditDouble = 26825;

TEST(EditDoubleControl, PlacesShapeTheDisplayTextAndAreRemembered) {
  struct Case {
    // Each case uses a new control, so earlier places come only from LoadNumber.
    int earlierPlaces;  // places a cell gave before, -1 for none
    const char* text;
    int places;
    const char* shown;
  };
  // Worked examples: "4.7k" with no places uses 14 places, at 0 places it rounds to "5k", and
  // after an earlier 3 it becomes "4.700k". "10k" and "4700" stay as they are, and text that is
  // not a number shows as empty.
  const Case cases[] = {
      {-1, "4.7k", -1, "4.70000000000000k"}, {-1, "4.7k", 2, "4.70k"}, {3, "4.7k", -1, "4.700k"},
      {-1, "4.7k", 0, "5k"},                 {-1, "10k", 3, "10k"},   {-1, "4700", 2, "4700"},
      {-1, "abc", 2, ""},                    {2, "", -1, ""},         {-1, "2.2uF", 1, "2.2uF"},
  };
  for (const Case& c : cases) {
    CZWEditDoubleControl control(nullptr, kEditDouble);
    if (c.earlierPlaces >= 0) control.LoadNumber("1", c.earlierPlaces);
    // Starting with "stale" shows the output is overwritten even when the result is empty.
    CString text = "stale";
    control.FormatValue(text, c.text, c.places);
    EXPECT_EQ(text, c.shown) << c.text << " at " << c.places;
    // GetNumberText returns the text from the last FormatValue.
    control.GetNumberText(text);
    EXPECT_EQ(text, c.shown);
  }
}

class EditDoubleCellTest : public ::testing::Test {
 protected:
  EditDoubleCellTest() : view_(MakeGrid(3)) {
    control_ = new CZWEditDoubleControl(view_.get(), kEditDouble);
    view_->RegisterControl(kEditDouble, control_);
    view_->SetStyleRange(CGXRange(1, 2, 3, 2), CGXStyle().SetControl(kEditDouble));
    // Only the first cell sets its places, which makes the order in which cells are drawn matter.
    view_->SetStyleRange(CGXRange(1, 2), CGXStyle().SetPlaces(2));
    view_->FillColumn(2, {"4.7k", "1e-300", "abc"});
  }
  std::vector<std::string> Drawn(ROWCOL row) {
    CRecordingDC dc;
    const CGXStyle& style = view_->LookupStyleRowCol(row, 2);
    control_->Draw(&dc, CRect(0, 0, 100, 20), row, 2, style, nullptr);
    return dc.Texts();
  }

  std::unique_ptr<TestGridView> view_;
  CZWEditDoubleControl* control_ = nullptr;
};

TEST_F(EditDoubleCellTest, CellsDrawAndOpenWithTheNumberButStoreWhatIsTyped) {
  EXPECT_EQ(Drawn(1), (std::vector<std::string>{"4.70k"}));
  // The next cell has no places of its own: the last ones apply.
  EXPECT_EQ(Drawn(2), (std::vector<std::string>{"1e-300"}));
  // Row 3 draws no text, yet its stored value "abc" stays unchanged.
  EXPECT_TRUE(Drawn(3).empty());
  EXPECT_EQ(view_->GetValueRowCol(3, 2), "abc");

  view_->SetCurrentCell(1, 2);
  ASSERT_TRUE(view_->StartEditing());
  CString text;
  control_->GetCurrentText(text);
  EXPECT_EQ(text, "4.70k");
  CString formatted;
  control_->FormatCellValue(formatted, "12.345");
  // The open cell's 2 places apply here too: 12.345 rounds to 12.35.
  EXPECT_EQ(formatted, "12.35");
  control_->SetCurrentText("1.5meg");
  ASSERT_TRUE(view_->TransferCurrentCell());
  EXPECT_EQ(view_->GetValueRowCol(1, 2), "1.5meg");
  EXPECT_EQ(view_->GetCellDisplayText(1, 2), "1.50meg");
}

// A column fitted to its texts measures what its cells show, whether or not
// a cell was drawn yet: a window made anew lays its figures out as wide as
// the last one did, not as wide as their fourteen stored digits.
TEST_F(EditDoubleCellTest, AColumnFittedToItsTextsMeasuresWhatTheCellsShow) {
  // Sets 4 places on all three cells. Starting from width 1, the fitted width must come from the
  // widest shown text, "-370.9021u", not from the stored digits.
  view_->SetStyleRange(CGXRange(1, 2, 3, 2), CGXStyle().SetPlaces(4));
  view_->FillColumn(2, {"303.82140000000000u", "-370.90210000000000u", "12.34500000000000k"});
  view_->SetColWidth(2, 2, 1);
  ASSERT_TRUE(view_->ResizeColWidthsToFit(CGXRange(1, 2, 3, 2), FALSE, GX_NOREDRAW));
  const int fittedBeforeAnyDraw = view_->GetColWidth(2);
  EXPECT_EQ(fittedBeforeAnyDraw, view_->FittedColWidth(2, 2, "-370.9021u"));
  EXPECT_EQ(Drawn(2), (std::vector<std::string>{"-370.9021u"}));
  view_->SetColWidth(2, 2, 1);
  view_->ResizeColWidthsToFit(CGXRange(1, 2, 3, 2), FALSE, GX_NOREDRAW);
  // Fitting again after a draw must give the same width as before any draw.
  EXPECT_EQ(view_->GetColWidth(2), fittedBeforeAnyDraw);
}

TEST_F(EditDoubleCellTest, CopiedTextsAreTheNumbersAndRawValuesFollowTheFormat) {
  // Copies show the numbers with the places the control remembers.
  EXPECT_EQ(view_->CopyTextFromRange(CGXRange(1, 2, 3, 2)), "4.70000000000000k\r\n1e-300\r\n\r\n");
  Drawn(1);
  // Drawing row 1 makes the control remember its 2 places, which then shape the copy.
  EXPECT_EQ(view_->CopyTextFromRange(CGXRange(1, 2, 3, 2)), "4.70k\r\n1e-300\r\n\r\n");
  CString text;
  control_->GetControlText(text, 1, 2, "2.26", CGXStyle());
  EXPECT_EQ(text, "2.26");
  // A fixed format with 1 place rounds 2.26 to 2.3. Without a format, the value is returned as
  // given.
  control_->GetControlText(text, 1, 2, "2.26", CGXStyle().SetFormat(GX_FMT_FIXED).SetPlaces(1));
  EXPECT_EQ(text, "2.3");
  // With no value passed, the style's value is used, and text that is not a number gives empty.
  control_->GetControlText(text, 1, 2, nullptr, CGXStyle().SetValue("junk"));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(CZWEditDoubleControl::GetControlClass()->IsDerivedFrom(CGXEditControl::GetControlClass()));
  EXPECT_EQ(CZWEditDoubleControl::_GetControlBaseClass(), CGXEditControl::GetControlClass());
}

}  // namespace
}  // namespace corvant::core::testing
