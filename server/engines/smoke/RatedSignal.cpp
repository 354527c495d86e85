/*
 * Turns a RatedSignal's terms into a stress waveform read from a run's saved vectors. Each factor
 * expands into signed vector names, with a node voltage becoming v(a) minus v(b) and ground nodes
 * dropped. ReadFactor sums those vectors point by point, and Evaluate multiplies a product term's
 * two factors, scales by the term's sign and accumulates. Vectors lists the same names once each,
 * so a run can be asked to save exactly what Evaluate later looks up.
 */
#include "server/engines/smoke/RatedSignal.h"

#include <algorithm>

#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// Lower-casing the node makes the name match the lower-case names the run is searched by.
std::string VoltageVector(const std::string& node) { return "v(" + ToLower(node) + ")"; }

// A duplicate is dropped, so each name keeps the position of its first occurrence.
void AddOnce(std::vector<std::string>& names, std::string name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// The names of the vectors a factor adds up, with their signs.
std::vector<std::pair<std::string, double>> FactorVectors(const SignalFactor& factor) {
  // A named vector is read as it is, with sign +1; a and b are nodes only for Voltage factors.
  if (factor.kind == SignalFactor::Vector) return {{factor.a, 1.0}};
  std::vector<std::pair<std::string, double>> parts;
  // Ground is 0 V, so it adds nothing. NodeVoltage("n1", "0") reads only v(n1), and two ground
  // nodes give no parts, which leaves ReadFactor's values all zero.
  if (!factor.a.empty() && !IsGroundNode(factor.a)) parts.emplace_back(VoltageVector(factor.a), 1.0);
  if (!factor.b.empty() && !IsGroundNode(factor.b)) parts.emplace_back(VoltageVector(factor.b), -1.0);
  return parts;
}

// The factor's value at every point of the run.
bool ReadFactor(const WaveformSet& run, const SignalFactor& factor, std::vector<double>& values, std::string& error) {
  // The values start at zero and take the scale's length, which every vector read must match.
  values.assign(run.scale.real.size(), 0.0);
  for (const auto& [name, sign] : FactorVectors(factor)) {
    const WaveformVector* vector = run.Find(name);
    if (vector == nullptr) {
      error = "the run has no vector " + name;
      return false;
    }
    if (vector->real.size() != values.size()) {
      error = "the vector " + name + " has " + std::to_string(vector->real.size()) + " points, the run " +
              std::to_string(values.size());
      return false;
    }
    // For example, v(a) = 5 and v(b) = 2 at a point give 5 - 2 = 3.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] += sign * vector->real[i];
  }
  return true;
}

}  // namespace

// "0" must match exactly, while "gnd" matches in any case.
bool IsGroundNode(const std::string& node) { return node == "0" || EqualsNoCase(node, "gnd"); }

SignalFactor NodeVoltage(std::string a, std::string b) { return {SignalFactor::Voltage, std::move(a), std::move(b)}; }
SignalFactor NamedVector(std::string name) { return {SignalFactor::Vector, ToLower(name), {}}; }
SignalTerm Term(SignalFactor first, double sign) { return {sign, std::move(first), std::nullopt}; }
SignalTerm Product(SignalFactor first, SignalFactor second, double sign) {
  return {sign, std::move(first), std::move(second)};
}

std::vector<std::string> RatedSignal::Vectors() const {
  std::vector<std::string> names;
  for (const SignalTerm& term : terms) {
    for (const auto& [name, sign] : FactorVectors(term.first)) AddOnce(names, name);
    if (!term.second) continue;
    for (const auto& [name, sign] : FactorVectors(*term.second)) AddOnce(names, name);
  }
  return names;
}

bool RatedSignal::Evaluate(const WaveformSet& run, std::vector<double>& stress, std::string& error) const {
  // The scale's length sets the stress length, so an empty scale gives an empty stress as long as
  // every vector is found.
  std::size_t points = run.scale.real.size();
  stress.assign(points, 0.0);
  std::vector<double> first, second;
  for (const SignalTerm& term : terms) {
    // This returns on the first missing or mis-sized vector, with stress holding only the terms
    // summed so far.
    if (!ReadFactor(run, term.first, first, error)) return false;
    if (term.second && !ReadFactor(run, *term.second, second, error)) return false;
    // A term without a second factor multiplies by 1. With sign -1, 2 V and 0.5 A at a point, the
    // term adds -1.0.
    for (std::size_t i = 0; i < points; ++i) stress[i] += term.sign * first[i] * (term.second ? second[i] : 1.0);
  }
  // Forward clips negative values to 0; Magnitude leaves the signed sum as it is.
  if (sense == StressSense::Forward) {
    for (double& value : stress) value = std::max(value, 0.0);
  }
  return true;
}

}  // namespace corvant::server
