/*
 * Converts between sweep level numbers and their names, and grades the level each swept parameter
 * holds. SweepLevelOf trims and lowercases a name, then accepts "outer" as 0 or "inner" followed
 * by a decimal number of at least 1. CheckSweepLevels calls it twice per parameter that is on:
 * once to count how many parameters hold each level, and once to grade each parameter against that
 * count and the number of parameters that are on. RepeatedLevelText builds its message from
 * SweepLevelName.
 */
#include "pplot/sweep/SweepLevels.h"

#include <cctype>
#include <charconv>
#include <map>

namespace corvant::pplot {

namespace {

constexpr std::string_view kOuter = "outer";
constexpr std::string_view kInner = "inner";

// Returns a narrower view into the caller's text without copying it. The cast to unsigned char
// keeps std::isspace defined for bytes above 127.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Makes a copy so that the trimmed view passed in is left untouched.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::string SweepLevelName(int level) {
  return level == 0 ? std::string(kOuter) : std::string(kInner) + std::to_string(level);
}

int SweepLevelOf(std::string_view name) {
  const std::string level = Lower(Trimmed(name));
  if (level == kOuter) return 0;
  // The name needs at least one character after the "inner" prefix, so "inner" alone gives -1.
  if (level.size() <= kInner.size() || level.compare(0, kInner.size(), kInner) != 0) return -1;
  int number = 0;
  const char* first = level.data() + kInner.size();
  const char* last = level.data() + level.size();
  // from_chars takes no sign other than a leading minus, so "inner-1" parses to -1 and then fails
  // the check below. A number too large for int sets an error, and "inner1x" stops before last;
  // both give -1.
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last || number < 1) return -1;
  return number;
}

std::vector<LevelStatus> CheckSweepLevels(const std::vector<LevelEntry>& parameters) {
  // The valid levels are 0 to on-1. With three parameters on, "inner3" is already out of range.
  int on = 0;
  for (const LevelEntry& parameter : parameters) on += parameter.on ? 1 : 0;
  // Bad names are counted under key -1. operator[] below creates missing keys with a count of
  // zero.
  std::map<int, int> holders;
  for (const LevelEntry& parameter : parameters) {
    if (parameter.on) ++holders[SweepLevelOf(parameter.level)];
  }
  // Parameters that are off keep kLevelOkay whatever their level text says.
  std::vector<LevelStatus> statuses(parameters.size(), kLevelOkay);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!parameters[i].on) continue;
    const int level = SweepLevelOf(parameters[i].level);
    // The range check is made first, so two parameters that both hold an out-of-range level are
    // marked not valid, not repeated. For example, "outer" and "inner2" with two on give on = 2,
    // and level 2 >= 2 marks the second one not valid.
    if (level < 0 || level >= on) {
      statuses[i] = kLevelNotValid;
    } else if (holders[level] > 1) {
      statuses[i] = kLevelRepeated;
    }
  }
  return statuses;
}

std::string RepeatedLevelText(int level) {
  return "The sweep variable " + SweepLevelName(level) + " has been applied more than once.";
}

}  // namespace corvant::pplot
