/*
 * Shared helpers for the function tables: case-blind name comparison, argument-count wording, and
 * checks that turn an argument into a plain number or a count, each failing with a text that names
 * the function and the 1-based argument.
 */
#include "server/eval/FunctionTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvant::server::eval {

bool SameName(std::string_view a, std::string_view b) {
  // Passing both ends of both ranges makes names of different length unequal; the cast to unsigned
  // char keeps std::tolower defined for bytes above 127.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string ArgumentCountText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

bool NumberArgument(const std::vector<Value>& args, std::size_t index, const char* function, double& value,
                    std::string& error) {
  if (args[index].isTrace) {
    error = std::string(function) + ": argument " + std::to_string(index + 1) + " must be a number, not a trace.";
    return false;
  }
  value = args[index].number;
  return true;
}

bool IsCount(double value, std::size_t& count) {
  // Beyond 2^53 a double holds no fraction to check; no trace is that long.
  constexpr double kLargestCount = 9007199254740992.0;
  // The test is negated so that NaN fails too; 2.5 fails the floor test, and 3.0 gives a count of
  // 3.
  if (!(value >= 1.0 && value <= kLargestCount) || std::floor(value) != value) return false;
  count = static_cast<std::size_t>(value);
  return true;
}

bool CountArgument(const std::vector<Value>& args, std::size_t index, const char* function, std::size_t& count,
                   std::string& error) {
  double value = 0.0;
  if (!NumberArgument(args, index, function, value, error)) return false;
  if (IsCount(value, count)) return true;
  error = std::string(function) + ": argument " + std::to_string(index + 1) + " must be a whole number of at least 1.";
  return false;
}

}  // namespace corvant::server::eval
