// A sweep of the filter example over both its simulation profiles, run to
// its end and saved (Ctrl+S), then started again with its window open,
// stopped by File > Close while its runs are held at one profile's batch,
// and saved on the way out (OK, then Yes). A profile whose runs were made is
// saved with what they measured; one whose runs the stop kept from starting
// keeps the results of the last save and the data file they were measured
// from, as the profile opened again shows. A first sweep stopped from the
// Analysis menu at the same places flags a measurement it stopped as a
// warning. On the real server.

#include <QTest>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/AppTestSupport.h"
#include "app/tests/HeldSimulation.h"
#include "platform/grid/GXStyle.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/PplotmsmtView.h"
#include "pplot/RegisterPPlot.h"
#include "server/engines/pplot/files/ValueTable.h"
#include "server/interface/IQXServer.h"
#include "server/services/SimDataFile.h"

namespace corvant::pplot::testing {
namespace {

constexpr auto kStopLimit = std::chrono::minutes(2);
constexpr const char* kCornerColumn = "response.sim::HighCutoff(V(out),3)";
constexpr const char* kOvershootColumn = "step.sim::Overshoot(V(out))";
constexpr const char* kStepData = "step/pp.dat";
constexpr const char* kResponseData = "response/pp.dat";

using Columns = std::map<std::string, std::vector<double>>;

// Where the runs of the second sweep wait for the stop: the batches that
// pass first (response.sim's runs are the first batch, step.sim's the next).
struct Hold {
  const char* name;
  int batchesBefore;
  // Whether the runs of response.sim are made before the stop.
  bool responseRuns;
};
void PrintTo(const Hold& hold, std::ostream* out) { *out << hold.name; }

class PPlotStoppedSaveTest : public corvant::app::testing::AppTest, public ::testing::WithParamInterface<Hold> {
 protected:
  PPlotStoppedSaveTest() {
    RegisterPPlot();
    m_fake.Uninstall();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    // R1 over twenty values, measured in both simulation profiles.
    nlohmann::json profile = nlohmann::json::parse(corvant::testing::ReadFile(Profile()));
    profile["simulationProfiles"] = {"response.sim", "step.sim"};
    nlohmann::json& plot = profile["parametricPlot"];
    plot["parameters"][0]["sweepType"] = 1;
    plot["parameters"][0]["points"] = "5k,6.9k,0.1k";
    plot["specifications"].push_back(
        {{"state", 1}, {"profileName", "step.sim"}, {"name", "Overshoot(V(out))"}, {"isMeasurement", true}});
    corvant::testing::WriteFile(Profile(), profile.dump(1));
  }

  std::string Profile() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }
  std::string Table() const { return (m_dir / "sallen_key" / "sallen_key.tbl").string(); }
  std::filesystem::path SavedData(const char* place) const { return m_dir / "sallen_key" / "sallen_key-data" / place; }
  nlohmann::json Saved() const { return nlohmann::json::parse(corvant::testing::ReadFile(Profile())); }

  // The saved profile's run values, by full name.
  Columns SavedRunValues() const {
    Columns columns;
    const nlohmann::json profile = Saved();
    for (const nlohmann::json& column : profile.at("parametricPlot").at("runValues"))
      columns[column.at("fullName").get<std::string>()] = column.at("values").get<std::vector<double>>();
    return columns;
  }
  // The saved sweep table's columns, by full name.
  Columns SavedTable() const {
    std::vector<server::RunValues> read;
    std::string error;
    EXPECT_TRUE(server::pplot::ParseValueTable(corvant::testing::ReadFile(Table()), read, error)) << error;
    Columns columns;
    for (server::RunValues& column : read) columns[column.fullName] = std::move(column.values);
    return columns;
  }
  std::string SavedNotes(const char* name) const {
    const nlohmann::json profile = Saved();
    for (const nlohmann::json& item : profile.at("parametricPlot").at("specifications")) {
      if (item.value("name", "") == name) return item.value("notes", "");
    }
    return {};
  }
  // The stamp the saved profile records of a data file.
  std::string RecordedStamp(const char* place) const {
    return Saved().value("dataFiles", nlohmann::json::object()).value(place, "");
  }
  std::string StampOf(const char* place) const {
    std::string stamp;
    EXPECT_TRUE(server::ReadDataFileStamp(SavedData(place).string(), stamp)) << place;
    return stamp;
  }
  // The values the window's records hold of a measurement.
  std::vector<double> ShownValues(const char* fullName) {
    std::vector<double> values;
    if (const CQXPPlotMeasurementData* measurement = Manager()->GetPPlotData().FindMeasurement(fullName)) {
      for (const CZWDoubleEx& value : measurement->GetRunValues()) values.push_back(value.GetValue());
    }
    return values;
  }

  void PressStart() {
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    Pump();
  }

