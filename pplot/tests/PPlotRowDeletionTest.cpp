// The parameters, measurements and plots of the plotter's grids go as the
// grids' rules say, on the filter example over the real server: a row
// selected by a click on its header goes with the Delete key, with Delete
// on the context menu and with Ctrl+X.

#include <filesystem>
#include <functional>

#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/toolkit/SECTabWndBase.h"
#include "platform/win32/Environment.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PlotInformationVw.h"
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
  struct Grid {
    const char* name;
    int tab;  // the tab that shows it; -1 for the pane above the tabs
    std::function<CQXGridView&()> view;
    // What the manager keeps of the grid's rows.
    std::function<int()> kept;
    // The Delete item of the grid's context menu; 0 where the menu has
    // none (the parameters' holds their sweep details alone).
    UINT menuDelete = corvant::app::testing::kEditClearCommand;
    // Whether Ctrl+X cuts rows: a plot is no row of text to cut.
    bool cutDeletes = true;
  };
  const Grid grids[] = {
      {"parameters", -1, [&]() -> CQXGridView& { return Parameters(); },
       [&] { return static_cast<int>(Manager()->GetPPlotData().GetParameters().size()); }, 0},
      {"measurements", kMeasurementsTab, [&]() -> CQXGridView& { return Measurements(); },
       [&] { return static_cast<int>(Manager()->GetPPlotData().GetMeasurements().size()); }},
      {"plots", kPlotInformationTab, [&]() -> CQXGridView& { return *Frame()->GetPlotInformationView(); },
       [&] { return Manager()->GetPPlotData().GetPlot(1) ? 1 : 0; }, CPlotInformationVw::kMenuDeleteCommand, false},
  };
  for (const Grid& grid : grids) {
    for (const corvant::app::testing::RowDeletionWay& deletion : corvant::app::testing::kRowDeletionWays) {
      if (deletion.way == corvant::app::testing::RowDeletion::ContextMenu && grid.menuDelete == 0) continue;
      if (deletion.way == corvant::app::testing::RowDeletion::CutKey && !grid.cutDeletes) continue;
      SCOPED_TRACE(std::string(grid.name) + ", " + deletion.name);
      m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
      ASSERT_NE(m_pDocument, nullptr);
      ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
      ASSERT_NE(Frame(), nullptr);
      if (grid.tab >= 0) Frame()->GetTabWnd()->ActivateTab(grid.tab);
      Pump();
      CQXGridView& view = grid.view();
      ASSERT_EQ(grid.kept(), 1);

      ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
      corvant::app::testing::DeleteSelectedRows(view, 1, deletion.way, m_interaction, grid.menuDelete);
      Pump();
      EXPECT_EQ(grid.kept(), 0) << "the row's item went with it";
      EXPECT_TRUE(m_pDocument->IsModified());
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
    }
  }
}

}  // namespace
}  // namespace corvant::pplot::testing
