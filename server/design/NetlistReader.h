#pragma once
// Reads a netlist and every file it includes into one list of statements, in
// the order the simulator would read them. An ".include" is resolved against
// the folder of the file that names it; includes nest at most
// kMaxIncludeDepth deep, a file that includes itself (directly or not) is
// refused, and the whole text read is bounded.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "server/design/NetlistStatements.h"

namespace corvant::server {

// Reads one file's text: false with a text saying why it cannot.
using NetlistFileLoader = std::function<bool(const std::filesystem::path& file, std::string& text, std::string& error)>;

// The loader over the file system: files above 16 MiB are refused.
NetlistFileLoader FileSystemLoader();

constexpr int kMaxIncludeDepth = 16;
constexpr std::size_t kMaxNetlistBytes = 64u << 20;

struct NetlistText {
  std::string title;                           // the netlist's first line
  std::vector<NetlistStatement> statements;    // includes replaced by what they hold
  std::vector<std::filesystem::path> files;    // the netlist, then each file included
};

// False with a text naming the file and line of the fault.
bool ReadNetlistText(const std::filesystem::path& netlist, const NetlistFileLoader& loader, NetlistText& text,
                     std::string& error);

}  // namespace corvant::server
