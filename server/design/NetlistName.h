#pragma once
// A design's netlist told by its name: "<design>.cir", the extension in any
// case. The program maps such a name to the profile beside it, and the
// server finds a new profile's design by it.

#include <string_view>

namespace corvant::server {

inline constexpr std::string_view kNetlistExtension = ".cir";

// Whether the file name of the path ("/" or "\" separated) ends in the
// netlist's extension and keeps a name before it.
bool HasNetlistExtension(std::string_view path);

}  // namespace corvant::server
