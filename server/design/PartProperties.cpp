/*
 * Reads the "key=value" words of a part's ";@" comment into a PartProperties, checking each word
 * in turn and stopping at the first bad one. Tolerance, distribution, range and table keys go to
 * their own fields, and any other key must name a rated quantity known to FindRatingKeyword. Every
 * word is built into a local object, which is moved into the caller's only once all words pass, so
 * a failed parse leaves the caller's properties as they were. Find and FindRating look entries up
 * by key without regard to case.
 */
#include "server/design/PartProperties.h"

#include <algorithm>

#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// Used only in the unknown-key message. It has to be kept in step with the keys tested at the
// `varies` line below.
constexpr std::string_view kKnownKeys = "tol, dist, min, max, table and the smoke ratings (PDM, VCE, IC, CV, ...)";

// "5", "5%": a percentage of at least 0.
bool ParsePercent(std::string_view text, double& percent) {
  // The '%' is optional, so "5" and "5%" both give 5. A bare "%" leaves empty text, which
  // ParseSpiceNumber refuses.
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  auto value = ParseSpiceNumber(text);
  if (!value || *value < 0) return false;
  percent = *value;
  return true;
}

// "5%" (both ways), "+2%/-5%" or "-5%/+2%".
bool ParseTolerance(std::string_view text, Tolerance& tolerance) {
  // Without a slash, one percentage serves both sides: "5%" gives plus 5 and minus 5.
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    if (!ParsePercent(text, tolerance.plusPercent)) return false;
    tolerance.minusPercent = tolerance.plusPercent;
  } else {
    std::string_view first = text.substr(0, slash);
    std::string_view second = text.substr(slash + 1);
    // Refuses two halves with the same leading sign, such as "+2%/+5%", before the order is
    // settled.
    if (first.empty() || second.empty() || first.front() == second.front()) return false;
    // Puts the '+' half first: "-5%/+2%" becomes first "+2%" and second "-5%", giving plus 2 and
    // minus 5.
    if (first.front() == '-') std::swap(first, second);
    if (first.front() != '+' || second.front() != '-') return false;
    // The sign is cut off before parsing, so each side is stored as a percentage of at least 0.
    if (!ParsePercent(first.substr(1), tolerance.plusPercent) || !ParsePercent(second.substr(1), tolerance.minusPercent))
      return false;
  }
  // A part cannot lose all of its value.
  return tolerance.minusPercent < 100;
}

// Matches are case-insensitive and take several spellings for each kind, so "Normal" and "FLAT"
// are both accepted.
bool ParseDistribution(std::string_view text, ToleranceDistribution& distribution) {
  for (std::string_view name : {"gauss", "gaussian", "normal"}) {
    if (EqualsNoCase(text, name)) {
      distribution = ToleranceDistribution::Gaussian;
      return true;
    }
  }
  for (std::string_view name : {"uniform", "flat"}) {
    if (EqualsNoCase(text, name)) {
      distribution = ToleranceDistribution::Uniform;
      return true;
    }
  }
  return false;
}

// Sets the error and returns false, so a check can end the parse with `return Fail(...)`.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

}  // namespace

// Keys in `written` are already lower case, so a lookup in any case finds them. The pointer points
// into the vector and stays valid only while `written` does not grow.
const std::string* PartProperties::Find(std::string_view key) const {
  auto it = std::find_if(written.begin(), written.end(), [key](const auto& entry) { return EqualsNoCase(entry.first, key); });
  return it == written.end() ? nullptr : &it->second;
}

const Rating* PartProperties::FindRating(std::string_view keyword) const {
  auto it = std::find_if(ratings.begin(), ratings.end(),
                         [keyword](const Rating& rating) { return EqualsNoCase(rating.keyword, keyword); });
  return it == ratings.end() ? nullptr : &*it;
}

bool ParsePartProperties(const std::vector<std::string>& words, const PropertyRules& rules, PartProperties& properties,
                         std::string& error) {
  // All words go into this local object first, so nothing reaches `properties` until the last
  // check has passed.
  PartProperties parsed;
  // Kept apart from the tolerance because "dist" may come before "tol". It is applied after the
  // loop.
  std::optional<ToleranceDistribution> distribution;
  for (const std::string& word : words) {
    if (!IsAssignment(word)) return Fail(error, "'" + word + "' is not written key=value");
    std::string key, value;
    SplitAssignment(word, key, value);
    if (value.empty()) return Fail(error, "'" + word + "' has no value");
    // Runs before this word is added at the end of the loop. Keys are lower-cased, so "tol=5%
    // TOL=2%" fails here.
    if (parsed.Find(key)) return Fail(error, "'" + key + "' is given twice");
    const RatingKeyword* rating = FindRatingKeyword(key);
    bool varies = key == "tol" || key == "dist" || key == "min" || key == "max" || key == "table";
    // Unknown keys are reported first. Only then do the part rules below decide whether a known
    // key is allowed.
    if (!varies && !rating) return Fail(error, "unknown property '" + key + "' (known are " + std::string(kKnownKeys) + ")");
    if (varies && !rules.hasValue) return Fail(error, "'" + key + "' needs a value to vary, and this part has none");
    if (rating && !rules.isPart) return Fail(error, "a parameter has no rating such as '" + key + "'");
    if (key == "tol") {
      Tolerance tolerance;
      if (!ParseTolerance(value, tolerance))
        return Fail(error, "tolerance '" + value + "' is not a percentage such as 5% or +2%/-5% (below 100%)");
      parsed.tolerance = tolerance;
    } else if (key == "dist") {
      ToleranceDistribution kind{};
      if (!ParseDistribution(value, kind)) return Fail(error, "distribution '" + value + "' is neither gauss nor uniform");
      distribution = kind;
    } else if (key == "min" || key == "max") {
      auto number = ParseSpiceNumber(value);
      // min and max accept negative numbers and scale suffixes: "min=1k" gives 1000.
      if (!number) return Fail(error, key + " '" + value + "' is not a number");
      (key == "min" ? parsed.minimum : parsed.maximum) = number;
    } else if (key == "table") {
      // The table's text is kept as written and is not checked here.
      parsed.table = value;
    } else {
      auto number = ParseSpiceNumber(value);
      // A rating must be above 0: "PDM=0" is refused, "PDM=0.5" is accepted.
      if (!number || *number <= 0) return Fail(error, "rating " + key + " '" + value + "' is not a number above 0");
      // Stores the keyword as the table spells it, so "pdm=2" is kept as "PDM".
      parsed.ratings.push_back(Rating{std::string(rating->keyword), rating->category, *number});
    }
    // Holds the lower-cased key and the value text as written. The duplicate check for later words
    // relies on this list.
    parsed.written.emplace_back(key, value);
  }
  if (distribution) {
    if (!parsed.tolerance) return Fail(error, "'dist' needs a tolerance 'tol' to shape");
    parsed.tolerance->distribution = *distribution;
  }
  // Equal min and max are allowed; only a min above the max fails.
  if (parsed.minimum && parsed.maximum && *parsed.minimum > *parsed.maximum)
    return Fail(error, "min is above max");
  properties = std::move(parsed);
  return true;
}

}  // namespace corvant::server
