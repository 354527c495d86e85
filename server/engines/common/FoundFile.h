#pragma once
// The reader of the small input files an engine reads whole (discrete
// tables, curve-fit references, derate files): each kind of file has a size
// limit of its own, and a file past it is refused before it is read whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace corvant::server {

// The text of a file that was found by its name, or nullopt with why it
// cannot be read ("it is a folder", "it is no regular file (a FIFO, a device
// or a socket)", "it is larger than ... bytes", "access is denied", ...).
// Never waits on a FIFO nor reads a device without end.
std::optional<std::string> ReadFoundFile(const std::filesystem::path& file, std::size_t limit, std::string& why);

}  // namespace corvant::server
