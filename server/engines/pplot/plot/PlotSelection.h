#pragma once
// What one plot of the plot information draws, and from which runs: the item
// on the X axis, the measurement or trace on the Y axis, the parameter that
// makes one curve per value ("Parameter"), and the parameters held at a value
// ("Constant=<value>"). A plot whose X item is no swept parameter or
// measurement ("Time", "Frequency", a DC sweep's source) draws its Y trace
// over the runs' scale; any other draws the Y measurement against the X item,
// one point per run.
//
// The runs drawn are those whose held parameters have their values: the
// value at the item's constant position among the parameter's run values
// (or, without one, the number after "Constant="), matched within a
// millionth of it.

#include <cstddef>
#include <string>
#include <vector>

#include "server/datamodel/PPlotData.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server::pplot {

struct HeldValue {
  std::string name;
  double value = 0;
};

struct PlotRoles {
  std::string x;
  std::string y;
  std::string curves;  // the "Parameter" item; empty for none
  std::vector<HeldValue> held;
  bool overScale = false;  // the X item is the runs' scale: Y is a trace
};

// The run values of the item of that full name (any case); null for none.
const RunValues* FindRunValues(const std::vector<RunValues>& runValues, const std::string& fullName);

// Reads the roles of the plot's items. False with a text for a plot without
// an X or a Y item, with two of either, or with a held parameter whose value
// cannot be had.
bool ReadPlotRoles(const CPplotPlot& plot, const std::vector<RunValues>& runValues, PlotRoles& roles,
                   std::string& error);

// The runs, in run order, among the first `runCount`, whose held parameters
// have the plot's values.
std::vector<std::size_t> SelectRuns(const PlotRoles& roles, const std::vector<RunValues>& runValues,
                                    std::size_t runCount);

}  // namespace corvant::server::pplot
