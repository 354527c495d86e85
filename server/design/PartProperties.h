#pragma once
// What a design says about a part or parameter beyond its value: its
// tolerance for Monte Carlo, its range and discrete table for the optimizer,
// and its ratings for the smoke check. A netlist writes them as "key=value"
// words in a ";@" comment at the end of the part's line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/design/RatingKeywords.h"

namespace corvant::server {

enum class ToleranceDistribution {
  Gaussian,  // normal, the tolerance being three standard deviations
  Uniform,   // every value between the two limits equally likely
};

struct Tolerance {
  double plusPercent = 0;   // how far above the nominal value the part may lie
  double minusPercent = 0;  // how far below it
  ToleranceDistribution distribution = ToleranceDistribution::Gaussian;
};

struct Rating {
  std::string keyword;  // upper case: "PDM", "VCE", ...
  RatingCategory category = RatingCategory::Other;
  double maximum = 0;   // the rated maximum, in volts, amperes, watts or degrees
};

struct PartProperties {
  // Every word as written: the key lower-cased, the value text unchanged.
  std::vector<std::pair<std::string, std::string>> written;
  std::optional<Tolerance> tolerance;
  std::optional<double> minimum;  // the optimizer's range
  std::optional<double> maximum;
  std::string table;              // a discrete table's alias; empty for none
  std::vector<Rating> ratings;    // in the order written

  bool Empty() const { return written.empty(); }
  // The value text of a key (any case), or null.
  const std::string* Find(std::string_view key) const;
  const Rating* FindRating(std::string_view keyword) const;
};

// What a part may carry: a part or parameter with a value takes a tolerance,
// range and table; a part (not a parameter) takes ratings.
struct PropertyRules {
  bool hasValue = true;
  bool isPart = true;
};

// Reads the words of a ";@" comment. False with a text (without place) saying
// which word is wrong.
bool ParsePartProperties(const std::vector<std::string>& words, const PropertyRules& rules, PartProperties& properties,
                         std::string& error);

}  // namespace corvant::server
