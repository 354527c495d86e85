// The filter example as a user works it in the sensitivity window, on the
// real analysis server and simulator: the stored measurements imported, a
// run started from the main window, and the relative sensitivities the
// example's README works out by hand read off the parameters pane.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/types/ZWDoubleEx.h"
#include "app/status/ManagerMessages.h"
#include "app/tests/GridRowDeletion.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/ModalDialog.h"
#include "sensitivity/RegisterSensitivity.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using Params = CSensitivityParametersView;
using Specs = CSensitivitySpecificationsView;

constexpr UINT ID_START = 309;

class SensitivityEndToEndTest : public corvant::app::testing::AppTest {
 protected:
  SensitivityEndToEndTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    m_fake.Uninstall();
    RegisterSensitivity();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }

  // The relative sensitivity the parameters pane shows for the component.
  double Relative(CSensitivityParametersView& view, const char* component) {
    const ROWCOL row = RowOf(view, component);
    const std::string text = Cell(view, row, Params::kSensitivityColumn);
    EXPECT_FALSE(text.empty()) << component;
    return CZWDoubleEx(text.c_str(), 14).GetValue();
  }
  // Selects the one specification row of the measurement.
  static bool SelectSpecification(CSensitivitySpecificationsView& view, const char* measurement) {
    for (ROWCOL row = 1; row < view.GetRowCount(); ++row) {
      if (Cell(view, row, Specs::kMeasurementColumn) != measurement) continue;
      view.ClearSelection(FALSE);
      view.SelectRange(CGXRange().SetRows(row));
      return true;
    }
    return false;
  }

  corvant::testing::ScopedEnvironment m_environment;
};

TEST_F(SensitivityEndToEndTest, TheFilterExamplesRelativeSensitivitiesAreShownAfterARunFromTheWindow) {
  CCorvantDoc* document = Open(PathOf("sallen_key/sallen_key.qxp"));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->ShowSensitivityFrame(SW_SHOW));
  Pump();
  auto* window = dynamic_cast<CSensitivitySplitterFrame*>(document->GetSensitivityFrame());
  ASSERT_NE(window, nullptr);
  CSensitivityParametersView& parameters = *window->GetParametersView();
  CSensitivitySpecificationsView& specifications = *window->GetSpecificationsView();
  for (const char* part : {"R1", "R2", "C1", "C2"}) EXPECT_NE(RowOf(parameters, part), 0u) << part;

  // Every stored measurement of both profiles; the two listed already stay once.
  m_interaction.QueueDialogAnswer(IDOK, [](corvant::platform::ModalDialog& modal) {
    auto* list =
        dynamic_cast<CListCtrl*>(CWnd::FromHandle(modal.Window())->GetDlgItem(CImportMeasurementDlg::kList));
    list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  });
  m_pFrame->SendMessage(WM_COMMAND, Specs::ID_IMPORT_MEASUREMENTS);
  EXPECT_EQ(Rows(specifications, {Specs::kMeasurementColumn}).size(), 8u);

  m_pFrame->SendMessage(WM_COMMAND, ID_START);
  CCorvantManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  const bool ended = corvant::testing::ProcessUntil(
      [&] {
        return !manager->IsRunning() && !specifications.IsReadOnly() && !manager->GetSensitivitySpecs().empty() &&
               manager->GetSensitivitySpecs()[0].GetHasResults();
      },
      std::chrono::minutes(10));
  ASSERT_TRUE(ended) << ::testing::PrintToString(Output());
  EXPECT_FALSE(HasLine("Sensitivity analysis failed", 3));

  m_pFrame->SendMessage(WM_COMMAND, Params::ID_DISPLAY_RELATIVE);
  ASSERT_TRUE(SelectSpecification(specifications, "HighCutoff(V(out),3)"));
  // The corner moves by -1/2 with R1 and R2, by -1 with C2, not with C1.
  EXPECT_NEAR(Relative(parameters, "R1"), -0.5, 0.01);
  EXPECT_NEAR(Relative(parameters, "R2"), -0.5, 0.01);
  EXPECT_NEAR(Relative(parameters, "C1"), 0.0, 0.01);
  EXPECT_NEAR(Relative(parameters, "C2"), -1.0, 0.01);
  EXPECT_EQ(Rows(parameters, {Params::kComponentColumn}).front(), "C2") << "largest bar first";

  // The overshoot depends on Q alone: +pi with C1, -pi with C2.
  ASSERT_TRUE(SelectSpecification(specifications, "Overshoot(V(out))"));
  EXPECT_NEAR(Relative(parameters, "C1"), M_PI, 0.1);
  EXPECT_NEAR(Relative(parameters, "C2"), -M_PI, 0.1);
  EXPECT_NEAR(Relative(parameters, "R1"), 0.0, 0.05);
}

