// The filter example as a user runs it: R1 swept over 5k, 10k, 20k and 40k
// chosen in the selection dialog, a run on the real server and simulator,
// the corner frequency's range over the runs on the Measurements tab, and
// the corner plotted against R1 through the plot wizard and the engine's
// plot file.

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/manager/CorvantManager.h"
#include "app/tests/GridCellClicks.h"
#include "core/grid/QXClipboardData.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "pplot/PPlotParamSelectDlg.h"
#include "pplot/PPlotSheet.h"
#include "pplot/PPlotShared.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/PlotWizardPages.h"
#include "pplot/SweepValuesDlg.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

namespace fs = std::filesystem;

class PPlotEndToEndTest : public PPlotWindowTest {
 protected:
  PPlotEndToEndTest() {
    m_fake.Uninstall();
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
  double Number(const std::string& text) { return CZWDoubleEx(text.c_str(), 14).GetValue(); }

  // Opens the example's Parametric Plot window with R1's values chosen in
  // the selection dialog (by default four: a sweep of four runs), not yet run.
  void OpenSweepOfR1(const char* values = "Values:5k,10k,20k,40k") {
    m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
    ASSERT_NE(Frame(), nullptr);
    m_interaction.QueueDialogAnswer(IDOK, [values](platform::ModalDialog& run) {
      auto* dialog = dynamic_cast<CPPlotParamSelectDlg*>(mfc::ModalWindow(run));
      ASSERT_NE(dialog, nullptr);
      CParamGridWnd& grid = dialog->GetGrid();
      for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
        if (grid.GetValueRowCol(row, CParamGridWnd::kComponentCol).CompareNoCase("R1") != 0) continue;
        CSweepValuesDlg sweep;
        sweep.SetKind(kDiscreteSweep);
        sweep.SetSweepText(values);
        sweep.ParseSweepText(true);
        grid.TakeSweep(row, sweep);
      }
    });
    Parameters().ImportFromPropertyMap();
  }
};

TEST_F(PPlotEndToEndTest, TheFiltersCornerFollowsR1AcrossTheSweep) {
  OpenSweepOfR1();
  ASSERT_EQ(ParameterColumn(CPPlotParameterView::kComponentColumn), std::vector<std::string>{"R1"});
  EXPECT_EQ(ParameterColumn(CPPlotParameterView::kStepsColumn), std::vector<std::string>{"4"});
  EXPECT_EQ(Parameters().GetRunCount(), 4);
  ASSERT_EQ(MeasurementColumn(CPplotmsmtView::kMeasurementColumn), std::vector<std::string>{"HighCutoff(V(out),3)"})
      << "the measurement keeps the spelling the profile gives it";

  Manager()->SetCurrentType(AnalysisPPlot);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Measurements().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();

  // The corner is 1125.4 Hz at R1 = 10k and falls as R1 grows: its lowest
  // value is the run at 40k, its highest the run at 5k.
  const auto& measurements = Manager()->GetPPlotData().GetMeasurements();
  ASSERT_EQ(measurements.size(), 1u);
  EXPECT_EQ(measurements[0].GetName(), "HighCutoff(V(out),3)") << "the grid gives the measurement back as written";
  const std::vector<CZWDoubleEx>& runs = measurements[0].GetRunValues();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_NEAR(runs[1].GetValue(), 1125.4, 1125.4 * 0.005);
  const double low = Number(MeasurementColumn(CPplotmsmtView::kMinColumn)[0]);
  const double high = Number(MeasurementColumn(CPplotmsmtView::kMaxColumn)[0]);
  EXPECT_NEAR(low, runs[3].GetValue(), 1e-9 * low);
  EXPECT_NEAR(high, runs[0].GetValue(), 1e-9 * high);
  EXPECT_LT(low, runs[2].GetValue());
  EXPECT_GT(high, runs[1].GetValue());
  EXPECT_TRUE(CPPlotSplitterFrame::AnyParameterHasValues());

  // The corner against R1: the one profile, R1 on X, the corner on Y; with
  // no swept parameter left the Y page finishes.
  CPlotInformationVw* plots = Frame()->GetPlotInformationView();
  ASSERT_NE(plots, nullptr);
  const auto pick = [](platform::ModalDialog& run, const char* text) {
    auto* sheet = dynamic_cast<CPPlotSheet*>(mfc::ModalWindow(run));
    ASSERT_NE(sheet, nullptr);
    auto* page = dynamic_cast<CPlotWizardPage*>(sheet->GetActivePage());
    ASSERT_NE(page, nullptr);
    CComboBox* combo = page->Combo();
    const int index = *text ? combo->FindString(-1, text) : 0;
    ASSERT_GE(index, 0) << text;
    // As a user picks it, so the page hears of the choice.
    auto* widget = qobject_cast<QComboBox*>(combo->GetWidget());
    ASSERT_NE(widget, nullptr);
    widget->setCurrentIndex(index);
    emit widget->activated(index);
  };
  m_interaction.QueueDialogAnswer(ID_WIZNEXT, [&](platform::ModalDialog& run) { pick(run, ""); });
  m_interaction.QueueDialogAnswer(ID_WIZNEXT, [&](platform::ModalDialog& run) { pick(run, "R1::"); });
  m_interaction.QueueDialogAnswer(ID_WIZFINISH, [&](platform::ModalDialog& run) { pick(run, ""); });
  ASSERT_TRUE(plots->AddPlot(1));
  const CQXPPlotSettings* plot = Manager()->GetPPlotData().GetPlot(1);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetStatus(), PPLOT_STATUS_VALID);

  // The engine writes the plot beside the session's sweep table for the
  // viewer (whose arguments the plot information tests check against a
  // stand-in viewer), in the data of the session's runs, never beside the
  // profile.
  const fs::path plotFile = fs::path(Manager()->SweepTablePath()).parent_path() / "CurrentPlot1.csd";
  plots->DisplayPlot(1);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  ASSERT_TRUE(fs::exists(plotFile)) << ::testing::PrintToString(Output());
  EXPECT_GT(fs::file_size(plotFile), 0u);
  EXPECT_EQ(plotFile.parent_path(), m_dir / "sallen_key" / "sallen_key.$xp-data");

  // R1's sweep changed (Modify Sweep Details in the menu) leaves the plot
  // stale, and its tip says so in words: the sweep changed, not the corner
  // on the Y axis, which waits for the next run.
  CPPlotParameterView& parameters = Parameters();
  ASSERT_TRUE(corvant::app::testing::ClickCell(parameters, 1, parameters.Col(CPPlotParameterView::kComponentColumn)));
  m_interaction.QueueDialogAnswer(IDOK, [](platform::ModalDialog& run) {
    auto* dialog = dynamic_cast<CSweepValuesDlg*>(mfc::ModalWindow(run));
    ASSERT_NE(dialog, nullptr);
    dialog->GetValueList().AddString("80000");
  });
  ASSERT_TRUE(ChooseCommand(kModifySweepCommand));
  Pump();
  ASSERT_EQ(ParameterColumn(CPPlotParameterView::kStepsColumn), std::vector<std::string>{"5"});
  ASSERT_NE(Manager()->GetPPlotData().GetPlot(1), nullptr);
  EXPECT_EQ(Manager()->GetPPlotData().GetPlot(1)->GetStatus(), PPLOT_STATUS_STALE);
  EXPECT_EQ(plots->LookupStyleRowCol(1, plots->Col(CPlotInformationVw::kStatusColumn))
                .GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)
                .str(),
            "The plot does not match the sweep results: the sweep has not run since it last changed.");
}

