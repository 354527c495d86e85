#pragma once
// The values of a design that the analyses vary, and the parts the smoke
// check rates, as the engines read them: a thin view over Design and
// PartProperties (server/design/README.md gives the netlist's ";@" keys).

#include <optional>
#include <string>
#include <vector>

#include "server/design/Design.h"

namespace corvant::server {

// A part's value or a .param parameter.
struct DesignValue {
  std::string name;           // the part's reference ("R1") or the parameter's name, as written
  bool isParameter = false;
  char kind = 0;              // the part's letter, upper case ('R', 'C', 'V', ...); 'P' for a parameter
  std::string text;           // the value as written ("10k", "{rval}")
  std::optional<double> nominal;  // its number (Design::NominalValue); nullopt for an expression
  std::optional<Tolerance> tolerance;  // tol= and dist=
  std::optional<double> minimum;       // min=, the optimizer's range
  std::optional<double> maximum;       // max=
  std::string table;                   // table=, a discrete table's alias; empty for none

  // nominal × (1 + plus% / 100) and nominal × (1 − minus% / 100); nullopt
  // without a nominal value or a tolerance.
  std::optional<double> UpperLimit() const;
  std::optional<double> LowerLimit() const;
};

// Whether a part of that kind takes only values above 0: a resistor, a
// capacitor or an inductor.
bool TakesOnlyPositiveValues(char kind);
// What a part of that kind is called ("resistor"); "part" for the others.
std::string PartKindName(char kind);

// The parts with a value, in netlist order, then the parameters.
std::vector<DesignValue> ListDesignValues(const Design& design);
// The one of that name (any case); parts before parameters. Null for none.
const DesignValue* FindDesignValue(const std::vector<DesignValue>& values, std::string_view name);

// A part with smoke ratings.
struct RatedPart {
  std::string reference;
  char kind = 0;
  std::string model;               // model or subcircuit; empty for none
  std::vector<std::string> nodes;  // as written
  std::vector<Rating> ratings;     // in the order written: keyword (upper case), category, maximum
};

// The parts that carry at least one rating, in netlist order.
std::vector<RatedPart> ListRatedParts(const Design& design);

}  // namespace corvant::server
