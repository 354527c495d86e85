// The results table: its columns and run rows, locking columns as leading
// sort keys, sorting by double-click, a trace cell's runs in the viewer,
// and its text in the batch output.

#include <gtest/gtest.h>

#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/GenericQXView.h"
#include "app/manager/CorvantManager.h"
#include "app/print/PrintSections.h"
#include "app/status/ManagerMessages.h"
#include "app/tests/FakeAdvancedRun.h"
#include "core/cells/CellControlIds.h"
#include "platform/mfc/DumpContext.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/RecordingDC.h"
#include "pplot/PPlotResultsView.h"
#include "pplot/ResultsPrintSteps.h"
#include "pplot/RunMatching.h"
#include "pplot/tests/PPlotTestData.h"

namespace corvant::pplot::testing {
namespace {

using View = CPPlotResultsView;

// Each test gets a fresh fixture, whose view pointer stays null until Open succeeds; the helpers
// below call the grid's click handlers directly, with no flags and an empty point, rather than
// sending mouse input.
class PPlotResultsViewTest : public PlotResultsFixture {
 protected:
  // Every test starts from the filter sweep's items; a test that wants other items calls SetItems
  // again before Open, as the zero-rounding test does.
  PPlotResultsViewTest() { SetItems(FilterSweep()); }

  View* Open() {
    // The dynamic_cast gives null when the opened window is not a results view, so each test's
    // ASSERT_NE(Open(), nullptr) stops before the helpers dereference m_pView.
    m_pView = dynamic_cast<View*>(OpenWindow(RUNTIME_CLASS(CPPlotResultsView)));
    return m_pView;
  }
  // Reads the given row from column 1 to the last column; Row(0) gives the headings and a run row
  // gives the stored values, not the displayed ones.
  std::vector<std::string> Row(ROWCOL row) {
    std::vector<std::string> texts;
    for (ROWCOL col = 1; col <= m_pView->GetColCount(); ++col) texts.push_back(m_pView->GetValueRowCol(row, col).str());
    return texts;
  }
  // The column's run values, top to bottom.
  std::vector<std::string> Column(ROWCOL col) {
    std::vector<std::string> texts;
    for (ROWCOL row = View::kFirstRunRow; row <= m_pView->GetRowCount(); ++row) {
      texts.push_back(m_pView->GetValueRowCol(row, col).str());
    }
    return texts;
  }
  void ClickLock(ROWCOL col) { m_pView->OnLButtonClickedRowCol(View::kLockRow, col, 0, CPoint()); }
  void DoubleClick(ROWCOL row, ROWCOL col) { m_pView->OnLButtonDblClkRowCol(row, col, 0, CPoint()); }

  View* m_pView = nullptr;
};

TEST_F(PPlotResultsViewTest, OneRowPerRunAndOneColumnPerItemThatIsOn) {
  ASSERT_NE(Open(), nullptr);
  // Four columns for the four items that are on: two swept parameters, one measurement and the
  // trace.
  EXPECT_EQ(m_pView->GetItemColumnCount(), 4);
  EXPECT_EQ(m_pView->GetRunRowCount(), 4);
  // Five rows in all, with the runs in rows 2 to 5, as the reads of Row(2) and Row(5) below show.
  EXPECT_EQ(m_pView->GetRowCount(), 5u);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"R1::R", "C1::C", "tran.sim::max(v(out))", "tran.sim::v(out)"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"1000", "1e-09", "0.5", ""}));
  EXPECT_EQ(Row(5), (std::vector<std::string>{"2000", "2.5e-09", "0.125", ""}));
  // The lock row gives value columns an on/off control and the trace column a trace control.
  EXPECT_EQ(m_pView->LookupStyleRowCol(View::kLockRow, 1).GetControl(), IDS_CTRL_USE_ONOFF);
  EXPECT_EQ(m_pView->LookupStyleRowCol(View::kLockRow, 4).GetControl(), IDS_CTRL_TRACE);
  EXPECT_EQ(m_pView->LookupStyleRowCol(3, 4).GetControl(), IDS_CTRL_TRACE);
  // The last parameter column is parted from the measurements.
  const CGXPen parting = m_pView->LookupStyleRowCol(3, 2).GetBorders(gxBorderRight);
  // Only the last parameter column, column 2, gets the 2-wide blue right border; column 1 keeps
  // the width of 1.
  EXPECT_EQ(parting.GetWidth(), 2);
  EXPECT_EQ(parting.GetColor(), RGB(0, 0, 255));
  EXPECT_EQ(m_pView->LookupStyleRowCol(3, 1).GetBorders(gxBorderRight).GetWidth(), 1);
}