// A resistor swept through 0 and below is refused at Start, before anything
// runs: the output names the values it cannot take, and so does the row's
// red flag, through a save, until the sweep changes. The sweep dialog the
// row opens refuses such values at OK.
TEST_F(PPlotEndToEndTest, AResistorSweptThroughZeroIsRefusedBeforeTheRun) {
  OpenSweepOfR1("Values:-1k,0,1k");
  ASSERT_EQ(ParameterColumn(CPPlotParameterView::kStepsColumn), std::vector<std::string>{"3"});
  ClearOutput();
  Manager()->SetCurrentType(AnalysisPPlot);
  EXPECT_FALSE(Manager()->StartRun());
  Pump();
  EXPECT_FALSE(Manager()->IsRunning());
  const std::string reason = "R1::r: a resistor takes only values above 0, and the sweep gives it -1k and 0";
  EXPECT_TRUE(HasLine("Parameter error: " + reason, 3)) << ::testing::PrintToString(Output());
  EXPECT_FALSE(HasLine("Analysis complete", 1));
  CPPlotParameterView& view = Parameters();
  const auto flag = [&view] { return view.GetValueRowCol(1, view.Col(CPPlotParameterView::kStatusColumn)).str(); };
  const auto tip = [&view] {
    return view.LookupStyleRowCol(1, view.Col(CPPlotParameterView::kStatusColumn))
        .GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)
        .str();
  };
  EXPECT_EQ(flag(), "#BMP(26836)") << "red";
  EXPECT_EQ(tip(), reason);

  // Saved, the profile keeps the reason, and the row its flag.
  ASSERT_TRUE(Manager()->WriteSettings(nullptr));
  Pump();
  EXPECT_EQ(flag(), "#BMP(26836)");
  ASSERT_EQ(Manager()->GetPPlotData().GetParameters().size(), 1u);
  EXPECT_EQ(Manager()->GetPPlotData().GetParameters()[0].GetNotes().str(), reason);

  // Modify Sweep Details: the dialog refuses 0 for the resistor, and takes
  // values above it; the row is then Okay.
  ASSERT_TRUE(view.SetCurrentCell(1, view.Col(CPPlotParameterView::kValuesColumn)));
  view.OnMovedCurrentCell(1, view.Col(CPPlotParameterView::kValuesColumn));
  m_interaction.QueueDialogAnswer(IDOK, [this](platform::ModalDialog& run) {
    auto* dialog = dynamic_cast<CSweepValuesDlg*>(mfc::ModalWindow(run));
    ASSERT_NE(dialog, nullptr);
    m_interaction.QueueMessageBoxAnswer(IDOK);
    dialog->SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
    EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("A resistor takes only values above 0"), std::string::npos)
        << m_interaction.MessageBoxes()[0].text;
    dialog->GetValueList().ResetContent();
    for (const char* value : {"1000", "2000"}) dialog->GetValueList().AddString(value);
  });
  view.EditSweepValues();
  EXPECT_EQ(ParameterColumn(CPPlotParameterView::kValuesColumn), std::vector<std::string>{"Values:1000,2000"});
  EXPECT_EQ(flag(), "#BMP(26837)") << "green";
  EXPECT_EQ(Manager()->GetPPlotData().GetParameters()[0].GetNotes().str(), "Okay");
}

