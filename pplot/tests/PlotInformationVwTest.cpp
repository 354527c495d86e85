// The plot information grid: each plot checked against the sweep's results,
// a trace plot's runs found by its constants, a measurement plot through the
// engine's plot file, what a stale plot's tip says changed, and deleting a
// plot between others or the last one.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/tests/GridCellClicks.h"
#include "app/tests/FakeAdvancedRun.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/testing/GuiApplication.h"
#include "pplot/PPlotShared.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/tests/PPlotTestData.h"

namespace corvant::pplot::testing {
namespace {

using InfoView = CPlotInformationVw;

// X = R1::R, Y = the measurement, C1::C held at its run-0 value.
CQXPPlotSettings MeasurementPlot(int constantPosition = 0) {
  CQXPPlotSettings plot;
  plot.SetProfileName("tran.sim");
  plot.AddItem("R1::R", false, 0, PPLOT_ROLE_X_AXIS, -1);
  plot.AddItem("tran.sim::max(v(out))", true, 0, PPLOT_ROLE_Y_AXIS, -1);
  plot.AddItem("C1::C", false, 1, PPLOT_ROLE_CONSTANT, constantPosition);
  return plot;
}

// The trace over time for every value of R1::R, C1::C held at run 2's value.
CQXPPlotSettings TracePlot() {
  CQXPPlotSettings plot;
  plot.SetProfileName("tran.sim");
  plot.SetTraceMode(1);
  plot.AddItem("Time", true, -1, PPLOT_ROLE_X_AXIS, -1);
  plot.AddItem("tran.sim::v(out)", true, 1, PPLOT_ROLE_Y_AXIS, -1);
  plot.AddItem("R1::R", false, 0, PPLOT_ROLE_PARAMETER, -1);
  plot.AddItem("C1::C", false, 1, PPLOT_ROLE_CONSTANT, 2);
  return plot;
}

class PlotInformationVwTest : public PlotResultsFixture {
 protected:
  PlotInformationVwTest() {
    std::vector<SweptItem> items = FilterSweep();
    items[3].values = {0, 0, 0, 0};
    SetItems(items);
  }
  InfoView* Open(const std::vector<CQXPPlotSettings>& plots) {
    m_pView = dynamic_cast<InfoView*>(OpenWindow(RUNTIME_CLASS(CPlotInformationVw)));
    if (!m_pView) return nullptr;
    for (std::size_t i = 0; i < plots.size(); ++i) Manager()->GetPPlotData().SetPlotAt(static_cast<int>(i), plots[i]);
    m_pView->UpdateRowCount();
    m_pView->FillGrid();
    return m_pView;
  }
  std::string Cell(ROWCOL row, int id) { return m_pView->GetValueRowCol(row, m_pView->Col(id)).str(); }
  std::string Tip(ROWCOL row) {
    return m_pView->LookupStyleRowCol(row, m_pView->Col(InfoView::kStatusColumn))
        .GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)
        .str();
  }

  InfoView* m_pView = nullptr;
};

TEST_F(PlotInformationVwTest, EachRowShowsItsPlotAndWhetherItFitsTheResults) {
  ASSERT_NE(Open({MeasurementPlot(), MeasurementPlot(7), TracePlot()}), nullptr);
  EXPECT_EQ(m_pView->GetDataRowCount(), 3);
  EXPECT_EQ(Cell(1, InfoView::kNameColumn), "Plot 1");
  EXPECT_EQ(Cell(1, InfoView::kXAxisColumn), "R1::R");
  EXPECT_EQ(Cell(1, InfoView::kYAxisColumn), "tran.sim::max(v(out))");
  EXPECT_EQ(Cell(1, InfoView::kConstantColumn), "C1::C=1e-09");
  CQXPPlotData& data = Manager()->GetPPlotData();
  EXPECT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_VALID);
  EXPECT_EQ(Tip(1), "");
  // A constant without a value at its position.
  EXPECT_EQ(Cell(2, InfoView::kConstantColumn), "C1::C=??");
  EXPECT_EQ(data.GetPlot(2)->GetStatus(), PPLOT_STATUS_STALE);
  EXPECT_EQ(Tip(2),
            "The plot does not match the sweep results: C1::C, held constant, stands at a run the sweep no "
            "longer makes.");
  EXPECT_EQ(Cell(3, InfoView::kParameterColumn), "R1::R");
  EXPECT_EQ(data.GetPlot(3)->GetStatus(), PPLOT_STATUS_VALID) << Tip(3);

