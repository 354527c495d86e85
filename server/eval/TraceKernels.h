#pragma once
// The loops over a trace's points that the built-in functions share: with
// respect to X, a waveform runs straight between its samples.

#include <complex>
#include <cstddef>
#include <vector>

namespace corvant::server::eval {

// dy/dX: at inner points the three-point slope (second order on an uneven
// axis), at the ends the slope of the end segment. A point whose segment on
// one side has no width takes the other side's slope.
std::vector<double> Derivative(const std::vector<double>& x, const std::vector<double>& y);

// The integral of y from the first point to each point (trapezoids, exact
// for straight pieces).
std::vector<double> RunningIntegral(const std::vector<double>& x, const std::vector<double>& y);
double TotalIntegral(const std::vector<double>& x, const std::vector<double>& y);

// The same of y squared, y straight between samples.
std::vector<double> RunningIntegralOfSquare(const std::vector<double>& x, const std::vector<double>& y);
double TotalIntegralOfSquare(const std::vector<double>& x, const std::vector<double>& y);

// At each point the mean of y over [X - width, X], the window shortened
// where it would reach before the first point; the value itself where the
// window has no width.
std::vector<double> WindowAverage(const std::vector<double>& x, const std::vector<double>& y, double width);

// The line through the peaks: a point is a peak when no point within
// `reach` places is larger (smaller for the lower envelope); between peaks
// the envelope runs straight over X, before the first and after the last it
// holds their values.
std::vector<double> Envelope(const std::vector<double>& x, const std::vector<double>& y, std::size_t reach,
                             bool upper);

// The phase of each point in radians, unwrapped along the trace so that no
// step between neighbours exceeds half a turn.
std::vector<double> UnwrappedPhase(const std::vector<double>& re, const std::vector<double>& im);

}  // namespace corvant::server::eval