// A measurement of another simulation profile sent to the parametric plot
// (Send To) after a run starts no run of its own: only Start simulates, and
// the output says so.
TEST_F(PPlotEndToEndTest, AMeasurementSentAfterARunWaitsForStartWhenTheKeptRunsCannotGiveIt) {
  OpenSweepOfR1();
  Manager()->SetCurrentType(AnalysisPPlot);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return Manager()->IsIdle() && !Measurements().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();
  ClearOutput();
  // As another analysis's grid copies its row and Send To hands it over.
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  clipboard.Clear();
  clipboard.Add(0, "On/Off", "1");
  clipboard.Add(0, "Profile", "step.sim");
  clipboard.Add(0, "Measurement", "Overshoot(V(out))");
  clipboard.SetCopiedRowCount(1);
  CDWordArray rows;
  Measurements().GetPasteTargetRows(rows);
  Measurements().RemoveDuplicateClipboardRows(rows);
  ASSERT_TRUE(Measurements().PasteRowsAtEnd(rows));
  Measurements().AfterRowsPasted(2, 2);
  Pump();
  EXPECT_TRUE(Manager()->IsIdle());
  std::vector<std::string> texts;
  for (const auto& line : Output()) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "The values of step.sim::Overshoot(V(out)) come with the next run of the parametric plot "
                       "(Start): the kept runs cannot give them, the sweep kept no run of step.sim."}));
  EXPECT_FALSE(Measurements().IsReadOnly()) << "no run started";
  const auto& measurements = Manager()->GetPPlotData().GetMeasurements();
  ASSERT_EQ(measurements.size(), 2u);
  EXPECT_EQ(measurements[0].GetRunValues().size(), 4u);
  EXPECT_TRUE(measurements[1].GetRunValues().empty()) << "nothing was simulated for " << measurements[1].GetName();
}

// The swept part and its plot item keep the spelling the profile gives them
// (R1, R1::r) through a run and a save, as the run's values do: the grid
// shows them so, and the saved profile names one part by one name.
TEST_F(PPlotEndToEndTest, TheSweptPartAndItsPlotItemAreSavedAsWrittenAfterARun) {
  const fs::path profile = m_dir / "sallen_key" / "sallen_key.qxp";
  m_pDocument = Open(profile.string());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(ParameterColumn(CPPlotParameterView::kComponentColumn), std::vector<std::string>{"R1"});
  Manager()->SetCurrentType(AnalysisPPlot);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Measurements().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();
  EXPECT_EQ(ParameterColumn(CPPlotParameterView::kComponentColumn), std::vector<std::string>{"R1"});
  ASSERT_TRUE(m_pDocument->DoFileSave());

  const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(profile), nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  const nlohmann::json& plotter = saved["parametricPlot"];
  ASSERT_EQ(plotter["parameters"].size(), 1u) << plotter.dump(1);
  EXPECT_EQ(plotter["parameters"][0]["refDes"], "R1");
  EXPECT_EQ(plotter["parameters"][0]["paramName"], "r");
  std::vector<std::string> items, runs;
  for (const auto& item : plotter["plotInfo"]["plots"][0]["items"]) items.push_back(item["name"]);
  for (const auto& run : plotter["runValues"]) runs.push_back(run["fullName"]);
  EXPECT_EQ(items, (std::vector<std::string>{"R1::r", "response.sim::HighCutoff(V(out),3)"}));
  EXPECT_EQ(runs.front(), "R1::r") << plotter.dump(1);
}

}  // namespace
}  // namespace corvant::pplot::testing
