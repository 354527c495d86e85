// The parameters, measurements and plots of the plotter's grids go as the
// grids' rules say, on the filter example over the real server: a row
// selected by a click on its header goes with the Delete key, with Delete
// on the context menu and with Ctrl+X; a row the arrow keys show whole after
// a click in a cell stays, only the current cell is cleared where it may be
// (a parameter's place in the nesting stays, and a message says why).

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/toolkit/SECTabWndBase.h"
#include "platform/win32/Environment.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PPlotParameterView.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/PplotmsmtView.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

class PPlotRowDeletionTest : public PPlotWindowTest {
 protected:
  PPlotRowDeletionTest() {
    m_fake.Uninstall();
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
};

TEST_F(PPlotRowDeletionTest, ARowSelectedByItsHeaderIsDeletedByKeyMenuOrCut) {
  using namespace corvant::app::testing;
  struct Grid {
    const char* name;
    int tab;  // the tab that shows it; -1 for the pane above the tabs
    std::function<CQXGridView&()> view;
    // What the manager keeps of the grid's rows.
    std::function<int()> kept;
    // A cell in the middle of the row, for the arrow keys to leave.
    int column;
    // The Delete item of the grid's context menu; 0 where the menu has
    // none (the parameters' holds their sweep details alone).
    UINT menuDelete = kEditClearCommand;
    // Whether Ctrl+X cuts rows: a plot is no row of text to cut.
    bool cutDeletes = true;
    // Whether the menu's Delete names the row clicked: the plots' "Delete
    // Plot" takes the plot however its row came to show selected.
    bool menuNamesTheRow = false;
  };
  const Grid grids[] = {
      {"parameters", -1, [&]() -> CQXGridView& { return Parameters(); },
       [&] { return static_cast<int>(Manager()->GetPPlotData().GetParameters().size()); },
       CPPlotParameterView::kParameterColumn, 0},
      {"measurements", kMeasurementsTab, [&]() -> CQXGridView& { return Measurements(); },
       [&] { return static_cast<int>(Manager()->GetPPlotData().GetMeasurements().size()); },
       CPplotmsmtView::kMeasurementColumn},
      {"plots", kPlotInformationTab, [&]() -> CQXGridView& { return *Frame()->GetPlotInformationView(); },
       [&] { return Manager()->GetPPlotData().GetPlot(1) ? 1 : 0; }, CPlotInformationVw::kXAxisColumn,
       CPlotInformationVw::kMenuDeleteCommand, false, true},
  };
  // The example's grids hold a row each: the two-row picks are the
  // statistics grid's.
  const RowPickWay picks[] = {kRowPickWays[0], kRowPickWays[3], kRowPickWays[4]};
  for (const Grid& grid : grids) {
    for (const RowPickWay& pick : picks) {
      for (const RowDeletionWay& deletion : kRowDeletionWays) {
        if (deletion.way == RowDeletion::ContextMenu && grid.menuDelete == 0) continue;
        if (deletion.way == RowDeletion::CutKey && !grid.cutDeletes) continue;
        SCOPED_TRACE(std::string(grid.name) + ", " + pick.name + ", " + deletion.name);
        m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
        ASSERT_NE(m_pDocument, nullptr);
        ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
        ASSERT_NE(Frame(), nullptr);
        if (grid.tab >= 0) Frame()->GetTabWnd()->ActivateTab(grid.tab);
        Pump();
        CQXGridView& view = grid.view();
        ASSERT_EQ(grid.kept(), 1);
        const std::vector<std::string> before = GridRows(view, 1);

        PickedRows picked;
        ASSERT_TRUE(PickRows(view, pick.pick, 1, static_cast<ROWCOL>(view.FindColumn(grid.column)), picked));
        if (grid.menuNamesTheRow && deletion.way == RowDeletion::ContextMenu) picked.rows = {1};
        const std::vector<std::string> expected = RowsAfterDeletion(view, before, picked);
        if (KeepsItsCell(view, picked)) m_interaction.QueueMessageBoxAnswer(IDOK);
        DeletePicked(view, picked, deletion.way, m_interaction, grid.menuDelete);
        Pump();
        EXPECT_EQ(GridRows(view, static_cast<ROWCOL>(grid.kept())), expected);
        EXPECT_EQ(grid.kept(), static_cast<int>(expected.size())) << "the row's item goes with it, and only then";
        if (expected.empty()) EXPECT_EQ(view.GetValueRowCol(1, 0), "") << "no flag stays behind on the row";
        EXPECT_EQ(m_pDocument->IsModified(), expected != before);
        m_pTemplate->CloseAllDocuments(FALSE);
        Pump();
      }
    }
  }
}

// The last measurement deleted, the plot that showed it still goes whole
// with its row.
TEST_F(PPlotRowDeletionTest, APlotGoesWithItsRowAfterTheLastMeasurement) {
  using namespace corvant::app::testing;
  m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
  ASSERT_NE(Frame(), nullptr);
  Frame()->GetTabWnd()->ActivateTab(kMeasurementsTab);
  Pump();
  ASSERT_TRUE(SelectRowByItsHeader(Measurements(), 1));
  PressDelete();
  Pump();
  ASSERT_TRUE(Manager()->GetPPlotData().GetMeasurements().empty());

  Frame()->GetTabWnd()->ActivateTab(kPlotInformationTab);
  Pump();
  CPlotInformationVw& plots = *Frame()->GetPlotInformationView();
  ASSERT_EQ(plots.GetDataRowCount(), 1);
  ASSERT_TRUE(SelectRowByItsHeader(plots, 1));
  PressDelete();
  Pump();
  EXPECT_EQ(Manager()->GetPPlotData().GetPlot(1), nullptr);
  EXPECT_EQ(plots.GetDataRowCount(), 0) << "the row went with its plot";
  EXPECT_EQ(plots.GetValueRowCol(1, 0), "") << "and its flag";
}

// Two plots picked by their headers, with Ctrl or with Shift, both go with
// the Delete key, not the current one alone; the profile holds a second
// plot beside the example's for it.
TEST_F(PPlotRowDeletionTest, TwoPlotsPickedByTheirHeadersBothGoWithTheDeleteKey) {
  using namespace corvant::app::testing;
  const std::filesystem::path profile = m_dir / "sallen_key" / "sallen_key.qxp";
  nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(profile));
  nlohmann::json& plots = saved["parametricPlot"]["plotInfo"]["plots"];
  ASSERT_EQ(plots.size(), 1u);
  nlohmann::json second = plots[0];
  second["name"] = "Plot 2";
  plots.push_back(second);
  corvant::testing::WriteFile(profile, saved.dump(1));

