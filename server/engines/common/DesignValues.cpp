/*
 * Builds the engines' flat view of a design by walking Design::Parts() and then
 * Design::Parameters(), copying each entry's name, text, nominal number and PartProperties into a
 * DesignValue or RatedPart. Lookups scan the resulting list in order, so that order decides which
 * of two entries with the same name is found.
 */
#include "server/engines/common/DesignValues.h"

#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// The nominal number comes from design.NominalValue looked up by name, not from parsing the text
// passed in here.
DesignValue ValueOf(const Design& design, const std::string& name, bool isParameter, char kind,
                    const std::string& text, const PartProperties& properties) {
  return {name,     isParameter,           kind,
          text,     design.NominalValue(name), properties.tolerance,
          properties.minimum, properties.maximum, properties.table};
}

}  // namespace

std::optional<double> DesignValue::UpperLimit() const {
  if (!nominal || !tolerance) return std::nullopt;
  // Percentages are relative to the nominal: 1000 with plusPercent 5 gives 1000 × 1.05 = 1050, and
  // LowerLimit with minusPercent 10 gives 900.
  return *nominal * (1 + tolerance->plusPercent / 100);
}

std::optional<double> DesignValue::LowerLimit() const {
  if (!nominal || !tolerance) return std::nullopt;
  return *nominal * (1 - tolerance->minusPercent / 100);
}

bool TakesOnlyPositiveValues(char kind) { return kind == 'R' || kind == 'C' || kind == 'L'; }

std::string PartKindName(char kind) {
  switch (kind) {
    case 'R':
      return "resistor";
    case 'C':
      return "capacitor";
    case 'L':
      return "inductor";
    default:
      return "part";
  }
}

std::vector<DesignValue> ListDesignValues(const Design& design) {
  std::vector<DesignValue> values;
  for (const DesignPart& part : design.Parts()) {
    // Parts with an empty value are left out, while every parameter is kept whatever its text.
    if (!part.value.empty()) values.push_back(ValueOf(design, part.reference, false, part.kind, part.value, part.properties));
  }
  for (const DesignParameter& parameter : design.Parameters()) {
    values.push_back(ValueOf(design, parameter.name, true, 'P', parameter.value, parameter.properties));
  }
  return values;
}

const DesignValue* FindDesignValue(const std::vector<DesignValue>& values, std::string_view name) {
  for (const DesignValue& value : values) {
    // The first match in list order wins, so a part whose reference equals a parameter's name
    // hides that parameter.
    if (EqualsNoCase(value.name, name)) return &value;
  }
  return nullptr;
}

std::vector<RatedPart> ListRatedParts(const Design& design) {
  std::vector<RatedPart> parts;
  for (const DesignPart& part : design.Parts()) {
    // Parts with no ratings are skipped, and each kept part copies its ratings in the order they
    // were written.
    if (!part.properties.ratings.empty()) {
      parts.push_back({part.reference, part.kind, part.model, part.nodes, part.properties.ratings});
    }
  }
  return parts;
}

}  // namespace corvant::server
