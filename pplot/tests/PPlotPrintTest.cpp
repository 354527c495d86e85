// The plotter window's printout, page by page as a printer gets it: every
// pane in turn (the swept parameters, the measurements, the results and the
// plots), each page with the header, the footer and its pane's title, and
// the results' parameter values beside the measured ones on every page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tests/PrintedPages.h"
#include "pplot/PPlotResultsView.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/tests/PPlotWindowTest.h"
#include "server/datamodel/PPlotData.h"

namespace corvant::pplot::testing {
namespace {

using corvant::app::testing::PrintoutPage;

class PPlotPrintTest : public PPlotWindowTest {
 protected:
  // Two swept parameters over four runs and a dozen measurements.
  PPlotPrintTest() {
    SetParameters({{"r1", "r", 0, "1k,2k", "outer"}, {"c1", "c", 0, "1n,2n", "inner1"}});
    std::vector<Measurement> measurements;
    for (int i = 0; i < kMeasurements; ++i) measurements.push_back({"ac", "gainat(v(out)," + std::to_string(i + 1) + "k)"});
    SetMeasurements(measurements);
    auto lock = m_fake.Lock();
    auto& runValues = m_fake.Data().profile.parametricPlot.runValues;
    runValues.push_back({"r1::r", {1000, 1000, 2000, 2000}});
    runValues.push_back({"c1::c", {1e-9, 2e-9, 1e-9, 2e-9}});
    for (const Measurement& measurement : measurements) {
      runValues.push_back({measurement.profile + "::" + measurement.name, {-3.5, -6.25, -9.75, -12.5}});
    }
  }
  static constexpr int kMeasurements = 12;
};

TEST_F(PPlotPrintTest, EveryPageOfEveryPaneHasTheHeaderFooterAndTitle) {
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  const std::vector<PrintoutPage> pages = corvant::app::testing::PrintOut(*m_pDocument);
  ASSERT_GE(pages.size(), 4u) << "a page at least for each pane";
  const std::string count = std::to_string(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const PrintoutPage& page = pages[i];
    EXPECT_TRUE(page.Says("Parametric Plot")) << ::testing::PrintToString(page.texts);
    EXPECT_TRUE(page.Says("Page " + std::to_string(i + 1) + " of " + count));
    EXPECT_TRUE(page.SaysSomethingLike(PathOf("design.qxp")));
  }
  // Each pane's title heads its pages, the plots' pane included.
  for (const char* title : {"Sweep Parameters", "Sweep Results", "Plot Information"}) {
    SCOPED_TRACE(title);
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const PrintoutPage& page) { return page.Says(title); }));
  }
}

// Measured values printed apart from the first columns still show which run
// they belong to: the parameters' columns repeat on every band of the
// results (the parts of a table wider than the paper, one below the other).
TEST_F(PPlotPrintTest, TheResultsRepeatTheParameterColumnsOnEveryPage) {
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  // The table shares a wide window among its columns, wider than paper.
  m_pFrame->MoveWindow(0, 0, 2400, 1000);
  Pump();
  Frame()->GetTabWnd()->SendMessage(CPPlotTabWnd::kShowResultsMessage);
  Pump();
  Pump();
  const std::vector<PrintoutPage> pages = corvant::app::testing::PrintOut(*m_pDocument);
  std::vector<const PrintoutPage*> results;
  for (const PrintoutPage& page : pages) {
    if (page.Says(CPPlotResultsView::kPrintTitle)) results.push_back(&page);
  }
  ASSERT_FALSE(results.empty());
  std::ptrdiff_t bands = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE("results page " + std::to_string(i + 1));
    const std::vector<std::string>& texts = results[i]->texts;
    const std::ptrdiff_t onPage = std::count(texts.begin(), texts.end(), "r1::r");
    EXPECT_GE(onPage, 1) << ::testing::PrintToString(texts);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "c1::c"), onPage);
    bands += onPage;
  }
  EXPECT_GE(bands, 2) << "the results are wider than a page";
  EXPECT_TRUE(results.back()->Says("ac::gainat(v(out)," + std::to_string(kMeasurements) + "k)"))
      << "the last measurement is printed";
}

// On paper no tip shows what a cell cuts off: a plot's constants print
// whole, however narrow their column is on the screen, and the screen keeps
// its width.
TEST_F(PPlotPrintTest, APlotsConstantsPrintWhole) {
  SetParameters({{"r1", "r", 0, "1k,2k"},
                 {"c1", "c", 0, "1n,2n", "inner1"},
                 {"rfeedback", "r", 0, "4.7k", "inner2"},
                 {"cbypass", "c", 0, "100u", "inner3"}});
  {
    auto lock = m_fake.Lock();
    auto& runValues = m_fake.Data().profile.parametricPlot.runValues;
    runValues.push_back({"rfeedback::r", {4700, 4700, 4700, 4700}});
    runValues.push_back({"cbypass::c", {1e-4, 1e-4, 1e-4, 1e-4}});
  }
  ASSERT_TRUE(OpenWindow());
  m_pFrame->MDIActivate(Frame());
  CQXPPlotSettings plot;
  plot.SetProfileName("ac");
  plot.AddItem("r1::r", false, 0, PPLOT_ROLE_X_AXIS, -1);
  plot.AddItem("ac::gainat(v(out),1k)", true, 0, PPLOT_ROLE_Y_AXIS, -1);
  plot.AddItem("c1::c", false, 1, PPLOT_ROLE_CONSTANT, 0);
  plot.AddItem("rfeedback::r", false, 2, PPLOT_ROLE_CONSTANT, 0);
  plot.AddItem("cbypass::c", false, 3, PPLOT_ROLE_CONSTANT, 0);
  Manager()->GetPPlotData().SetPlotAt(0, plot);
  CPlotInformationVw* plots = Frame()->GetPlotInformationView();
  ASSERT_NE(plots, nullptr);
  plots->UpdateRowCount();
  plots->FillGrid();
  const std::string constants = "c1::c=1e-09,rfeedback::r=4700,cbypass::c=0.0001";
  const ROWCOL column = plots->Col(CPlotInformationVw::kConstantColumn);
  ASSERT_EQ(plots->GetValueRowCol(1, column).str(), constants);
  const int screenWidth = plots->GetColWidth(column);
  ASSERT_GT(plots->FittedColWidth(1, column, constants.c_str()), screenWidth) << "the screen cuts the constants";

  const std::vector<PrintoutPage> pages = corvant::app::testing::PrintOut(*m_pDocument);
  const auto page = std::find_if(pages.begin(), pages.end(), [](const PrintoutPage& printed) {
    return printed.Says(CPlotInformationVw::kTitle);
  });
  ASSERT_NE(page, pages.end());
  EXPECT_TRUE(page->Says(constants)) << ::testing::PrintToString(page->texts);
  EXPECT_EQ(plots->GetColWidth(column), screenWidth);
}

}  // namespace
}  // namespace corvant::pplot::testing
