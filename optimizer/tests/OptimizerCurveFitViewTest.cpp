// The curve-fit grid: rows with their reference files and waveforms, the
// tolerance and weight rules, rows saved back by their names, and a viewer
// request refused when a text would break it.

#include <algorithm>

#include "app/status/ManagerMessages.h"
#include "optimizer/tests/OptimizerWindowFixture.h"

namespace corvant::optimizer::testing {
namespace {

using View = COptimizerCurveFitView;

class OptimizerCurveFitViewTest : public OptimizerWindowTest {
 protected:
  OptimizerCurveFitViewTest() {
    auto lock = m_fake.Lock();
    m_fake.Data().curveFitLines["/refs/a.csv"] = {"V(out)", "V(in)"};
    m_fake.Data().curveFitLines["/refs/b.txt"] = {"gain"};
  }
  static CQXOptimizerCurveFitSpecs Record(const char* profile, const char* trace, const char* file, const char* column) {
    CQXOptimizerCurveFitSpecs record;
    record.SetProfileName(profile);
    record.SetName(trace);
    record.SetReferenceFile(file);
    record.SetColumnName(column);
    record.SetTolerance("5");
    return record;
  }
  bool Said(const std::string& text) {
    const auto lines = Output();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.text.find(text) != std::string::npos; });
  }
};

TEST_F(OptimizerCurveFitViewTest, AddedRowsOfferTheirReferenceFilesWaveforms) {
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(CurveFit().AddCurveFitSpecifications(
      {Record("ac", "db(v(out))", "/refs/a.csv", "V(out)"), Record("AC", "db( v(out) )", "/refs/b.txt", "gain")}));
  ASSERT_EQ(CurveFit().GetDataRowCount(), 1) << "the same trace of the same profile is listed once";
  EXPECT_EQ(Cell(CurveFit(), 1, View::kWaveformColumn), "V(out)");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kWeightColumn), "1");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kLiveColumn), "");
  CGXStyle style;
  CurveFit().ComposeStyleRowCol(1, CurveFit().Col(View::kWaveformColumn), &style);
  EXPECT_EQ(style.GetChoiceList(), "V(out)\nV(in)\n");
  // Another reference file offers its own waveforms and empties the choice.
  Type(CurveFit(), 1, View::kReferenceFileColumn, "/refs/b.txt");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kWaveformColumn), "");
  CurveFit().ComposeStyleRowCol(1, CurveFit().Col(View::kWaveformColumn), &style);
  EXPECT_EQ(style.GetChoiceList(), "gain\n");
}

TEST_F(OptimizerCurveFitViewTest, ToleranceAndWeightAreNumbersOfZeroOrMore) {
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(CurveFit().AddCurveFitSpecifications({Record("ac", "db(v(out))", "/refs/a.csv", "V(out)")}));
  Type(CurveFit(), 1, View::kToleranceColumn, "-5");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kToleranceColumn), "");
  Type(CurveFit(), 1, View::kWeightColumn, "2k");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kWeightColumn), "2000.000000");
}

TEST_F(OptimizerCurveFitViewTest, RowsGoBackToTheirOwnRecords) {
  Spec first{"ac", "db(v(out))", "", "", "4", "first", 1, true, "/refs/a.csv", "V(out)"};
  Spec second{"ac", "ph(v(out))", "", "", "8", "second", 1, true, "/refs/a.csv", "V(in)"};
  SetRuns({{{first, second}, {}}});
  ASSERT_TRUE(OpenWindow());
  CurveFit().SortByColumn(CurveFit().Col(View::kTraceColumn), 1);
  ASSERT_TRUE(CurveFit().SaveGridData());
  EXPECT_EQ(ServerSpecs("name"), (std::vector<std::string>{"ph(v(out))", "db(v(out))"}));
  EXPECT_EQ(ServerSpecs("notes"), (std::vector<std::string>{"second", "first"}));
}

TEST_F(OptimizerCurveFitViewTest, AViewerRequestWithAnUnsafeTextIsNotSent) {
  Spec spec{"ac", "v(a);v(b)", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}, {{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  CurveFit().SetCurrentCell(1, 2);
  CurveFit().SelectRange(CGXRange().SetRows(1));
  ASSERT_TRUE(CurveFit().CanShowInViewer());
  ClearOutput();
  CurveFit().ShowInViewer(false);
  EXPECT_TRUE(Said("holds a \";\" or a quote"));
  EXPECT_FALSE(Said("could not be reached")) << "nothing went to the viewer";
}

// A live display that reaches no viewer says so once; the run sends no more,
// and the next run tries again.
TEST_F(OptimizerCurveFitViewTest, ALiveDisplayWithoutAViewerSaysSoOnceAndStops) {
  Spec spec{"ac", "db(v(out))", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  // Ticked and saved to its record: a run reloads the grid from the records.
  CurveFit().SetValueRange(CGXRange(1, CurveFit().Col(View::kLiveColumn)), "1");
  ASSERT_TRUE(CurveFit().SaveGridData());
  ASSERT_EQ(Cell(CurveFit(), 1, View::kLiveColumn), "1");
  const auto failures = [&] {
    const auto lines = Output();
    return std::count_if(lines.begin(), lines.end(),
                         [](const auto& line) { return line.text.find("could not be reached") != std::string::npos; });
  };
  ClearOutput();
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerStarted);
  for (int point = 0; point < 4; ++point) m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerComplete);
  EXPECT_EQ(failures(), 1);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerStarted);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  EXPECT_EQ(failures(), 2);
}

}  // namespace
}  // namespace corvant::optimizer::testing