// As in every other grid; the cells keep the whole values.
TEST_F(PPlotResultsViewTest, RunValuesShowAsEngineeringNumbers) {
  ASSERT_NE(Open(), nullptr);
  // Asks each cell's control for its display text, which differs from the stored value: 1000 is
  // shown as "1k" while Row(5) still reads "2000".
  const auto shown = [this](ROWCOL row) {
    std::vector<std::string> texts;
    for (ROWCOL col = 1; col <= 3; ++col) {
      CString text;
      m_pView->GetControl(row, col)->GetControlText(text, row, col, nullptr, m_pView->LookupStyleRowCol(row, col));
      texts.push_back(text.str());
    }
    return texts;
  };
  EXPECT_EQ(shown(2), (std::vector<std::string>{"1k", "1n", "500m"}));
  EXPECT_EQ(shown(5), (std::vector<std::string>{"2k", "2.5000n", "125m"}));
  EXPECT_EQ(Row(5), (std::vector<std::string>{"2000", "2.5e-09", "0.125", ""}));
  m_pView->SetCurrentCell(5, 2);
  // Run cells refuse editing, so StartEditing returns false even with the current cell on a run
  // value.
  EXPECT_FALSE(m_pView->StartEditing()) << "a run's value is not typed over";
}

// A value that is zero within the rounding of its column shows as 0: a
// sweep from -0.7 by 0.1 meets 0 as 1.1e-16, a measurement of 0 beside
// values of 1 comes out as 1.1e-14. A column whose values are all that
// small shows them, and so does a small value that is no rounding.
TEST_F(PPlotResultsViewTest, AValueZeroWithinTheRoundingOfItsColumnShowsAs0) {
  // Each case pairs one column's four run values with the texts expected on screen; -0.7 + 7 * 0.1
  // is not exactly 0 in doubles, so that column has to round it.
  const struct Case {
    const char* group;
    const char* name;
    std::vector<double> values;
    std::vector<std::string> shown;
  } columns[] = {
      {"V1", "dc", {-0.2, -0.1, -0.7 + 7 * 0.1, 0.1}, {"-200m", "-100m", "0", "100m"}},
      {"tran.sim", "max(v(out))", {1.0, 1.11023e-14, 0.0, 0.5}, {"1", "0", "0", "500m"}},
      {"tran.sim", "min(v(out))", {2e-15, 1e-15, 0.0, 3e-15}, {"2f", "1f", "0", "3f"}},
      {"tran.sim", "max(i(v1))", {1.0, 1e-12, -1.0, 0.5}, {"1", "1p", "-1", "500m"}},
  };
  std::vector<SweptItem> items;
  for (const Case& column : columns) {
    // The pointer comparison is true only for the first case, so only that item gets the "Outer"
    // field.
    items.push_back({column.group, column.name, column.values, &column == columns ? "Outer" : "", false, true});
  }
  SetItems(items);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(m_pView->GetItemColumnCount(), 4);
  for (ROWCOL col = 1; col <= 4; ++col) {
    const Case& column = columns[col - 1];
    SCOPED_TRACE(column.name);
    std::vector<std::string> shown;
    // Four run rows from kFirstRunRow, one for each value in every case.
    for (ROWCOL row = View::kFirstRunRow; row < View::kFirstRunRow + 4; ++row) {
      CString text;
      m_pView->GetControl(row, col)->GetControlText(text, row, col, nullptr, m_pView->LookupStyleRowCol(row, col));
      shown.push_back(text.str());
    }
    EXPECT_EQ(shown, column.shown);
  }
  // The stored cell keeps the unrounded sum as FormatRunValue writes it; only the shown text
  // becomes "0".
  EXPECT_EQ(Column(1)[2], FormatRunValue(-0.7 + 7 * 0.1).str()) << "the cell keeps the value whole";
}

