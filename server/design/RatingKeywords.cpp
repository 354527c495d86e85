/*
 * Looks up the rating keywords a part may carry for the smoke check, each paired with its
 * category. The table is a constant array, so every entry it hands out lives as long as the
 * program does.
 */
#include "server/design/RatingKeywords.h"

#include <algorithm>
#include <iterator>

#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

using C = RatingCategory;

// Every keyword of the smoke categories and of the standard derating, so a
// rating written in a design always has a derate factor it can meet.
constexpr RatingKeyword kKeywords[] = {
    {"CI", C::Current},      {"IB", C::Current},      {"IC", C::Current},       {"ICM", C::Current},
    {"ID", C::Current},      {"IF", C::Current},      {"IFM", C::Current},      {"IG", C::Current},
    {"IMINUS", C::Current},  {"IOUT", C::Current},    {"IPLUS", C::Current},    {"IRMX", C::Current},
    {"ITM", C::Current},     {"LI", C::Current},      {"LIDC", C::Current},     {"PDM", C::Power},
    {"SB", C::Power},        {"SBMIN", C::Power},     {"SBINT", C::Power},      {"SBSLP", C::Power},
    {"SBTSLP", C::Power},    {"PDML", C::Power},      {"TJ", C::Temperature},   {"TB", C::Temperature},
    {"THE", C::Temperature}, {"THVAC", C::Temperature}, {"THVDC", C::Temperature}, {"TJL", C::Temperature},
    {"CV", C::Voltage},      {"EARV", C::Voltage},    {"LV", C::Voltage},       {"RV", C::Voltage},
    {"VCB", C::Voltage},     {"VCCMAX", C::Voltage},  {"VCE", C::Voltage},      {"VCG", C::Voltage},
    {"VDG", C::Voltage},     {"VDIFF", C::Voltage},   {"VDS", C::Voltage},      {"VEB", C::Voltage},
    {"VEEMAX", C::Voltage},  {"VGEF", C::Voltage},    {"VGER", C::Voltage},     {"VGS", C::Voltage},
    {"VGSF", C::Voltage},    {"VGSR", C::Voltage},    {"VI", C::Voltage},       {"VINMAX", C::Voltage},
    {"VMMAX", C::Voltage},   {"VMMIN", C::Voltage},   {"VPMAX", C::Voltage},    {"VPMIN", C::Voltage},
    {"VR", C::Voltage},      {"VRRM", C::Voltage},    {"VSMAX", C::Voltage},    {"VSMIN", C::Voltage},
    {"TMAX", C::Other},      {"IFD", C::Other},       {"VD", C::Other},         {"VECO", C::Other},
    {"VCEO", C::Other},      {"VCBO", C::Other},      {"VEBO", C::Other},       {"IT", C::Other},
    {"IGM", C::Other},       {"VDRM", C::Other},      {"SI", C::Other},         {"SV", C::Other},
    {"PDSW", C::Other},      {"PRIMARY_CURRENT", C::Other}, {"SECONDARY_CURRENT", C::Other},
    {"SECONDARY_ONE_CURRENT", C::Other}, {"SECONDARY_TWO_CURRENT", C::Other},
    {"ISOLATION_VOLTAGE", C::Other}, {"ISOLATION_VOLTAGE1", C::Other}, {"ISOLATION_VOLTAGE2", C::Other},
};

}  // namespace

// Goes through the table in order and returns the first entry whose keyword matches.
const RatingKeyword* FindRatingKeyword(std::string_view keyword) {
  // EqualsNoCase compares whole words, including their length. So "icm" finds "ICM" but not "IC",
  // and a prefix such as "VC" matches nothing.
  auto it = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                         [keyword](const RatingKeyword& entry) { return EqualsNoCase(entry.keyword, keyword); });
  // The pointer refers into the static table. ParsePartProperties copies its keyword and category
  // into the Rating it builds.
  return it == std::end(kKeywords) ? nullptr : &*it;
}

}  // namespace corvant::server
