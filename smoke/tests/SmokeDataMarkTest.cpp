// The rows of the Smoke grid whose results are without their data (the
// data folder removed, the profile's backup put back, a data file of
// another save copied in) show a warning flag whose tip says why, naming
// the simulation profile and the file. The mark is not saved, and a new
// smoke check takes it away.

#include "app/document/CorvantDoc.h"
#include "app/tests/DataMarkSupport.h"
#include "smoke/RegisterSmoke.h"
#include "smoke/frame/SmokeFrame.h"
#include "smoke/view/SmokeView.h"

namespace corvant::smoke::testing {
namespace {

class SmokeDataMarkTest : public corvant::app::testing::DataMarkTest {
 protected:
  SmokeDataMarkTest() {
    SmokeViewSettings::Shared() = SmokeViewSettings();
    RegisterSmoke();
  }

  // The grid shows the results of one simulation profile, which its title
  // names: the status of the row of a rating the check finds within its
  // limit (C2's peak), when the results are the profile's.
  std::pair<std::string, std::string> Status(CCorvantDoc& document, const char* profile) {
    document.ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
    Pump();
    CSmokeView* view = CSmokeFrame::FindSmokeView();
    if (!view || view->GetTitle().Find(profile) < 0) return {};
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view->GetDataRowCount()); ++row) {
      if (view->GetValueRowCol(row, view->GridColumn(CSmokeView::kComponentColumn)) == "C2" &&
          view->GetValueRowCol(row, view->GridColumn(CSmokeView::kTypeColumn)) == "Peak")
        return corvant::app::testing::CellStatus(*view, row, view->GridColumn(CSmokeView::kStatusColumn));
    }
    return {};
  }
};

TEST_P(SmokeDataMarkTest, RowsWhoseResultsAreWithoutTheirDataShowAWarningSayingWhyUntilANewCheck) {
  ExpectMarkedUntilARun(AnalysisSmoke, "step", "smoke.dat",
                        [this](CCorvantDoc& document, const char* profile) { return Status(document, profile); });
}

INSTANTIATE_TEST_SUITE_P(Filter, SmokeDataMarkTest, ::testing::Values("sallen_key"));

}  // namespace
}  // namespace corvant::smoke::testing
