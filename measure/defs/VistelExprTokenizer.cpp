/*
 * Builds the expression tokenizer's table: the shared number and name patterns, with every pattern
 * that is not a name given an optional scale word and then an optional unit word.
 */
#include "measure/defs/VistelExprTokenizer.h"

#include <span>
#include <utility>
#include <vector>

#include "measure/defs/BasicTokenizer.h"

namespace {

constexpr const char* kExpressionAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-/*$_().,: \t%";

// Longer words stand before the shorter ones they begin with ("mega" before
// "meg" before "m"), since the first word that fits is taken.
constexpr const char* kScaleWords[] = {"atto", "femto", "pico", "nano", "micro", "milli", "kilo", "mega", "meg", "giga",
                                       "tera", "p",     "n",    "u",    "m",     "f",     "k",    "g",    "t"};
constexpr const char* kUnitWords[] = {"amps", "amp",   "watts", "watt", "volts", "volt", "seconds",
                                      "sec",  "hertz", "hz",    "a",    "w",     "v",    "s"};

// Words are compared ignoring case, and being optional lets a number stand without a scale or a
// unit.
PatternSegment OptionalWord(std::span<const char* const> words) {
  PatternSegment segment;
  segment.wordsMode = true;
  segment.optional = true;
  for (const char* word : words) segment.AddWord(word);
  return segment;
}

}  // namespace

void CVistelExprTokenizer::BuildPatterns() {
  SetAlphabet(kExpressionAlphabet);
  std::vector<TokenPattern> patterns = BuildNumberAndNamePatterns("_$:.");
  const PatternSegment scale = OptionalWord(kScaleWords);
  const PatternSegment unit = OptionalWord(kUnitWords);
  for (TokenPattern& pattern : patterns) {
    if (pattern.kind == kTokenName) continue;
    // Position -1 appends, so the scale follows the pattern's own segments and the unit follows
    // the scale; in "1meg" the scale segment skips "mega" as longer than the remaining "meg" and
    // takes "meg".
    pattern.InsertSegment(scale, -1);
    pattern.InsertSegment(unit, -1);
  }
  SetPatterns(std::move(patterns));
}