// A profile of many measurements: after a run from the window, each row,
// picked by a click on its header, shows its own measurement's results,
// and every measurement's record holds its own.
TEST_F(SensitivityEndToEndTest, EachOfManyMeasurementsShowsItsOwnResults) {
  constexpr int kMeasurements = 300;
  const std::string profile = PathOf("sallen_key/sallen_key.qxp");
  auto document = nlohmann::ordered_json::parse(corvant::platform::ReadFileContents(profile).value_or(""));
  auto& list = document["sensitivity"]["specifications"];
  list = nlohmann::ordered_json::array();
  const auto name = [](int k) { return "Max(V(out))+" + std::to_string(k); };
  for (int k = 0; k < kMeasurements; ++k)
    list.push_back({{"state", true}, {"profileName", "step.sim"}, {"name", name(k)}, {"severity", 1}});
  WriteFile("sallen_key/sallen_key.qxp", document.dump(2));

  CCorvantDoc* opened = Open(profile);
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(opened->ShowSensitivityFrame(SW_SHOW));
  Pump();
  auto* window = dynamic_cast<CSensitivitySplitterFrame*>(opened->GetSensitivityFrame());
  ASSERT_NE(window, nullptr);
  CSensitivityParametersView& parameters = *window->GetParametersView();
  CSensitivitySpecificationsView& specifications = *window->GetSpecificationsView();
  m_pFrame->SendMessage(WM_COMMAND, ID_START);
  CCorvantManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  const bool ended = corvant::testing::ProcessUntil(
      [&] {
        return !manager->IsRunning() && !specifications.IsReadOnly() &&
               manager->GetSensitivitySpecs().size() == kMeasurements &&
               manager->GetSensitivitySpecs().back().GetHasResults();
      },
      std::chrono::minutes(10));
  ASSERT_TRUE(ended) << ::testing::PrintToString(Output());

  // Each record: R1's "@Max" is the first measurement's plus the record's own offset.
  const auto atMax = [&](const CQXSensitivitySpecs& record) -> double {
    const auto* results = manager->FetchSensitivityResults(record.GetProfileName(), record.GetName());
    for (const CQXSensitivityParams& result : results ? *results : std::vector<CQXSensitivityParams>())
      if (result.GetRefDes() == "R1") return result.GetMax().GetValue();
    return NAN;
  };
  std::vector<CQXSensitivitySpecs>& records = manager->GetSensitivitySpecs();
  const double base = atMax(records[0]);
  ASSERT_TRUE(std::isfinite(base));
  for (CQXSensitivitySpecs& record : records) {
    const std::string measurement = record.GetName().str();
    const int k = std::stoi(measurement.substr(measurement.find('+') + 1));
    EXPECT_NEAR(atMax(record) - k, base, 1e-6) << measurement;
  }

  // Rows picked by their headers show their own measurement's results.
  for (int k : {0, 1, 17, 150, 298, 299}) {
    SCOPED_TRACE(name(k));
    ROWCOL row = 0;
    for (ROWCOL r = 1; r < specifications.GetRowCount() && row == 0; ++r)
      if (Cell(specifications, r, Specs::kMeasurementColumn) == name(k)) row = r;
    ASSERT_NE(row, 0u);
    // Scrolled to, as the scroll bar would, then clicked.
    specifications.SetTopRow(row);
    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(specifications, row));
    Pump();
    const std::string shown = Cell(parameters, RowOf(parameters, "R1"), Params::kMaxColumn);
    EXPECT_NEAR(CZWDoubleEx(shown.c_str(), 14).GetValue() - k, base, 0.05) << shown;
  }
}