  corvant::testing::ScopedEnvironment m_environment;
  std::optional<corvant::app::testing::HeldSimulation> m_held;
};

TEST_P(PPlotStoppedSaveTest, ASweepStoppedByCloseSavesWhatItMeasuredAndKeepsWhatItNeverStarted) {
  const Hold& hold = GetParam();
  CCorvantDoc* document = Open(Profile());
  ASSERT_NE(document, nullptr);
  document->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
  Pump();
  // A first sweep, saved with Ctrl+S: the results a later save replaces.
  const int finished = Manager()->GetFinishedRunCount();
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kStopLimit))
      << ::testing::PrintToString(Output());
  Pump();
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_S, Qt::ControlModifier);
  Pump();
  const Columns first = SavedRunValues();
  ASSERT_EQ(first.at(kOvershootColumn).size(), 20u);
  ASSERT_EQ(first.at(kCornerColumn).size(), 20u);
  const std::string stepStamp = RecordedStamp(kStepData), responseStamp = RecordedStamp(kResponseData);
  ASSERT_FALSE(stepStamp.empty());
  ASSERT_FALSE(responseStamp.empty());

  m_held->CloseAfter(hold.batchesBefore);
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kStopLimit));
  std::vector<double> measured;
  ASSERT_EQ(Manager()->GetServer()->GetPPlotController()->GetRunValues(kCornerColumn, measured), 0);
  ASSERT_EQ(measured.size(), 20u);

  // OK stops the run and closes the profile; Yes saves it.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning(); }, kStopLimit));
  });
  m_interaction.QueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
  Pump();
  ASSERT_EQ(OpenDocument(), nullptr) << "closed";

  Columns saved = SavedRunValues();
  EXPECT_EQ(saved["R1::r"], first.at("R1::r"));
  EXPECT_EQ(saved[kCornerColumn], measured) << "what the runs measured, or what the last save holds";
  EXPECT_EQ(saved[kOvershootColumn], first.at(kOvershootColumn)) << "no run of step.sim was made";
  EXPECT_EQ(SavedNotes("Overshoot(V(out))"), "Okay");
  EXPECT_EQ(SavedNotes("HighCutoff(V(out),3)"), "Okay");
  EXPECT_EQ(SavedTable(), saved) << "the sweep table holds them too";
  EXPECT_EQ(RecordedStamp(kStepData), stepStamp) << "the data the overshoot was measured from";
  EXPECT_EQ(StampOf(kStepData), stepStamp);
  EXPECT_EQ(RecordedStamp(kResponseData) == responseStamp, !hold.responseRuns);
  EXPECT_EQ(StampOf(kResponseData), RecordedStamp(kResponseData));

  // Opened again, the profile shows them, its data found.
  document = Open(Profile());
  ASSERT_NE(document, nullptr);
  Pump();
  EXPECT_EQ(ShownValues(kOvershootColumn), first.at(kOvershootColumn));
  EXPECT_EQ(ShownValues(kCornerColumn), saved[kCornerColumn]);
  for (const corvant::app::testing::OutputLine& line : Output()) EXPECT_LT(line.kind, 2) << line.text;
}

// The flag and tip of each measurement row's status cell, by measurement.
std::map<std::string, std::pair<std::string, std::string>> MeasurementStatus(CCorvantDoc& document) {
  std::map<std::string, std::pair<std::string, std::string>> status;
  auto* frame = dynamic_cast<CPPlotSplitterFrame*>(document.GetAnalysisWindow(AnalysisPPlot));
  CPplotmsmtView* view = frame ? frame->GetMeasurementsView() : nullptr;
  if (!view) return status;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view->GetDataRowCount()); ++row) {
    CGXStyle style;
    view->ComposeStyleRowCol(row, view->Col(CPplotmsmtView::kStatusColumn), &style);
    status[view->GetValueRowCol(row, view->Col(CPplotmsmtView::kMeasurementColumn)).str()] = {
        style.GetValue().str(), CString(style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)).str()};
  }
  return status;
}

// The first sweep stopped from the Analysis menu, its window open, while
// its runs are held: a measurement none of whose runs the stop let be made
// says so with the yellow flag of a warning, as a stopped Monte Carlo row
// does, not the red one of a failure; one whose runs were all made is Okay.
// So again after Ctrl+S and a new open.
TEST_P(PPlotStoppedSaveTest, AMeasurementOfAStoppedSweepWarnsAsAStoppedMonteCarloRowDoes) {
  const Hold& hold = GetParam();
  CCorvantDoc* document = Open(Profile());
  ASSERT_NE(document, nullptr);
  document->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
  Pump();
  const int finished = Manager()->GetFinishedRunCount();
  m_held->CloseAfter(hold.batchesBefore);
  PressStart();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kStopLimit));
  const bool stopped = corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&Analysis", "St&op") &&
                       corvant::testing::ProcessUntil([&] { return Manager()->IsStopRequested(); });
  m_held->Open();
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, kStopLimit));
  Pump();

  using Status = std::pair<std::string, std::string>;
  const Status stoppedFirst = {"#BMP(26838)", "The analysis stopped before these runs were made."};
  const std::map<std::string, Status> expected = {
      {"HighCutoff(V(out),3)", hold.responseRuns ? Status{"#BMP(26837)", "Okay"} : stoppedFirst},
      {"Overshoot(V(out))", stoppedFirst}};
  EXPECT_EQ(MeasurementStatus(*document), expected);
  document = SaveAndReopen(document);
  ASSERT_NE(document, nullptr);
  document->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
  Pump();
  EXPECT_EQ(MeasurementStatus(*document), expected);
}

INSTANTIATE_TEST_SUITE_P(Holds, PPlotStoppedSaveTest,
                         ::testing::Values(Hold{"AtStepSimsRuns", 1, true}, Hold{"AtResponseSimsRuns", 0, false}),
                         [](const ::testing::TestParamInfo<Hold>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvant::pplot::testing