  for (const RowPickWay& pick : {kRowPickWays[1], kRowPickWays[2]}) {
    SCOPED_TRACE(pick.name);
    m_pDocument = Open(profile.string());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
    ASSERT_NE(Frame(), nullptr);
    Frame()->GetTabWnd()->ActivateTab(kPlotInformationTab);
    Pump();
    CPlotInformationVw& view = *Frame()->GetPlotInformationView();
    ASSERT_EQ(view.GetDataRowCount(), 2);

    PickedRows picked;
    ASSERT_TRUE(PickRows(view, pick.pick, 1, static_cast<ROWCOL>(view.FindColumn(CPlotInformationVw::kXAxisColumn)),
                         picked));
    ASSERT_EQ(picked.rows, (std::vector<ROWCOL>{1, 2}));
    DeletePicked(view, picked, RowDeletion::DeleteKey, m_interaction);
    Pump();
    EXPECT_EQ(Manager()->GetPPlotData().GetPlot(1), nullptr) << "neither plot is left";
    EXPECT_EQ(view.GetDataRowCount(), 0);
    EXPECT_TRUE(m_pDocument->IsModified());
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// Two sweep parameters picked by their headers, with Ctrl or with Shift,
// both go with the Delete key or Ctrl+X, and the profile saves the one left;
// the profile holds a second and a third parameter beside the example's.
TEST_F(PPlotRowDeletionTest, TwoSweepParametersPickedByTheirHeadersBothGo) {
  using namespace corvant::app::testing;
  const std::filesystem::path profile = m_dir / "sallen_key" / "sallen_key.qxp";
  nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(profile));
  nlohmann::json& parameters = saved["parametricPlot"]["parameters"];
  ASSERT_EQ(parameters.size(), 1u);
  for (const char* part : {"R2", "C1"}) {
    nlohmann::json more = parameters[0];
    more["refDes"] = part;
    more["sweepVariable"] = parameters.size() == 1 ? "inner1" : "inner2";
    more["points"] = part[0] == 'R' ? "10k,20k" : "10n,22n";
    parameters.push_back(more);
  }
  corvant::testing::WriteFile(profile, saved.dump(1));
  const std::string original = saved.dump(1);

  for (const RowPickWay& pick : {kRowPickWays[1], kRowPickWays[2]}) {
    for (const RowDeletionWay& deletion : {kRowDeletionWays[0], kRowDeletionWays[2]}) {
      SCOPED_TRACE(std::string(pick.name) + ", " + deletion.name);
      corvant::testing::WriteFile(profile, original);
      m_pDocument = Open(profile.string());
      ASSERT_NE(m_pDocument, nullptr);
      ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
      ASSERT_NE(Frame(), nullptr);
      Pump();
      CPPlotParameterView& view = Parameters();
      ASSERT_EQ(view.GetDataRowCount(), 3);

      PickedRows picked;
      ASSERT_TRUE(PickRows(view, pick.pick, 1, static_cast<ROWCOL>(view.FindColumn(CPPlotParameterView::kComponentColumn)),
                           picked));
      ASSERT_EQ(picked.rows, (std::vector<ROWCOL>{1, 2}));
      DeletePicked(view, picked, deletion.way, m_interaction);
      Pump();
      ASSERT_EQ(view.GetDataRowCount(), 1);
      EXPECT_EQ(view.GetValueRowCol(1, view.FindColumn(CPPlotParameterView::kComponentColumn)), "C1");
      EXPECT_EQ(Manager()->GetPPlotData().GetParameters().size(), 1u);
      EXPECT_TRUE(m_pDocument->IsModified());
      ASSERT_TRUE(SelectRowByItsHeader(view, 1));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
      Pump();
      const nlohmann::json left = nlohmann::json::parse(corvant::testing::ReadFile(profile))["parametricPlot"]["parameters"];
      ASSERT_EQ(left.size(), 1u);
      EXPECT_EQ(left[0]["refDes"], "C1");
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
    }
  }
}

}  // namespace
}  // namespace corvant::pplot::testing