// The view's drawing, reached as the paint reaches it.
struct ResultsDrawing : CPPlotResultsView {
  using CPPlotResultsView::OnDraw;
};

// The "Results" heading is drawn whole in its strip above the grid: the
// strip is as high as the heading's font needs, at any size of the view and
// whatever font the paint's context held before.
TEST_F(PPlotResultsViewTest, TheResultsHeadingStandsWholeAboveTheGrid) {
  ASSERT_NE(Open(), nullptr);
  struct Case {
    CSize size;
    int contextFontHeight;  // 0: the context's own font
  };
  // Three view sizes with the context's font left alone, then one size with a 24-high bold font
  // selected first, to show the strip's height does not depend on what the context held.
  for (const Case& c : {Case{CSize(1280, 300), 0}, Case{CSize(1920, 450), 0}, Case{CSize(400, 120), 0},
                        Case{CSize(1280, 300), 24}}) {
    const CSize& size = c.size;
    m_pView->MoveWindow(0, 0, size.cx, size.cy);
    CRecordingDC dc;
    CFont contextFont;
    if (c.contextFontHeight) {
      contextFont.CreateFont(c.contextFontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Bookman Old Style");
      dc.SelectObject(&contextFont);
    }
    (m_pView->*(&ResultsDrawing::OnDraw))(&dc);
    const auto& ops = dc.Ops();
    const auto heading = std::find_if(ops.begin(), ops.end(), [](const corvant::mfc::DrawOp& op) {
      return op.kind == corvant::mfc::DrawOp::Kind::Text && op.text == View::kTitle;
    });
    ASSERT_NE(heading, ops.end()) << size.cx << " " << c.contextFontHeight;
    CFont font;
    // The font is rebuilt from the state recorded with the heading text and measured on a fresh
    // context, so tmHeight is the height the heading was drawn with.
    font.CreateFontIndirect(&heading->state.font);
    CRecordingDC measuring;
    measuring.SelectObject(&font);
    TEXTMETRIC metrics{};
    measuring.GetTextMetrics(&metrics);
    EXPECT_GT(heading->origin.y, 0) << size.cx << " " << c.contextFontHeight;
    // The heading's top plus its font height must not pass the grid's top edge, or the grid would
    // cover its lower part.
    EXPECT_LE(heading->origin.y + metrics.tmHeight, m_pView->GetGridRect().top)
        << size.cx << " " << c.contextFontHeight << ": the heading is cut by the grid";
    EXPECT_GE(m_pView->GetGridRect().top, m_pView->GetRowHeight(0)) << size.cx << " " << c.contextFontHeight;
  }
}

TEST_F(PPlotResultsViewTest, WithNothingOnTheTableShowsOneEmptyColumn) {
  std::vector<SweptItem> items = FilterSweep();
  // Turning every item off leaves the table with nothing to show; one empty column and a single
  // row remain.
  for (SweptItem& item : items) item.on = false;
  SetItems(items);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(m_pView->GetColCount(), 1u);
  EXPECT_EQ(m_pView->GetValueRowCol(0, 1), "");
  EXPECT_EQ(m_pView->GetRowCount(), 1u);
  // A lock click on that lone column must show no message, because there is no item to lock.
  ClickLock(1);
  EXPECT_TRUE(Messages().empty()) << "a click without items is swallowed";
}

TEST_F(PPlotResultsViewTest, ADoubleClickSortsDescendingThenAscending) {
  ASSERT_NE(Open(), nullptr);
  // Column 3 holds the measurement; a double-click on its heading row sorts it descending first.
  DoubleClick(0, 3);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"0.75", "0.5", "0.25", "0.125"}));
  // A second double-click, this time on a run row, switches the same column to ascending.
  DoubleClick(4, 3);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"0.125", "0.25", "0.5", "0.75"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"2000", "2000", "1000", "1000"})) << "rows move whole";
  // A double-click on the lock row leaves the order as it was.
  DoubleClick(View::kLockRow, 1);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"0.125", "0.25", "0.5", "0.75"})) << "the lock row does not sort";
}

