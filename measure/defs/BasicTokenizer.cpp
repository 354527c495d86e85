/*
 * Turns short segment specs into the TokenPattern list that CBasicTokenizer installs, for names,
 * real numbers and integers. Each SegmentSpec gives character classes, extra characters and a
 * repetition. MakeSegment maps these onto one PatternSegment, and MakePattern keeps the segments
 * in order under a token kind and minimum length.
 */
#include "measure/defs/BasicTokenizer.h"

#include <initializer_list>

namespace {

enum Classes : unsigned { kNone = 0, kLetters = 1, kDigits = 2 };
enum class Repeat { One, OptionalOne, Many, OptionalMany };

struct SegmentSpec {
  unsigned classes;
  const char* extra;
  Repeat repeat;
};

// kLetters sets both the lower-case and upper-case flags, so a spec cannot ask for one case alone.
PatternSegment MakeSegment(const SegmentSpec& spec) {
  PatternSegment segment;
  segment.lowerCase = segment.upperCase = (spec.classes & kLetters) != 0;
  segment.digits = (spec.classes & kDigits) != 0;
  segment.extra = spec.extra;
  segment.optional = spec.repeat == Repeat::OptionalOne || spec.repeat == Repeat::OptionalMany;
  // One and OptionalOne allow a single character, and the other two allow any number, so only the
  // optional flag tells Many from OptionalMany.
  segment.maxCount = spec.repeat == Repeat::One || spec.repeat == Repeat::OptionalOne ? 1 : PatternSegment::kNoLimit;
  return segment;
}

TokenPattern MakePattern(int kind, std::size_t minLength, std::initializer_list<SegmentSpec> specs) {
  TokenPattern pattern;
  pattern.kind = kind;
  pattern.minLength = minLength;
  for (const SegmentSpec& spec : specs) pattern.segments.push_back(MakeSegment(spec));
  return pattern;
}

}  // namespace

std::vector<TokenPattern> BuildNumberAndNamePatterns(const char* nameExtra) {
  const SegmentSpec digit{kDigits, "", Repeat::One};
  const SegmentSpec moreDigits{kDigits, "", Repeat::OptionalMany};
  const SegmentSpec exponentMark{kNone, "Ee", Repeat::One};
  const SegmentSpec sign{kNone, "+-", Repeat::OptionalOne};
  // For example, "12.5E+3" fits the first real pattern as digit 1, moreDigits 2, ".", moreDigits
  // 5, E, +, digit 3. ".5" fits only the third, which needs a point and no exponent.
  return {
      MakePattern(kTokenName, 1, {{kLetters, "", Repeat::One}, {kLetters | kDigits, nameExtra, Repeat::OptionalMany}}),
      MakePattern(
          kTokenReal, 3,
          {digit, moreDigits, {kNone, ".", Repeat::OptionalOne}, moreDigits, exponentMark, sign, digit, moreDigits}),
      MakePattern(kTokenReal, 4,
                  {moreDigits, {kNone, ".", Repeat::One}, digit, moreDigits, exponentMark, sign, digit, moreDigits}),
      MakePattern(kTokenReal, 2, {moreDigits, {kNone, ".", Repeat::One}, moreDigits}),
      MakePattern(kTokenInteger, 1, {{kDigits, "", Repeat::Many}}),
  };
}

// Here names may also contain underscores after their first letter.
void CBasicTokenizer::BuildPatterns() { SetPatterns(BuildNumberAndNamePatterns("_")); }
