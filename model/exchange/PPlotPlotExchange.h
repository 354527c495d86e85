#pragma once
// The parametric plotter's plot definitions, converted between the plot
// slots of the records and the server's plot information.

#include <memory>
#include <string>
#include <vector>

#include "model/QXPPlotData.h"
#include "model/QXProfile.h"
#include "server/datamodel/PPlotData.h"

namespace corvant::model::exchange {

// Every plot of slots 1 to 10, under the plot's name, with each item's role
// text ("X-Axis", "Y-Axis", "Constant=<value>", "Parameter", "Not Set"),
// measurement flag and positions. A measurement that is "Not Set" is left
// out unless it is on (or nameless). A constant parameter names the value
// of the run it is held at, "Constant=???" when that run has no value.
std::unique_ptr<CPplotPlotInfo> PlotInfoToServer(CQXPPlotData& data);

// The role of a role text as the server keeps it: "X-Axis", "Y-Axis" and
// "Parameter" in any case, anything that begins "Constant", else "Not Set".
PPlotAxisRole RoleFromServer(const std::string& text);

// One item of a plot as the server's walk gives it.
struct ServerPlotItem {
  std::string name;
  std::string role;
  int isMeasurement = 0;
  int position = -1;
  int constPosition = -1;
};

// A plot definition from the server's items, in order. The Y-axis items
// choose the plot's simulation profile (status 1 when one names none of
// the profiles); the plot shows traces when its X axis is "Time",
// "Frequency" or the swept variable of a DC profile, and goes back to
// values against a parameter when its profile's X axis is another one.
CQXPPlotSettings PlotFromServer(const std::string& name, const std::vector<ServerPlotItem>& items,
                                const std::vector<CQXProfile>& profiles);

}  // namespace corvant::model::exchange
