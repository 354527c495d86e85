#pragma once
// What the built-in and the goal-function tables share: looking a function
// up by name (case ignored) and argument count, and reading the arguments
// that must be plain numbers.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/eval/Value.h"

namespace corvant::server::eval {

bool SameName(std::string_view a, std::string_view b);

enum class Lookup { Found, WrongCount, Unknown };

// The index of the entry with that name and count; WrongCount (with `index`
// at an entry of that name) when only the count differs.
template <typename Entry>
Lookup FindFunction(std::span<const Entry> table, std::string_view name, std::size_t count, std::size_t& index) {
  std::optional<std::size_t> named;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!SameName(table[i].name, name)) continue;
    if (table[i].argumentCount == count) {
      index = i;
      return Lookup::Found;
    }
    named = i;
  }
  if (!named) return Lookup::Unknown;
  index = *named;
  return Lookup::WrongCount;
}

// "1 argument", "3 arguments".
std::string ArgumentCountText(std::size_t count);

// Argument `index` (0-based) of `function` as a number; a trace there is an
// error naming the function and the argument.
bool NumberArgument(const std::vector<Value>& args, std::size_t index, const char* function, double& value,
                    std::string& error);
// Whether value is a count: a whole number of at least 1.
bool IsCount(double value, std::size_t& count);
// Argument `index` as a count.
bool CountArgument(const std::vector<Value>& args, std::size_t index, const char* function, std::size_t& count,
                   std::string& error);

}  // namespace corvant::server::eval
