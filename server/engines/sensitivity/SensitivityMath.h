#pragma once
// The numbers of a sensitivity analysis: the derivative of a measurement by
// a parameter from runs with the parameter moved down and up, and the bar
// lengths the sensitivity views draw.

#include <optional>
#include <span>
#include <vector>

namespace corvant::server {

// The runs of one parameter for one measurement.
struct ParameterRuns {
  double nominal = 0;  // the parameter's value in the design
  double low = 0;      // its value in the run below, and above
  double high = 0;
  // The measurement in those runs; nullopt when the run was not made (the
  // parameter cannot take the value) or failed.
  std::optional<double> atLow;
  std::optional<double> atHigh;
};

struct Sensitivity {
  // d(measurement) / d(parameter).
  std::optional<double> absolute;
  // d(measurement)/measurement per d(parameter)/parameter: the relative
  // change of the measurement per relative change of the parameter;
  // none when the nominal measurement is 0.
  std::optional<double> relative;
};

// The slope between the runs below and above the nominal value (a central
// difference, exact to the second order in the step) when both exist, else
// the one-sided slope between the nominal run and the one that exists;
// nothing without either. The nominal measurement is missing when the
// nominal run could not measure it.
Sensitivity Differentiate(std::optional<double> nominalMeasurement, const ParameterRuns& runs);

struct BarLengths {
  double linear = 0;
  double logarithmic = 0;
};

// The bars of the sensitivities of one measurement to every parameter, each
// from 0 to 1 by the sensitivity's magnitude: linear, the magnitude over the
// largest one; logarithmic, the magnitude's decades above a floor one decade
// below the smallest non-zero magnitude (but at most six decades below the
// largest), over the largest one's. A sensitivity of 0 gets bars of 0, one
// that is missing gets none.
std::vector<std::optional<BarLengths>> ComputeBars(std::span<const std::optional<double>> sensitivities);

// The step of the runs: the value moved down and up by the variation in per
// cent, for a value that may cross or reach 0 (positiveOnly false) or not.
struct ParameterStep {
  double low = 0;
  double high = 0;
  bool lowAllowed = true;  // false when the value below would reach or cross 0
};
ParameterStep StepOf(double nominal, double variationPercent, bool positiveOnly);

}  // namespace corvant::server
