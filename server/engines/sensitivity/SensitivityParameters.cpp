/*
 * Picks the values a sensitivity run moves. Every design value is read; the names the profile
 * lists, or one name per design value when it lists none, are matched case-insensitively against
 * them. Those with a usable non-zero number are kept, each with its step. Every name that cannot
 * be used, except a repeat of one already kept, gets a text saying why.
 */
#include "server/engines/sensitivity/SensitivityParameters.h"

#include <algorithm>
#include <cctype>

#include "server/design/SpiceText.h"
#include "server/engines/common/DesignValues.h"

namespace corvant::server {

namespace {

// A name as the program writes it, with kParameterPart as the part of a .param parameter.
struct Listed {
  std::string refDes;
  std::string paramName;
};

Listed NameOf(const DesignValue& value) {
  if (value.isParameter) return {kParameterPart, value.name};
  // A part's value is named by its kind letter in lower case, e.g. resistor R1 becomes "R1" "r".
  return {value.name, ToLower(std::string(1, value.kind))};
}

const DesignValue* Resolve(const std::vector<DesignValue>& values, const Listed& listed) {
  // Matching isParameter as well keeps a part whose reference equals kParameterPart apart from the
  // .param parameters.
  bool parameter = EqualsNoCase(listed.refDes, kParameterPart);
  auto found = std::find_if(values.begin(), values.end(), [&](const DesignValue& value) {
    Listed name = NameOf(value);
    return value.isParameter == parameter && EqualsNoCase(name.refDes, listed.refDes) &&
           EqualsNoCase(name.paramName, listed.paramName);
  });
  // The pointer points into values, so it is valid only while that vector lives unchanged.
  return found == values.end() ? nullptr : &*found;
}

// A value "{name}" that names no parameter of the design.
bool NamesAMissingParameter(const std::vector<DesignValue>& values, const std::string& text) {
  std::string_view inner = Trim(text);
  // Only a braced bare name counts, e.g. "{rload}". "{2*c}" fails the character test and is
  // reported as an expression.
  if (inner.size() < 3 || inner.front() != '{' || inner.back() != '}') return false;
  inner = Trim(inner.substr(1, inner.size() - 2));
  if (inner.empty() || !std::all_of(inner.begin(), inner.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
      })) {
    return false;
  }
  return std::none_of(values.begin(), values.end(),
                      [&](const DesignValue& value) { return value.isParameter && EqualsNoCase(value.name, inner); });
}

}  // namespace

ParameterChoice ChooseParameters(const Design& design, const ObjectList<CSensParameter>& listed,
                                 double variationPercent) {
  std::vector<DesignValue> values = ListDesignValues(design);
  std::vector<Listed> names;
  listed.ForEach([&](const CSensParameter& parameter) {
    Listed name;
    parameter.refDes(name.refDes);
    parameter.paramName(name.paramName);
    names.push_back(std::move(name));
  });
  if (names.empty()) {
    for (const DesignValue& value : values) names.push_back(NameOf(value));
  }

  ParameterChoice choice;
  for (const Listed& name : names) {
    std::string label = "\"" + name.refDes + "." + name.paramName + "\"";
    const DesignValue* value = Resolve(values, name);
    // A name listed twice, or in another case ("r2" and "R2"), resolves to the same value, so a
    // value already kept is skipped without a text and is moved once.
    bool chosen = value != nullptr && std::any_of(choice.parameters.begin(), choice.parameters.end(),
                                                  [&](const VariedParameter& p) { return p.deckName == value->name && EqualsNoCase(p.refDes, NameOf(*value).refDes); });
    if (chosen) continue;
    if (value == nullptr) {
      choice.ignored.push_back("Ignoring the parameter " + label + " as the design has no such value.");
    } else if (!value->nominal && NamesAMissingParameter(values, value->text)) {
      choice.ignored.push_back("Ignoring the parameter " + label +
                               " as its value is defined as a parameter and that parameter is not defined.");
    } else if (!value->nominal) {
      choice.ignored.push_back("Ignoring the parameter " + label + " as its value is defined as an expression.");
    } else if (*value->nominal == 0) {
      choice.ignored.push_back("Ignoring the parameter " + label + " as its value is 0, which a variation in per cent does not move.");
    } else {
      Listed canonical = NameOf(*value);
      // The kept names come from the design, not the list, so a listed "r2" "R" is reported as
      // "R2.r".
      choice.parameters.push_back({canonical.refDes, canonical.paramName, value->name, *value->nominal,
                                   StepOf(*value->nominal, variationPercent, TakesOnlyPositiveValues(value->kind))});
    }
  }
  return choice;
}

}  // namespace corvant::server
