// The goals and parameters of the optimizer window go as the grids' rules
// say, on the filter example over the real server: a row selected by a click
// on its header goes with the Delete key, with Delete on the context menu
// and with Ctrl+X.

#include <filesystem>
#include <functional>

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
    for (const corvant::app::testing::RowDeletionWay& deletion : corvant::app::testing::kRowDeletionWays) {
      SCOPED_TRACE(std::string(grid.name) + ", " + deletion.name);
      m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
      ASSERT_NE(m_pDocument, nullptr);
      ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
      ASSERT_NE(Frame(), nullptr);
      ASSERT_TRUE(Params().AddParameterNames("R1|r|R2|r"));
      COptimizerGridView& view = grid.view();
      const std::vector<std::string> before = Column(view, grid.nameColumn);
      ASSERT_FALSE(before.empty());

      ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
      corvant::app::testing::DeleteSelectedRows(view, 1, deletion.way, m_interaction);
      Pump();
      EXPECT_EQ(Column(view, grid.nameColumn), std::vector<std::string>(before.begin() + 1, before.end()));
      EXPECT_TRUE(m_pDocument->IsModified());
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
    }
  }
}

}  // namespace
}  // namespace corvant::optimizer::testing
