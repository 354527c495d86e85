#pragma once
// The rated quantities a design may give a part for the smoke check, named by
// the keywords the derate files use ("PDM" the power, "VCE" the collector-
// emitter voltage, ...), each with the kind of quantity it is.

#include <string_view>

namespace corvant::server {

enum class RatingCategory { Current, Power, Temperature, Voltage, Other };

struct RatingKeyword {
  std::string_view keyword;  // upper case, as the derate files write it
  RatingCategory category;
};

// The keyword's entry, compared without regard to case; null for a word that
// names no rated quantity.
const RatingKeyword* FindRatingKeyword(std::string_view keyword);

}  // namespace corvant::server
