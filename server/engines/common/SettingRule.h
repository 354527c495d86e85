#pragma once
// The one rule by which the five analyses read the numbers and the choices
// of their settings: the texts of the profile ("100", "1k", "0.5%") and the
// codes it keeps as numbers (an engine, a save mode). Each setting is
// described once, by a SettingRule, and read with ReadSetting, which gives
// the value to use and, when the setting holds none it can take, a text
// naming the setting and what it holds, and either the default taken in its
// place or that the run is refused.
//
// A number is written as the program writes one: blanks, a sign, a decimal
// number in the C locale (an exponent only when digits follow its letter),
// then at most one scale suffix (f p n u m mil k meg g t, in either case; "M"
// is milli): "1k" is 1000. Nothing may follow but, where the rule allows it,
// one "%", and blanks. Units ("100abc"), a second word ("1 2"), other bases
// ("0x10") and what is not finite are no numbers, and a whole-number setting
// takes whole numbers only ("2.5" is none). A choice is a whole number that
// names one of the setting's choices.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

// One value of an enumerated setting and what it means ("LSQ").
struct SettingChoice {
  int value = 0;
  std::string name;
};

struct SettingRule {
  enum class Kind { Whole, Number, Choice };
  // What a "%" after the number means: none may follow, the setting is in
  // per cent anyway ("1%" and "1" are the same), or it makes a fraction
  // ("1%" is 0.01).
  enum class Percent { None, PerCent, Fraction };
  // What a value the setting cannot take does: refuses the run, or gives
  // way to the default (with a text that says so).
  enum class WhenBad { Refuse, TakeDefault };

  // How the texts name the setting: "Monte Carlo setting numOfRuns".
  std::string name;
  Kind kind = Kind::Whole;
  // The bounds of a number, both included; the choices of a choice.
  double min = 0;
  double max = 0;
  std::vector<SettingChoice> choices;
  Percent percent = Percent::None;
  // The documented default: an empty text takes it without a word. Without
  // one an empty text is a value the setting cannot take.
  std::optional<double> fallback;
  WhenBad whenBad = WhenBad::Refuse;
};

struct SettingValue {
  // The value to use: as the setting holds it, or its default; nothing
  // when the run is refused.
  std::optional<double> value;
  // Why the setting was not used as it is written ("The Monte Carlo setting
  // numOfBins is "0", not a whole number from 1 to 1000."), with the default
  // taken when one was; empty when it was used.
  std::string problem;

  bool Refused() const { return !value.has_value(); }
};

SettingValue ReadSetting(const SettingRule& rule, std::string_view text);
// A setting the profile keeps as a number (a code of a choice).
SettingValue ReadSetting(const SettingRule& rule, int code);

}  // namespace corvant::server