  // A swept parameter switched on after the plot was made leaves it stale.
  CQXPPlotParameterData added;
  added.SetRefDes("L1");
  added.SetParamName("L");
  data.AddParameter(added);
  m_pView->RefreshPlotRow(1);
  EXPECT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_STALE);
  EXPECT_EQ(Tip(1), "The plot does not match the sweep results: L1::L is swept now and has no place in the plot.");
}

// A plot stale for a reason and for a parameter it leaves out says both in
// words, without the message's code; its red flag stays red when a click
// selects its row.
TEST_F(PlotInformationVwTest, AStalePlotsTipReadsAsSentencesAndItsFlagStaysRedInASelectedRow) {
  ASSERT_NE(Open({MeasurementPlot(7)}), nullptr);
  CQXPPlotParameterData added;
  added.SetRefDes("L1");
  added.SetParamName("L");
  Manager()->GetPPlotData().AddParameter(added);
  m_pView->RefreshPlotRow(1);
  EXPECT_EQ(Tip(1),
            "The plot does not match the sweep results: C1::C, held constant, stands at a run the sweep no "
            "longer makes; L1::L is swept now and has no place in the plot.");
  const ROWCOL status = m_pView->Col(InfoView::kStatusColumn);
  EXPECT_EQ(m_pView->GetValueRowCol(1, status).str(), "#BMP(26836)") << "the red flag";

  QWidget* grid = m_pView->GetWidget();
  grid->window()->show();
  grid->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
  const ROWCOL name = m_pView->Col(InfoView::kNameColumn);
  // A click on the row's header selects the row; Right moves the current
  // cell off the header, which holds the flag, and the row stays selected.
  const CPoint at = m_pView->CalcRectFromRowCol(1, 0).CenterPoint();
  QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  QTest::keyClick(grid, Qt::Key_Right);
  corvant::testing::ProcessPending();
  ASSERT_TRUE(m_pView->GetInvertStateRowCol(1, name, m_pView->GetParam()->GetRangeList())) << "the row is selected";
  ROWCOL currentRow = 0;
  ROWCOL currentCol = 0;
  ASSERT_TRUE(m_pView->GetCurrentCell(currentRow, currentCol));
  ASSERT_NE(currentCol, status) << "the current cell is framed, never inverted";
  // The view's drawing, as its paint runs it, into a recording context.
  struct Drawing : InfoView {
    using InfoView::OnDraw;
  };
  void (InfoView::*draw)(CDC*) = &Drawing::OnDraw;
  CRecordingDC dc;
  (m_pView->*draw)(&dc);
  const CRect flag = m_pView->CalcRectFromRowCol(1, status);
  bool rowInverted = false;
  for (const auto& op : dc.Ops()) {
    if (op.kind != corvant::mfc::DrawOp::Kind::InvertRect) continue;
    EXPECT_FALSE(CRect().IntersectRect(&op.rect, &flag)) << "inverted, the red flag would show cyan";
    const CRect cell = m_pView->CalcRectFromRowCol(1, m_pView->Col(InfoView::kXAxisColumn));
    rowInverted = rowInverted || CRect().IntersectRect(&op.rect, &cell);
  }
  EXPECT_TRUE(rowInverted) << "the rest of the row shows its selection";
}

