#pragma once
// Hash combining for the grid's value types.

#include <cstddef>
#include <functional>

namespace corvant::grid {

template <class T>
void HashCombine(std::size_t& seed, const T& value) {
  seed ^= std::hash<T>()(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace corvant::grid