// A measurement of a node the filter lacks: its row is flagged red with the
// reason as its tip while the corner's stays "Okay", the run ends as failed,
// and the reason survives the grid's save and the profile's reopening.
TEST_F(SensitivityEndToEndTest, AMeasurementWithoutValueIsFlaggedWithWhyAndKeepsItAcrossASave) {
  const std::string profile = PathOf("sallen_key/sallen_key.qxp");
  std::string text = corvant::platform::ReadFileContents(profile).value_or("");
  const std::string overshoot = "\"name\": \"Overshoot(V(out))\"";
  const auto at = text.find(overshoot);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, overshoot.size(), "\"name\": \"Max(V(nosuch))\"");
  WriteFile("sallen_key/sallen_key.qxp", text);

  CCorvantDoc* document = Open(profile);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->ShowSensitivityFrame(SW_SHOW));
  Pump();
  auto* window = dynamic_cast<CSensitivitySplitterFrame*>(document->GetSensitivityFrame());
  ASSERT_NE(window, nullptr);
  CSensitivitySpecificationsView& specifications = *window->GetSpecificationsView();
  m_pFrame->SendMessage(WM_COMMAND, ID_START);
  CCorvantManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  const bool ended = corvant::testing::ProcessUntil(
      [&] { return !manager->IsRunning() && !specifications.IsReadOnly() && !Output().empty() &&
                   Output().back().text.rfind("Analysis ", 0) == 0; },
      std::chrono::minutes(10));
  ASSERT_TRUE(ended) << ::testing::PrintToString(Output());
  EXPECT_EQ(Output().back().text.rfind("Analysis failed", 0), 0u) << ::testing::PrintToString(Output());
  EXPECT_FALSE(HasLine("Analysis complete", 1));

  // The status cells as the grid shows them: a red flag with the reason, an "Okay" beside the corner.
  const auto status = [&](const char* measurement) {
    const ROWCOL col = static_cast<ROWCOL>(specifications.FindColumn(Specs::kStatusColumn));
    for (ROWCOL row = 1; row < specifications.GetRowCount(); ++row) {
      if (Cell(specifications, row, Specs::kMeasurementColumn) != measurement) continue;
      const CGXStyle& style = specifications.LookupStyleRowCol(row, col);
      return std::make_pair(style.GetValue().str(), style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT).str());
    }
    return std::make_pair(std::string(), std::string());
  };
  const auto [flag, tip] = status("Max(V(nosuch))");
  EXPECT_EQ(flag, "#BMP(26836)");
  EXPECT_NE(tip.find("nosuch"), std::string::npos) << tip;
  EXPECT_EQ(status("HighCutoff(V(out),3)"), std::make_pair(std::string("#BMP(26837)"), std::string("Okay")));

  // The grid saved into the records and sent, as a save does, then the profile reopened.
  document->UpdateAllViewsHint(HintStoreGrids);
  document = SaveAndReopen(document);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(Manager()->RefreshSensitivity());
  bool found = false;
  for (CQXSensitivitySpecs& record : Manager()->GetSensitivitySpecs()) {
    if (record.GetName() != "Max(V(nosuch))") continue;
    found = true;
    EXPECT_EQ(record.GetSeverity(true), 8192);
    EXPECT_NE(record.GetNotes().str().find("nosuch"), std::string::npos) << record.GetNotes().str();
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace corvant::sensitivity::testing
