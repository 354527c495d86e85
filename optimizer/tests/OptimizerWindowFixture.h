#pragma once
// The optimizer window as the program opens it, over the scripted fake
// server: a profile whose optimizer runs (specifications and parameters of
// each run, the error curves) and design parts the test lists, the window
// shown, and its frame, panes and grids at hand.

#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "optimizer/OptimizerCurveFitView.h"
#include "optimizer/OptimizerGraphView.h"
#include "optimizer/OptimizerParametersView.h"
#include "optimizer/OptimizerSpecificationsView.h"
#include "optimizer/OptimizerSplitterFrame.h"

namespace corvant::optimizer::testing {

struct Spec {
  std::string profile{};
  std::string name{};
  std::string min{};
  std::string max{};
  std::string errorRel{};
  std::string notes = "Okay";
  int severity = 1;
  bool curveFit = false;
  std::string referenceFile{};
  std::string columnName{};
};

struct Param {
  std::string component{};
  std::string name{};
  std::string value{};
  std::string min{};
  std::string max{};
  std::string current{};
  std::string notes = "Okay";
  int severity = 1;
  std::string tableAlias{};
  std::string tableFile{};
};

// One run of the history (the last one given is the next run's inputs).
struct HistoryRun {
  std::vector<Spec> specs;
  std::vector<Param> params;
};

// A part of the design with its properties (name, value, min, max).
struct Part {
  std::string name{};
  std::string kind{};
  std::vector<std::vector<std::string>> properties;
};

class OptimizerWindowTest : public corvant::app::testing::AppTest {
 protected:
  OptimizerWindowTest();
  ~OptimizerWindowTest() override;

  // The server's runs, with error curves of one point per run (the errors
  // given by errorRel, the next run's DBL_MAX); before Open.
  void SetRuns(const std::vector<HistoryRun>& runs);
  void SetParts(const std::vector<Part>& parts);
  void SetEngine(int engine);
  // Opens a profile and shows the window; false when it did not show.
  bool OpenWindow(const std::string& name = "design.qxp");

  COptimizerSplitterFrame* Frame();
  COptimizerParametersView& Params() { return *Frame()->GetParametersView(); }
  COptimizerSpecificationsView& Specs() { return *Frame()->GetSpecificationsView(); }
  COptimizerCurveFitView& CurveFit() { return *Frame()->GetCurveFitView(); }
  COptimizerGraphView& Graph() { return *Frame()->GetGraphView(); }

  // A data column of a grid by its column id, top to bottom.
  static std::vector<std::string> Column(COptimizerGridView& view, int id);
  static std::string Cell(COptimizerGridView& view, ROWCOL row, int id);
  // As the user types the text into the cell and leaves it.
  static void Type(COptimizerGridView& view, ROWCOL row, int id, const char* text);
  // A weight or tolerance cell typed into by keys, each time from what it
  // holds: a number of 0 or more without a unit is taken and written out
  // whole; anything else is refused by name and the cell keeps its number.
  void ExpectNonNegativeNumberCell(COptimizerGridView& view, ROWCOL row, int id);
  // As a person picks the entry after the one chosen from a cell's list:
  // the grid scrolled sideways until the cell is in view, a click makes the
  // cell current, Alt+Down opens its list, Down and Enter take the entry and
  // Enter leaves the cell.
  static void PickFromList(COptimizerGridView& view, ROWCOL row, int id);
  // The tab brought to the front by a click on its label, as a person
  // shows the grid it holds.
  void ClickTab(int tab);
  // The "..." button of a row's cell pressed as a person presses it (the
  // cell's grid on the tab in front): a click on the cell, then on the button.
  static void PressCellButton(COptimizerGridView& view, ROWCOL row, int id);
  // A curve-fit row of the filter's response (DB(V(out)) of response.sim,
  // switched on, tolerance 1) as the first row of a Curve Fit grid that has
  // none yet, its tab brought to the front, the reference file picked with "..." (the
  // file dialog answered with the path) and the file's one waveform, "gain",
  // picked from Ref. Waveform's list, as a person sets such a row up.
  void AddResponseCurveFit(const std::string& reference);
  // The next run's parameters and specifications as the server holds them.
  std::vector<std::string> ServerParams(const std::string& field);
  std::vector<std::string> ServerSpecs(const std::string& field);
  // Whether the command is enabled, as the menus would ask.
  bool IsEnabled(UINT command);
  // Draws the graph on a recording context, which lays it out as the screen does.
  void DrawGraph();

  CCorvantDoc* m_pDocument = nullptr;
};

}  // namespace corvant::optimizer::testing
