/*
 * Sets up and drives the Monte Carlo analysis window for tests, on top of AppTest's fake server
 * and document handling. A test first fills the fake server's Monte Carlo data under its lock
 * (measurements with their run results, and the bin count), then calls OpenWindow, which opens a
 * saved design and shows the window. After that, the statistics grid and graph view are reached
 * through the frame, and tests read cells, type into them, click them or draw the graph. The
 * constructor registers the Monte Carlo window and two simulation profiles. The destructor closes
 * the documents and clears the settings page and print sections registrations.
 */
#include "montecarlo/tests/MonteCarloWindowTest.h"

#include <QCoreApplication>

#include "app/document/AnalysisWindows.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "montecarlo/RegisterMonteCarlo.h"
#include "platform/grid/GXControl.h"
#include "platform/mfc/RecordingDC.h"
#include "server/datamodel/MonteCarloData.h"

namespace corvant::montecarlo::testing {

// Every test starts with the "tran" and "ac" profiles and a bin count of "10", so a test only
// calls SetBins when it needs another count.
MonteCarloWindowTest::MonteCarloWindowTest() {
  RegisterMonteCarlo();
  AddSimulationProfile("tran", 0);
  AddSimulationProfile("ac", 1);
  SetBins("10");
}

MonteCarloWindowTest::~MonteCarloWindowTest() {
  // Documents are closed and pending messages pumped before the registrations are emptied, so the
  // closing window still finds what it registered.
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::MonteCarlo, {});
  corvant::app::RegisterPrintSections(AnalysisMonteCarlo, {});
}

void MonteCarloWindowTest::SetMeasurements(const std::vector<Measurement>& measurements) {
  // The lock covers the whole rebuild, and the list is cleared first, so each call replaces the
  // server's specifications rather than adding to them; every specification gets severity 1, and
  // the measurement's runs become its results.
  auto lock = m_fake.Lock();
  auto& list = m_fake.Data().profile.monteCarlo.specifications;
  list = {};
  for (const Measurement& measurement : measurements) {
    auto specification = std::make_unique<CMonteSpecification>();
    specification->setState(measurement.on);
    specification->setSeverity(1);
    specification->setProfileName(measurement.profile.c_str());
    specification->setName(measurement.name.c_str());
    specification->setResults(measurement.results);
    specification->setStartingRunNum(measurement.startingRun.c_str());
    specification->setMin(measurement.min.c_str());
    specification->setMax(measurement.max.c_str());
    list.Add(std::move(specification));
  }
}

void MonteCarloWindowTest::SetBins(const char* bins) {
  // The bin count is kept as text, as the settings hold it, and is written under the same lock as
  // the measurements.
  auto lock = m_fake.Lock();
  m_fake.Data().profile.monteCarlo.settings.setNumOfBins(bins);
}

bool MonteCarloWindowTest::OpenWindow() {
  // The design is written to disk and then opened, so the window comes from a document loaded the
  // way the program loads one.
  m_pDocument = Open(WriteFile("design.qxp", "saved"));
  if (!m_pDocument || !m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW)) return false;
  // Qt events are processed and MFC messages pumped, so the window's creation has finished before
  // Frame is checked; success means the frame exists, not only that showing it returned true.
  QCoreApplication::processEvents();
  Pump();
  return Frame() != nullptr;
}

CMonteCarloSplitterFrame* MonteCarloWindowTest::Frame() {
  // Null without a document, and also when the document's frame is not a splitter frame.
  return m_pDocument ? dynamic_cast<CMonteCarloSplitterFrame*>(m_pDocument->GetMonteCarloFrame()) : nullptr;
}

std::vector<std::string> MonteCarloWindowTest::StatisticsColumn(int id) {
  std::vector<std::string> values;
  CMonteCarloStatisticsView& view = Statistics();
  // Data rows start at 1 because row 0 is the header; Col maps the column id to the grid's column
  // index.
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
    values.push_back(view.GetValueRowCol(row, view.Col(id)).str());
  }
  return values;
}

std::string MonteCarloWindowTest::Cell(ROWCOL row, int id) {
  return Statistics().GetValueRowCol(row, Statistics().Col(id)).str();
}

void MonteCarloWindowTest::Type(ROWCOL row, int id, const char* text) {
  CMonteCarloStatisticsView& view = Statistics();
  // ASSERT_TRUE stops the helper at the first step that fails. The steps run as a user's would:
  // select the cell, start editing, put in the text, then transfer it, which runs the grid's
  // validation and end-of-edit handling.
  ASSERT_TRUE(view.SetCurrentCell(row, view.Col(id)));
  ASSERT_TRUE(view.StartEditing());
  view.GetCurrentCellControl()->SetCurrentText(text);
  ASSERT_TRUE(view.TransferCurrentCell());
}

void MonteCarloWindowTest::ClickStatistics(ROWCOL row, ROWCOL col) {
  // Button down and up land on the centre of the cell's rectangle, so the grid hit-tests them to
  // that cell.
  const CPoint at = Statistics().CalcRectFromRowCol(row, col).CenterPoint();
  Statistics().DoLButtonDown(MK_LBUTTON, at);
  Statistics().DoLButtonUp(MK_LBUTTON, at);
}

namespace {
// The view's drawing, reached through a member pointer of the class that
// declares it.
struct GraphDrawing : CMonteCarloGraphsView {
  using CMonteCarloGraphsView::OnDraw;
};
}  // namespace

void MonteCarloWindowTest::DrawGraph(CDC* dc) {
  // Lives until the draw call returns; it is used only when no context is given, so the layout
  // happens without a window.
  CRecordingDC recording;
  (Graphs().*(&GraphDrawing::OnDraw))(dc ? dc : &recording);
}

}  // namespace corvant::montecarlo::testing