TEST_F(PPlotResultsViewTest, LockedColumnsLeadTheSortInLockOrder) {
  ASSERT_NE(Open(), nullptr);
  // Locking C before R makes C the leading key; R's sort index of 2 records that it was locked
  // second.
  ClickLock(2);
  ClickLock(1);
  CQXPPlotData& data = Manager()->GetPPlotData();
  EXPECT_TRUE(data.GetParameters()[1].GetSortLock());
  EXPECT_EQ(data.GetParameters()[0].GetSortIndex(), 2);
  EXPECT_EQ(m_pView->GetValueRowCol(View::kLockRow, 1), "1");
  DoubleClick(0, 3);
  // C descending, then R descending, then the measurement descending.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"2.5e-09", "2.5e-09", "1e-09", "1e-09"}));
  // C descending puts the two 2.5e-09 runs first; inside each C value, R descends from 2000 to
  // 1000.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"2000", "1000", "2000", "1000"}));

  // Locking the trace column, or clicking past the last one, locks nothing.
  ClickLock(4);
  EXPECT_EQ(m_pView->GetSortKeys().LockList().size(), 2u);
  // The answer is queued first because the click on column 9, past the four columns, shows one
  // message box and returns false.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(m_pView->OnLButtonClickedRowCol(View::kLockRow, 9, 0, CPoint()));
  ASSERT_EQ(Messages().size(), 1u);
}

// The locks outlive every refill of the table, and unlocking one leaves the
// other leading: nothing is written past the keys (AddressSanitizer).
TEST_F(PPlotResultsViewTest, LocksSurviveARefillAndUnlockingKeepsTheRest) {
  ASSERT_NE(Open(), nullptr);
  ClickLock(1);
  ClickLock(2);
  // Each LoadResults refill returns 1, and the locks on columns 1 and 2 stay in place across all
  // three.
  for (int refill = 0; refill < 3; ++refill) ASSERT_EQ(m_pView->LoadResults(), 1);
  EXPECT_EQ(m_pView->GetValueRowCol(View::kLockRow, 1), "1");
  DoubleClick(0, 3);
  // R was locked first, so it leads; C descends within each R value.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"2000", "2000", "1000", "1000"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"2.5e-09", "1e-09", "2.5e-09", "1e-09"}));
  // Unlocking R leaves C as the only lock; the complete hint refills the table before the sort.
  ClickLock(1);
  m_pDocument->UpdateAllViews(nullptr, HintPPlotComplete);
  DoubleClick(0, 3);
  // The second double-click on column 3 sorts ascending, and the locked C column leads in that
  // order.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"1e-09", "1e-09", "2.5e-09", "2.5e-09"}));
  // Selecting the tab sorts by the locks alone.
  m_pView->SendMessage(View::kTabSelectedMessage);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"1e-09", "1e-09", "2.5e-09", "2.5e-09"}));
}

