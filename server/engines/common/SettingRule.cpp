#include "server/engines/common/SettingRule.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/ElidedText.h"
#include "server/design/SpiceText.h"
#include "server/engines/common/ValueText.h"
#include "server/eval/EngineeringNumber.h"

namespace corvant::server {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the letters after a number are a scale suffix alone (or nothing).
bool IsScaleSuffix(std::string_view letters) {
  constexpr std::string_view kOneLetter = "fpnumkgtFPNUMKGT";
  if (letters.size() <= 1) return letters.empty() || kOneLetter.find(letters[0]) != std::string_view::npos;
  return EqualsNoCase(letters, "meg") || EqualsNoCase(letters, "mil");
}

// The number a setting's text stands for; nullopt for anything else.
std::optional<double> ReadNumber(std::string_view text, SettingRule::Percent percent) {
  text = Trim(text);
  double sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') sign = -1;
    text.remove_prefix(1);
  }
  double value = 0;
  const std::size_t used = eval::ScanEngineeringNumber(text, value);
  if (used == 0) return std::nullopt;
  // The scanner takes unit letters after the suffix; a setting takes none.
  std::size_t letters = used;
  while (letters > 0 && IsLetter(text[letters - 1])) --letters;
  if (!IsScaleSuffix(text.substr(letters, used - letters))) return std::nullopt;
  std::string_view rest = text.substr(used);
  if (percent != SettingRule::Percent::None && Trim(rest) == "%") {
    rest = {};
    if (percent == SettingRule::Percent::Fraction) value /= 100;
  }
  if (!rest.empty() || !std::isfinite(value)) return std::nullopt;
  return sign * value;
}

// A whole number read from a text may carry the rounding of its suffix
// ("2.3k"): one within a few units in the last place is that number.
std::optional<double> WholeNumber(double value) {
  const double rounded = std::round(value);
  if (std::fabs(value - rounded) > 1e-9 * std::max(1.0, std::fabs(value))) return std::nullopt;
  return rounded;
}

std::string NumberText(const SettingRule& rule, double value) {
  return rule.kind == SettingRule::Kind::Number ? WriteValueText(value) : std::to_string(std::llround(value));
}

const SettingChoice* FindChoice(const SettingRule& rule, double value) {
  auto found = std::find_if(rule.choices.begin(), rule.choices.end(),
                            [&](const SettingChoice& choice) { return choice.value == value; });
  return found == rule.choices.end() ? nullptr : &*found;
}

std::string ValueText(const SettingRule& rule, double value) {
  if (rule.kind != SettingRule::Kind::Choice) return NumberText(rule, value);
  const SettingChoice* choice = FindChoice(rule, value);
  return std::to_string(std::llround(value)) + (choice ? " (" + choice->name + ")" : "");
}

// What the setting may hold, as the texts say it: "a whole number from 1 to
// 1000", "one of 0 (LSQ), 1 (Random) and 2 (Discrete)".
std::string Expected(const SettingRule& rule) {
  if (rule.kind == SettingRule::Kind::Choice) {
    std::string text = "one of ";
    for (std::size_t i = 0; i < rule.choices.size(); ++i) {
      if (i > 0) text += i + 1 == rule.choices.size() ? " and " : ", ";
      text += ValueText(rule, rule.choices[i].value);
    }
    return text;
  }
  std::string text = rule.kind == SettingRule::Kind::Whole ? "a whole number" : "a number";
  if (rule.percent == SettingRule::Percent::PerCent) text += " of per cent";
  return text + " from " + NumberText(rule, rule.min) + " to " + NumberText(rule, rule.max);
}

// The value the rule takes from a number, or nullopt when it takes none.
std::optional<double> Accepted(const SettingRule& rule, double value) {
  if (rule.kind != SettingRule::Kind::Number) {
    std::optional<double> whole = WholeNumber(value);
    if (!whole) return std::nullopt;
    value = *whole;
  }
  const bool taken = rule.kind == SettingRule::Kind::Choice ? FindChoice(rule, value) != nullptr
                                                           : value >= rule.min && value <= rule.max;
  return taken ? std::optional<double>(value) : std::nullopt;
}

// A setting that holds what it cannot take, shown as `shown`.
SettingValue Bad(const SettingRule& rule, const std::string& shown) {
  SettingValue read;
  read.problem = "The " + rule.name + " is " + shown + ", not " + Expected(rule);
  if (rule.whenBad == SettingRule::WhenBad::TakeDefault && rule.fallback) {
    read.value = *rule.fallback;
    read.problem += "; its default, " + ValueText(rule, *rule.fallback) + ", is used in its place";
  }
  read.problem += ".";
  return read;
}

}  // namespace

SettingValue ReadSetting(const SettingRule& rule, std::string_view text) {
  const std::string shown = "\"" + platform::EchoedText(text) + "\"";
  if (Trim(text).empty()) return rule.fallback ? SettingValue{*rule.fallback, {}} : Bad(rule, shown);
  const std::optional<double> number =
      ReadNumber(text, rule.kind == SettingRule::Kind::Choice ? SettingRule::Percent::None : rule.percent);
  const std::optional<double> value = number ? Accepted(rule, *number) : std::nullopt;
  return value ? SettingValue{*value, {}} : Bad(rule, shown);
}

SettingValue ReadSetting(const SettingRule& rule, int code) {
  const std::optional<double> value = Accepted(rule, code);
  return value ? SettingValue{*value, {}} : Bad(rule, std::to_string(code));
}

}  // namespace corvant::server
