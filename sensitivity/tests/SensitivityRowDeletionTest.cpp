// The measurements of the sensitivity window go as the grid's rules say, on
// the filter example over the real server: a row selected by a click on its
// header goes with the Delete key, with Delete on the context menu and with
// Ctrl+X, and its measurement with it.

#include <gtest/gtest.h>

#include "app/manager/CorvantManager.h"
#include "app/status/ManagerMessages.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "sensitivity/RegisterSensitivity.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using Specs = CSensitivitySpecificationsView;

class SensitivityRowDeletionTest : public corvant::app::testing::AppTest {
 protected:
  SensitivityRowDeletionTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    m_fake.Uninstall();
    RegisterSensitivity();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }

  corvant::testing::ScopedEnvironment m_environment;
};

TEST_F(SensitivityRowDeletionTest, AMeasurementSelectedByItsHeaderIsDeletedByKeyMenuOrCut) {
  for (const corvant::app::testing::RowDeletionWay& deletion : corvant::app::testing::kRowDeletionWays) {
    SCOPED_TRACE(deletion.name);
    CCorvantDoc* document = Open(PathOf("sallen_key/sallen_key.qxp"));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->ShowSensitivityFrame(SW_SHOW));
    Pump();
    auto* window = dynamic_cast<CSensitivitySplitterFrame*>(document->GetSensitivityFrame());
    ASSERT_NE(window, nullptr);
    Specs& specifications = *window->GetSpecificationsView();
    const std::vector<std::string> before = Rows(specifications, {Specs::kMeasurementColumn});
    ASSERT_EQ(before.size(), 2u);
    const std::string kept = Cell(specifications, 2, Specs::kMeasurementColumn);

    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(specifications, 1));
    corvant::app::testing::DeleteSelectedRows(specifications, 1, deletion.way, m_interaction);
    Pump();
    EXPECT_EQ(Rows(specifications, {Specs::kMeasurementColumn}), std::vector<std::string>{kept});
    document->UpdateAllViews(nullptr, HintStoreGrids);
    ASSERT_EQ(Manager()->GetSensitivitySpecs().size(), 1u) << "the measurement went with its row";
    EXPECT_EQ(Manager()->GetSensitivitySpecs()[0].GetName(), kept.c_str());
    EXPECT_TRUE(document->IsModified());
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

}  // namespace
}  // namespace corvant::sensitivity::testing
