/*
 * Builds the parametric-plot window over the scripted fake server. The constructor registers the
 * plot module, adds a simulation profile, writes an ini with a sweep limit, and sets file-path
 * slots 1 and 11 to files in the sandbox. The Set methods replace the fake server's parameter,
 * specification and design-part lists under its lock, so they must run before OpenWindow.
 * OpenWindow opens a saved design and shows the window, and the accessors then read its panes and
 * the message boxes shown.
 */
#include "pplot/tests/PPlotWindowTest.h"

#include <QCoreApplication>
#include <QTest>
#include <fstream>

#include "app/document/AnalysisWindows.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "foundation/ini/SimulatorIni.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "pplot/RegisterPPlot.h"
#include "pplot/SweepParamPage.h"
#include "server/datamodel/PPlotData.h"

namespace corvant::pplot::testing {

PPlotWindowTest::PPlotWindowTest() {
  RegisterPPlot();
  AddSimulationProfile("ac", 2);
  SetIni("MAXIMUM PARAMETRIC SWEEPS=1000\n");
  // The lock guards the fake's data and is held until the constructor returns, so the server never
  // sees the paths half set.
  auto lock = m_fake.Lock();
  m_fake.Data().filePaths[1] = PathOf("filter.cir");
  m_fake.Data().filePaths[11] = PathOf("filter.tbl");
}

PPlotWindowTest::~PPlotWindowTest() {
  // Closing the documents posts events that Pump then runs; the settings page and print sections
  // registered for the module are then reset to empty so no later test inherits them.
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Sweep, {});
  corvant::app::RegisterPrintSections(AnalysisPPlot, {});
  CSweepParamPage::ForgetMissingIniReport();
}

// A null limit line writes only the section header, so the ini has no limit key at all.
void PPlotWindowTest::SetIni(const char* limitLine) {
  const std::string text = std::string("[TEVRA CORVANT]\n") + (limitLine ? limitLine : "");
  const std::string ini = WriteFile("Tevra.ini", text);
  corvant::platform::SetEnv("TEVRAINIPATH", ini);
  // The program may resolve the ini somewhere other than the variable's path; writing the same
  // text there too makes whichever file it reads agree, and binary mode keeps the newlines
  // untranslated.
  const std::string used = GetSimulatorIniPath();
  if (!used.empty()) std::ofstream(used, std::ios::binary | std::ios::trunc) << text;
}

// No file was ever written at this path, so the program finds no ini.
void PPlotWindowTest::RemoveIni() { corvant::platform::SetEnv("TEVRAINIPATH", PathOf("nowhere/Tevra.ini")); }

void PPlotWindowTest::SetParameters(const std::vector<Parameter>& parameters) {
  auto lock = m_fake.Lock();
  auto& list = m_fake.Data().profile.parametricPlot.parameters;
  // Emptying the list first makes each call replace the records rather than append to them.
  list = {};
  for (const Parameter& parameter : parameters) {
    auto record = std::make_unique<CPplotParameter>();
    record->setState(parameter.on ? 1 : 0);
    record->setRefDes(parameter.component.c_str());
    record->setParamName(parameter.name.c_str());
    record->setSweepType(parameter.kind);
    record->setPoints(parameter.points.c_str());
    record->setSweepVariable(parameter.level.c_str());
    record->setNotes("Okay");
    list.Add(std::move(record));
  }
}

void PPlotWindowTest::SetMeasurements(const std::vector<Measurement>& measurements) {
  auto lock = m_fake.Lock();
  auto& list = m_fake.Data().profile.parametricPlot.specifications;
  list = {};
  for (const Measurement& measurement : measurements) {
    auto record = std::make_unique<CPplotSpecification>();
    record->setState(measurement.on ? 1 : 0);
    record->setProfileName(measurement.profile.c_str());
    record->setName(measurement.name.c_str());
    // A record is a measurement exactly when it is not a trace.
    record->setIsMeasurement(!measurement.trace);
    record->setNotes("Okay");
    list.Add(std::move(record));
  }
}

// Each pair becomes a part of kind "R" whose single property "r" holds the value text; earlier
// parts are cleared first.
void PPlotWindowTest::SetResistors(const std::vector<std::pair<std::string, std::string>>& parts) {
  auto lock = m_fake.Lock();
  auto& design = m_fake.Data().design;
  design.parts.clear();
  for (const auto& [name, value] : parts) {
    corvant::server::DesignPartInfo part;
    part.name = name;
    part.kind = "R";
    corvant::server::DesignPropertyInfo property;
    property.name = "r";
    property.value = value;
    part.properties.push_back(property);
    design.parts.push_back(part);
  }
}

bool PPlotWindowTest::OpenWindow() {
  m_pDocument = Open(WriteFile("design.qxp", "saved"));
  // Fails when the design does not open or the window does not show; otherwise queued Qt events
  // and then the program's own messages run before the frame is checked.
  if (!m_pDocument || !m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW)) return false;
  QCoreApplication::processEvents();
  Pump();
  return Frame() != nullptr;
}

CPPlotSplitterFrame* PPlotWindowTest::Frame() {
  // Null when no document is open or its plot frame is not a splitter frame; Parameters and
  // Measurements dereference this result unchecked.
  return m_pDocument ? dynamic_cast<CPPlotSplitterFrame*>(m_pDocument->GetPPlotFrame()) : nullptr;
}

void PPlotWindowTest::ClickInstructionsRow(CPPlotGridView& view, ROWCOL col) {
  QWidget* grid = view.GetWidget();
  // The window must be active for the mouse event to reach the grid; a failed wait returns early
  // through the assertion.
  grid->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
  // The row just below the data, e.g. row 4 when 3 rows hold data; x is the column's right edge
  // taken from the header row.
  const auto row = static_cast<ROWCOL>(view.GetDataRowCount() + 1);
  const int x = view.CalcRectFromRowCol(0, col).right;
  const int y = view.CalcRectFromRowCol(row, col).CenterPoint().y;
  QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  corvant::testing::ProcessPending();
}

bool PPlotWindowTest::ChooseCommand(UINT id) {
  // A disabled command is never sent; an enabled one goes to the main frame, which routes it.
  if (!corvant::testing::UpdateCommand(*m_pFrame, id, TRUE).enabled) return false;
  m_pFrame->SendMessage(WM_COMMAND, id);
  corvant::testing::ProcessPending();
  return true;
}

std::vector<std::string> PPlotWindowTest::ParameterColumn(int id) {
  std::vector<std::string> values;
  CPPlotParameterView& view = Parameters();
  // Row 0 is the header, so data runs from row 1 to the data row count; an empty grid gives an
  // empty vector.
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
    values.push_back(view.GetValueRowCol(row, view.Col(id)).str());
  }
  return values;
}

std::vector<std::string> PPlotWindowTest::MeasurementColumn(int id) {
  std::vector<std::string> values;
  CPplotmsmtView& view = Measurements();
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
    values.push_back(view.GetValueRowCol(row, view.Col(id)).str());
  }
  return values;
}

std::vector<std::string> PPlotWindowTest::Boxes() const {
  std::vector<std::string> texts;
  for (const auto& box : m_interaction.MessageBoxes()) texts.push_back(box.text);
  return texts;
}

}  // namespace corvant::pplot::testing