// A plot written with another spelling of an item ("r1::r" for R1::R)
// shows it, and keeps it, as the lists spell it: one item, one name.
// What changed since a plot was made, each change in the words its tip
// uses: an item switched off or gone, a measurement that has not run yet
// while others have, and a sweep that has not run since it changed.
TEST_F(PlotInformationVwTest, AStalePlotsTipSaysWhatChanged) {
  const std::string head = "The plot does not match the sweep results: ";
  const struct {
    const char* change;
    std::function<void(CQXPPlotData&)> make;
    std::string tip;
  } cases[] = {
      {"Y switched off", [](CQXPPlotData& data) { data.FindMeasurement("tran.sim::max(v(out))")->SetState(0); },
       "tran.sim::max(v(out)) on the Y axis is switched off."},
      {"X gone", [](CQXPPlotData& data) { data.RemoveParameter("r1::r"); },
       "R1::R on the X axis is no longer swept."},
      {"Y added after the run",
       [](CQXPPlotData& data) { data.FindMeasurement("tran.sim::max(v(out))")->GetRunValues().clear(); },
       "tran.sim::max(v(out)) on the Y axis has had no run since it was added or switched on."},
      {"the sweep changed", [](CQXPPlotData& data) { data.ClearValues(); },
       "the sweep has not run since it last changed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_NE(Open({MeasurementPlot()}), nullptr);
    ASSERT_EQ(Tip(1), "");
    c.make(Manager()->GetPPlotData());
    m_pView->RefreshPlotRow(1);
    EXPECT_EQ(Tip(1), head + c.tip);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

TEST_F(PlotInformationVwTest, APlotSpellsItsItemsAsTheListsDo) {
  CQXPPlotSettings plot;
  plot.SetProfileName("tran.sim");
  plot.AddItem("r1::r", false, 0, PPLOT_ROLE_X_AXIS, -1);
  plot.AddItem("TRAN.SIM::MAX(V(OUT))", true, 0, PPLOT_ROLE_Y_AXIS, -1);
  plot.AddItem("c1::c", false, 1, PPLOT_ROLE_CONSTANT, 0);
  ASSERT_NE(Open({plot}), nullptr);
  EXPECT_EQ(Cell(1, InfoView::kXAxisColumn), "R1::R");
  EXPECT_EQ(Cell(1, InfoView::kYAxisColumn), "tran.sim::max(v(out))");
  EXPECT_EQ(Cell(1, InfoView::kConstantColumn), "C1::C=1e-09");
  EXPECT_EQ(Tip(1), "") << "the plot fits the results";
  const CQXPPlotSettings* shown = Manager()->GetPPlotData().GetPlot(1);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetItemNames(), (std::vector<CString>{"R1::R", "tran.sim::max(v(out))", "C1::C"}));
}

TEST_F(PlotInformationVwTest, ATracePlotShowsTheRunsOfItsConstantsFromItsOwnProfile) {
  const std::string file = WriteTraceData("tran.sim");
  corvant::app::testing::FakeAdvancedRunServer viewer;
  ASSERT_NE(Open({TracePlot()}), nullptr);
  m_pView->DisplayPlot(1);
  // Each run's curve is named by the value the plot's parameter had in it.
  EXPECT_EQ(viewer.calls,
            (std::vector<std::string>{"ShowPlot(" + file + ", v(out), 1, 2 \"R1 = 1k\" 3 \"R1 = 2k\")"}));
  EXPECT_TRUE(Messages().empty());
}

// Without constants every run is drawn, listed so that each curve is named.
TEST_F(PlotInformationVwTest, ATracePlotWithoutConstantsNamesEveryRunsValue) {
  const std::string file = WriteTraceData("tran.sim");
  corvant::app::testing::FakeAdvancedRunServer viewer;
  CQXPPlotSettings plot;
  plot.SetProfileName("tran.sim");
  plot.SetTraceMode(1);
  plot.AddItem("Time", true, -1, PPLOT_ROLE_X_AXIS, -1);
  plot.AddItem("tran.sim::v(out)", true, 1, PPLOT_ROLE_Y_AXIS, -1);
  plot.AddItem("C1::C", false, 1, PPLOT_ROLE_PARAMETER, -1);
  ASSERT_NE(Open({plot}), nullptr);
  m_pView->DisplayPlot(1);
  EXPECT_EQ(viewer.calls, (std::vector<std::string>{"ShowPlot(" + file +
                                                    ", v(out), 1, 0 \"C1 = 1n\" 1 \"C1 = 1n\" 2 \"C1 = 2.5n\" 3 "
                                                    "\"C1 = 2.5n\")"}));
}

// A parameter's value that is zero within the rounding of its sweep (from
// -0.7 by 0.1, 0 comes out as 1.1e-16) is 0 where the plots name it: held
// constant, and on a curve of a trace plot.
TEST_F(PlotInformationVwTest, AValueZeroWithinTheRoundingOfItsSweepIsNamed0) {
  std::vector<SweptItem> items = FilterSweep();
  items[1].values = {-0.1, -0.7 + 7 * 0.1, 0.1, 0.2};
  SetItems(items);
  const std::string file = WriteTraceData("tran.sim");
  corvant::app::testing::FakeAdvancedRunServer viewer;
  CQXPPlotSettings trace;
  trace.SetProfileName("tran.sim");
  trace.SetTraceMode(1);
  trace.AddItem("Time", true, -1, PPLOT_ROLE_X_AXIS, -1);
  trace.AddItem("tran.sim::v(out)", true, 1, PPLOT_ROLE_Y_AXIS, -1);
  trace.AddItem("C1::C", false, 1, PPLOT_ROLE_PARAMETER, -1);
  ASSERT_NE(Open({MeasurementPlot(1), trace}), nullptr);
  EXPECT_EQ(Cell(1, InfoView::kConstantColumn), "C1::C=0");
  m_pView->DisplayPlot(2);
  EXPECT_EQ(viewer.calls, (std::vector<std::string>{"ShowPlot(" + file +
                                                    ", v(out), 1, 0 \"C1 = -100m\" 1 \"C1 = 0\" 2 \"C1 = 100m\" 3 "
                                                    "\"C1 = 200m\")"}));
}

TEST_F(PlotInformationVwTest, AMeasurementPlotIsWrittenBesideTheProfilesSweepTableAndShown) {
  corvant::app::testing::FakeAdvancedRunServer viewer;
  ASSERT_NE(Open({MeasurementPlot(), MeasurementPlot()}), nullptr);
  m_fake.ClearCalls();
  m_pView->DisplayPlot(2);
  const std::string folder = m_dir.Path().string();
  const auto calls = m_fake.CallsOf("PPlot.WritePlotData");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{folder + "/filter.tbl", "1"}));
  EXPECT_EQ(viewer.calls,
            (std::vector<std::string>{"ShowPlot(" + folder + "/CurrentPlot2.csd, tran.sim::max(v(out)), 0, 1)"}));

  m_fake.SetResult("PPlot.WritePlotData", 10301);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_pView->DisplayPlot(1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(viewer.calls.size(), 1u);
}

// The profile's list of simulation profiles changes (through automation):
// a plot of a profile it no longer holds is marked and cannot be displayed;
// it is valid again once the list holds its profile again.
TEST_F(PlotInformationVwTest, APlotOfAProfileNoLongerListedIsMarked) {
  ASSERT_NE(Open({MeasurementPlot(), TracePlot()}), nullptr);
  CQXPPlotData& data = Manager()->GetPPlotData();
  ASSERT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_VALID);
  auto listOnly = [&](const char* profile) {
    {
      auto lock = m_fake.Lock();
      m_fake.Data().simulationProfiles = {};
    }
    AddSimulationProfile(profile, 0);
    ASSERT_TRUE(Manager()->SetSimulationProfiles(profile));
  };
  listOnly("ac.sim");
  for (ROWCOL row : {1u, 2u}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(data.GetPlot(static_cast<int>(row))->GetStatus(), PPLOT_STATUS_PROFILE_MISSING);
    EXPECT_EQ(Tip(row), "The simulation profile is not included in the project.");
  }
  listOnly("tran.sim");
  EXPECT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_VALID);
  EXPECT_EQ(Tip(1), "");
}

