#pragma once
// The parametric plotter's parameters and measurements, converted between
// the records and the server's objects, and the values of their runs.

#include <memory>
#include <string>
#include <vector>

#include "model/QXPPlotMeasurementData.h"
#include "model/QXPPlotParameterData.h"
#include "server/datamodel/PPlotData.h"

namespace corvant::model::exchange {

// A parameter with its sweep: the server's point list ("1,10,0.5") becomes
// the points, each a number of 14 digits. Component, name and sweep level
// are lower-cased. Its run values come separately (RunValuesFromServer).
CQXPPlotParameterData PPlotParameterFromServer(const CPplotParameter& object);
// A measurement, or a trace expression (is-measurement flag 2 rather than 1).
CQXPPlotMeasurementData PPlotMeasurementFromServer(const CPplotSpecification& object);
// The name the server's run values go under: group, "::", name, as the
// server spells them.
std::string ServerFullName(const CPplotParameter& object);
std::string ServerFullName(const CPplotSpecification& object);
// Each value a number of 14 digits, in run order.
std::vector<CZWDoubleEx> RunValuesFromServer(const std::vector<double>& values);

// The parameter with its sweep as the server's point list; valid when its
// status text is "Okay". The sort lock goes with the sort index, so that a
// push and a pull keep both. When `held` (the server's parameters as they
// stand) has the same parameter with the same sweep type and a point list
// that reads as the record's points, that list goes back as the server
// holds it: a value the program cannot read ("abc", "1e400") stays for the
// server to name rather than becoming the unset number, and "1k" stays "1k".
std::unique_ptr<CPplotParameter> PPlotParameterToServer(const CQXPPlotParameterData& record,
                                                        const std::vector<CPplotParameter*>& held = {});
std::unique_ptr<CPplotSpecification> PPlotMeasurementToServer(const CQXPPlotMeasurementData& record);

// Whether the sweeps must be built before the sweep table is written: the
// parameter is on and has no run values yet.
bool NeedsSweepPreparation(const CQXPPlotParameterData& record);

}  // namespace corvant::model::exchange
