#pragma once
// The design's output variables that the new-measurement dialog offers: the
// voltages of its nodes, the currents of its devices (of each pin when a
// device has other than two), the power of every device, and the magnetic
// flux and field of its coupled inductors. Each carries whether it matches
// the dialog's wildcard filter.

#include <string>
#include <string_view>
#include <vector>

class IQXAlias;

struct OutputVariable {
  std::string text;
  bool matchesFilter = false;
};

class OutputVariables {
 public:
  // The lists by kind; each kind's variables begin with its letter.
  enum Kind { kVoltages, kCurrents, kPower, kMagnetic, kKindCount };
  static char LetterOf(Kind kind);

  // Empties the lists, then reads the names of the design the alias service
  // has open: "V(n)" for the numbered, then the named nodes; for each
  // device d, "I(d)" (two pins) or "I(d:p)" for each pin p, "W(d)", and "B(d)"
  // and "H(d)" when d begins with "K". A list the service cannot give adds
  // nothing. False without a service or when it failed; what was read before
  // a failure stays.
  bool Load(IQXAlias* alias);

  // Sets every variable's match flag: all for "*", else by the pattern.
  void ApplyPattern(std::string_view pattern);

  const std::vector<OutputVariable>& Of(Kind kind) const { return m_lists[kind]; }
  std::vector<OutputVariable>& Of(Kind kind) { return m_lists[kind]; }

 private:
  void Add(Kind kind, std::string text) { m_lists[kind].push_back({std::move(text), false}); }
  void AddDevice(IQXAlias& alias, const std::string& name);

  std::vector<OutputVariable> m_lists[kKindCount];
};
