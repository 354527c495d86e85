#pragma once
// A parametric sweep as the scripted fake server holds it after a run: two
// swept parameters, a measurement and a trace with their per-run values,
// and the profile open with a window whose view the test names.

#include <string>
#include <vector>

#include "app/document/AnalysisWindows.h"
#include "app/tests/AppTestSupport.h"

namespace corvant::pplot::testing {

struct SweptItem {
  std::string group;
  std::string name;
  std::vector<double> values;
  std::string level;  // a parameter's sweep level; empty for a measurement
  bool trace = false;
  bool on = true;
};

class PlotResultsFixture : public corvant::app::testing::AppTest {
 protected:
  PlotResultsFixture();
  ~PlotResultsFixture() override;

  // R1::R (outer) and C1::C (inner1) over four runs, max(v(out)) and the
  // trace v(out) of "tran.sim".
  static std::vector<SweptItem> FilterSweep();
  // The server's parameters and measurements; before Open.
  void SetItems(const std::vector<SweptItem>& items);
  // Opens the profile and shows the plotter window with the view class as
  // its main view; the view, or null when it did not show.
  CView* OpenWindow(CRuntimeClass* viewClass);
  // The folder where the fake server keeps each simulation profile's data.
  std::string DataRoot() const { return PathOf("data"); }
  // Writes the sweep's "pp.dat" for the simulation profile.
  std::string WriteTraceData(const std::string& profileName);
  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages() const;

  CCorvantDoc* m_pDocument = nullptr;
};

}  // namespace corvant::pplot::testing
