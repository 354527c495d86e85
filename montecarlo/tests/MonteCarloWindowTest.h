#pragma once
// The Monte Carlo window as the program opens it, over the scripted fake
// server: a profile whose Monte Carlo measurements the test lists with their
// run values, the window shown, and its frame, panes and grids at hand.

#include <string>
#include <utility>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "platform/mfc/DC.h"
#include "montecarlo/MonteCarloGraphsView.h"
#include "montecarlo/MonteCarloRawMeasView.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "montecarlo/MonteCarloStatisticsView.h"

namespace corvant::montecarlo::testing {

// A measurement as the server holds it.
struct Measurement {
  Measurement(std::string profileName, std::string expression, std::vector<double> runs, bool enabled = true)
      : profile(std::move(profileName)), name(std::move(expression)), results(std::move(runs)), on(enabled) {}

  std::string profile;
  std::string name;
  std::vector<double> results;
  bool on = true;
  std::string startingRun = "1";
  std::string min;
  std::string max;
};

class MonteCarloWindowTest : public corvant::app::testing::AppTest {
 protected:
  MonteCarloWindowTest();
  ~MonteCarloWindowTest() override;

  // The server's measurements and simulation profiles; before Open.
  void SetMeasurements(const std::vector<Measurement>& measurements);
  void SetBins(const char* bins);
  // Opens the profile and shows the window; false when it did not show.
  bool OpenWindow();

  CMonteCarloSplitterFrame* Frame();
  CMonteCarloStatisticsView& Statistics() { return *Frame()->GetStatisticsView(); }
  CMonteCarloRawMeasView& Raw() { return *Frame()->GetRawMeasView(); }
  CMonteCarloGraphsView& Graphs() { return *Frame()->GetGraphsView(); }

  // A data column of a grid by its column id, top to bottom.
  std::vector<std::string> StatisticsColumn(int id);
  std::string Cell(ROWCOL row, int id);
  // As the user types the text into the cell and leaves it.
  void Type(ROWCOL row, int id, const char* text);
  // A click on a cell of the statistics grid (column 0: the row's header).
  void ClickStatistics(ROWCOL row, ROWCOL col);
  // Draws the graph (on a recording context when none is given), which lays
  // its chart out as the screen does.
  void DrawGraph(CDC* dc = nullptr);

  CCorvantDoc* m_pDocument = nullptr;
};

}  // namespace corvant::montecarlo::testing
