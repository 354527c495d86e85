#pragma once
// A parameter of a parametric sweep as the plotter's window lists it, for
// the engine's tests: the part, the parameter's name, its sweep level, the
// kind of sweep and its points, used unless state is 0.

#include <memory>

#include "server/datamodel/PPlotData.h"

namespace corvant::server::testing {

inline std::unique_ptr<CPplotParameter> ListedParameter(const char* part, const char* name, const char* level, int kind,
                                                       const char* points, int state = 1) {
  auto parameter = std::make_unique<CPplotParameter>();
  parameter->setRefDes(part);
  parameter->setParamName(name);
  parameter->setSweepVariable(level);
  parameter->setSweepType(kind);
  parameter->setPoints(points);
  parameter->setState(state);
  return parameter;
}

}  // namespace corvant::server::testing
