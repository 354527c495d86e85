#pragma once
// The waveform of a part's rated quantity, made of the run's vectors: a sum
// of terms, each a voltage between two nodes or a saved vector (a current,
// a device's power), or the product of two such factors (a voltage times a
// current). The stress the rating limits is then the waveform's magnitude,
// or, for a rating of one direction only (a diode's reverse voltage), its
// positive part.

#include <optional>
#include <string>
#include <vector>

#include "server/waveform/WaveformSet.h"

namespace corvant::server {

struct SignalFactor {
  enum Kind { Voltage, Vector } kind = Vector;
  // Voltage: the nodes a and b (v(a) - v(b); a ground node stands for 0).
  // Vector: the vector's name in a, lower case ("@r1[p]", "i(q1:c)").
  std::string a, b;
};

struct SignalTerm {
  double sign = 1;
  SignalFactor first;
  std::optional<SignalFactor> second;
};

enum class StressSense {
  Magnitude,  // either direction stresses the part
  Forward,    // only positive values do; negative ones count as 0
};

struct RatedSignal {
  std::vector<SignalTerm> terms;
  StressSense sense = StressSense::Magnitude;

  // The vectors a run must save, each once, in the order first named.
  std::vector<std::string> Vectors() const;
  // The stress at every point of the run's scale. False with a text naming
  // a vector the run lacks or one of another length than the scale.
  bool Evaluate(const WaveformSet& run, std::vector<double>& stress, std::string& error) const;
};

// A voltage between two nodes, a vector, and a voltage times a vector.
SignalFactor NodeVoltage(std::string a, std::string b);
SignalFactor NamedVector(std::string name);
SignalTerm Term(SignalFactor first, double sign = 1);
SignalTerm Product(SignalFactor first, SignalFactor second, double sign = 1);

// Whether a node is the ground node ("0", "gnd").
bool IsGroundNode(const std::string& node);

}  // namespace corvant::server
