// The goals and parameters of the optimizer window go as the grids' rules
// say, on the filter example over the real server: a row selected by a click
// on its header (or two, with Ctrl or Shift) goes with the Delete key, with
// Delete on the context menu and with Ctrl+X, the other rows as they were; a
// cell the arrow keys moved to is cleared where it may be (a goal's profile
// is not, and a message says why).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/GridRowDeletion.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/testing/Examples.h"

namespace corvant::optimizer::testing {
namespace {

using Params = COptimizerParametersView;
using Specs = COptimizerSpecificationsView;

class OptimizerRowDeletionTest : public OptimizerWindowTest {
 protected:
  OptimizerRowDeletionTest() {
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
};

TEST_F(OptimizerRowDeletionTest, ARowSelectedByItsHeaderIsDeletedByKeyMenuOrCut) {
  using namespace corvant::app::testing;
  struct Grid {
    const char* name;
    std::function<COptimizerGridView&()> view;
    int nameColumn;
  };
  const Grid grids[] = {
      {"goals", [&]() -> COptimizerGridView& { return Specs(); }, Specs::kMeasurementColumn},
      {"parameters", [&]() -> COptimizerGridView& { return Params(); }, Params::kComponentColumn},
  };
  for (const Grid& grid : grids) {
    for (const RowPickWay& pick : kRowPickWays) {
      for (const RowDeletionWay& deletion : kRowDeletionWays) {
        SCOPED_TRACE(std::string(grid.name) + ", " + pick.name + ", " + deletion.name);
        m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
        ASSERT_NE(m_pDocument, nullptr);
        ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
        ASSERT_NE(Frame(), nullptr);
        ASSERT_TRUE(Params().AddParameterNames("R1|r|R2|r"));
        CQXOptimizerStdSpecs overshoot;
        overshoot.SetProfileName("step.sim");
        overshoot.SetName("Overshoot(V(out))");
        ASSERT_TRUE(Specs().AddSpecifications({overshoot}));
        // What follows is the deletion's alone.
        m_pDocument->SetModifiedFlag(FALSE);
        COptimizerGridView& view = grid.view();
        const auto rows = [&] { return static_cast<ROWCOL>(Column(view, grid.nameColumn).size()); };
        const std::vector<std::string> before = GridRows(view, rows());
        ASSERT_GE(before.size(), kTwoRowPick);

        PickedRows picked;
        ASSERT_TRUE(PickRows(view, pick.pick, 1, static_cast<ROWCOL>(view.FindColumn(grid.nameColumn)), picked));
        const std::vector<std::string> expected = RowsAfterDeletion(view, before, picked);
        if (KeepsItsCell(view, picked)) m_interaction.QueueMessageBoxAnswer(IDOK);
        DeletePicked(view, picked, deletion.way, m_interaction);
        Pump();
        EXPECT_EQ(GridRows(view, rows()), expected);
        EXPECT_FALSE(view.IsActiveCurrentCell()) << "the key started no editing";
        EXPECT_EQ(m_pDocument->IsModified(), expected != before);
        m_pTemplate->CloseAllDocuments(FALSE);
        Pump();
      }
    }
  }
}

}  // namespace
}  // namespace corvant::optimizer::testing