TEST_F(PPlotResultsViewTest, ADoubleClickOnATraceCellShowsTheRunsOfThatRowsValues) {
  std::vector<SweptItem> items = FilterSweep();
  items[0].values = {1000, 2000, 1000, 1000};
  // Runs 0 and 3 share row 2's values, run 3's C differing by only 4e-16, so both are expected in
  // the viewer call.
  items[1].values = {1e-9, 1e-9, 2.5e-9, 1e-9 + 4e-16};
  SetItems(items);
  // Writes the tran.sim trace data and returns its path, which must appear as the file in the
  // expected ShowPlot call.
  const std::string file = WriteTraceData("tran.sim");
  corvant::app::testing::FakeAdvancedRunServer viewer;
  ASSERT_NE(Open(), nullptr);
  DoubleClick(2, 4);
  EXPECT_EQ(viewer.calls, (std::vector<std::string>{"ShowPlot(" + file + ", v(out), 1, 0 3)"}));
  // A double-click on the trace column's lock row makes no viewer call and shows no message.
  DoubleClick(View::kLockRow, 4);
  EXPECT_EQ(viewer.calls.size(), 1u) << "the lock row shows nothing";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PPlotResultsViewTest, AMissingDataFileIsReportedWithItsPath) {
  corvant::app::testing::FakeAdvancedRunServer viewer;
  ASSERT_NE(Open(), nullptr);
  // No trace data is written here, so the double-click finds no data file and shows one message
  // box, answered with the queued IDOK.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  DoubleClick(3, 4);
  EXPECT_TRUE(viewer.calls.empty());
  ASSERT_EQ(Messages().size(), 1u);
  // The message must name the file's full path under DataRoot().
  EXPECT_NE(Messages()[0].find(DataRoot() + "/tran.sim/pp.dat"), std::string::npos) << Messages()[0];
}

TEST_F(PPlotResultsViewTest, ARunFillsTheTableAndItsTextGoesToTheBatchOutput) {
  ASSERT_NE(Open(), nullptr);
  // The started hint clears the run values and makes the view read-only until the complete hint
  // refills it.
  m_pDocument->UpdateAllViews(nullptr, HintPPlotStarted);
  EXPECT_EQ(Manager()->GetPPlotData().GetRunCount(), 0) << "a run starts without values";
  EXPECT_TRUE(m_pView->IsReadOnly());
  m_pDocument->UpdateAllViews(nullptr, HintPPlotComplete);
  EXPECT_FALSE(m_pView->IsReadOnly());
  EXPECT_EQ(m_pView->GetRunRowCount(), 4);

  CDumpContext dump;
  m_pView->DumpText(&dump);
  const std::string text = dump.GetText();
  EXPECT_NE(text.find("---Sweep Results---"), std::string::npos) << text;
  EXPECT_NE(text.find("R1::R"), std::string::npos);
  // The batch text puts a run's values on one line with space padding: R, C, then the measurement.
  EXPECT_NE(text.find("2000    2.5e-09   0.125"), std::string::npos) << text;
}

// File > Print prints the table as its own section, titled "Sweep Results".
TEST_F(PPlotResultsViewTest, PrintsAsSweepResults) {
  corvant::app::RegisterPrintSections(AnalysisPPlot,
                                      {{RUNTIME_CLASS(CPPlotResultsView), 1, &corvant::pplot::ResultsPrintSteps()}});
  ASSERT_NE(Open(), nullptr);
  m_pFrame->MDIActivate(m_pView->GetParentFrame());
  const std::vector<corvant::app::QXPrintSection> sections = corvant::app::BuildPrintSections(m_pDocument);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].view, static_cast<CView*>(m_pView));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PathOf("out.pdf")));
  EXPECT_GE(CGenericQXView::Of(m_pDocument)->PrintTo(printer, FALSE), 1u);
  EXPECT_TRUE(std::filesystem::exists(PathOf("out.pdf")));

  // The section's steps are driven by hand on a recording context so the texts they draw can be
  // searched.
  CRecordingDC dc(corvant::mfc::ScreenCaps(), TRUE);
  CPrintInfo info;
  sections[0].steps->Begin(m_pView, &dc, &info);
  sections[0].steps->Page(m_pView, &dc, &info);
  sections[0].steps->End(m_pView, &dc, &info);
  const std::vector<std::string> texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sweep Results"), texts.end());
  corvant::app::RegisterPrintSections(AnalysisPPlot, {});
}

}  // namespace
}  // namespace corvant::pplot::testing
