#pragma once
// The parametric-plot window as the program opens it, over the scripted fake
// server: a profile whose swept parameters and measurements the test lists,
// a design with a property map, the window shown, and its frame and panes
// at hand.

#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "messages/tests/SourceCatalogs.h"
#include "pplot/PPlotParameterView.h"
#include "pplot/PPlotSplitterFrame.h"
#include "pplot/PplotmsmtView.h"

namespace corvant::pplot::testing {

// A swept parameter as the server holds it.
struct Parameter {
  std::string component;
  std::string name;
  int kind = 0;
  std::string points;  // "1k,2k"
  std::string level = "outer";
  bool on = true;
};

// A measurement or trace as the server holds it.
struct Measurement {
  std::string profile;
  std::string name;
  bool on = true;
  bool trace = false;
};

class PPlotWindowTest : public corvant::app::testing::AppTest {
 protected:
  PPlotWindowTest();
  ~PPlotWindowTest() override;

  // The server's records; before OpenWindow.
  void SetParameters(const std::vector<Parameter>& parameters);
  void SetMeasurements(const std::vector<Measurement>& measurements);
  // The design's resistors with their values: name and value text.
  void SetResistors(const std::vector<std::pair<std::string, std::string>>& parts);
  // The simulator's ini file with the sweep limit line (none: no key), or
  // no ini file at all.
  void SetIni(const char* limitLine);
  void RemoveIni();
  // Opens the profile and shows the window; false when it did not show.
  bool OpenWindow();

  CPPlotSplitterFrame* Frame();
  CPPlotParameterView& Parameters() { return *Frame()->GetParameterView(); }
  CPplotmsmtView& Measurements() { return *Frame()->GetMeasurementsView(); }

  // A left click with the mouse on the row below a grid's data rows (the one
  // that says what a click on it does), where the column's right border lies
  // hidden under the row, as people click it too; the events it posts run.
  static void ClickInstructionsRow(CPPlotGridView& view, ROWCOL col);

  // A command chosen from the program's menu: false when the menu shows it
  // disabled; otherwise the main window routes it to the active window, and
  // the events it posts run.
  bool ChooseCommand(UINT id);

  // A data column of the parameter grid, top to bottom.
  std::vector<std::string> ParameterColumn(int id);
  std::vector<std::string> MeasurementColumn(int id);
  // The texts of the message boxes shown so far.
  std::vector<std::string> Boxes() const;
  // Whether a box's text holds the message's text (after its code).
  static bool Says(const std::string& box, const std::string& text) { return box.find(text) != std::string::npos; }

  corvant::testing::ScopedEnvironment m_environment;
  corvant::messages::testing::SourceCatalogs m_catalogs;
  CCorvantDoc* m_pDocument = nullptr;
};

}  // namespace corvant::pplot::testing