// The last plot deleted with the Delete key, as the user deletes it: its
// row turns into the instructions row, and no flag stays in its status
// cell or in any row below the plots.
TEST_F(PlotInformationVwTest, ADeletedPlotLeavesNoFlagBelowThePlots) {
  ASSERT_NE(Open({MeasurementPlot(), MeasurementPlot()}), nullptr);
  const ROWCOL status = m_pView->Col(InfoView::kStatusColumn);
  ASSERT_EQ(m_pView->GetValueRowCol(2, status).str(), "#BMP(26837)") << "a valid plot's green flag";
  ASSERT_TRUE(corvant::app::testing::ClickCell(*m_pView, 2, m_pView->Col(InfoView::kNameColumn)));
  QTest::keyClick(m_pView->GetWidget(), Qt::Key_Delete);
  corvant::testing::ProcessPending();
  ASSERT_EQ(m_pView->GetDataRowCount(), 1);
  EXPECT_EQ(m_pView->GetValueRowCol(1, status).str(), "#BMP(26837)") << "the plot that stays keeps its flag";
  EXPECT_EQ(Cell(2, InfoView::kNameColumn), "Click here to add plot");
  for (ROWCOL row = 2; row <= m_pView->GetRowCount(); ++row) {
    EXPECT_EQ(m_pView->GetValueRowCol(row, status).str(), "") << "row " << row;
  }
}

TEST_F(PlotInformationVwTest, DeletingAMiddlePlotMovesTheLaterOnesUp) {
  ASSERT_NE(Open({MeasurementPlot(), MeasurementPlot(7), TracePlot()}), nullptr);
  ASSERT_TRUE(m_pView->SetCurrentCell(2, m_pView->Col(InfoView::kNameColumn)));
  EXPECT_TRUE(m_pView->CanDeletePlots());
  m_pView->OnPlotCommand(kDeletePlotCommand);
  EXPECT_EQ(m_pView->GetDataRowCount(), 2);
  EXPECT_EQ(Cell(2, InfoView::kNameColumn), "Plot 2");
  EXPECT_EQ(Cell(2, InfoView::kParameterColumn), "R1::R") << "the trace plot moved into slot 2";
  EXPECT_EQ(Manager()->GetPPlotData().GetPlot(3), nullptr);
}

}  // namespace
}  // namespace corvant::pplot::testing
