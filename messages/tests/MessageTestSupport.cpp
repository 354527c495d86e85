/*
 * Gathers a file's lines with std::getline, so a file that cannot be opened yields an empty
 * vector.
 */
#include "messages/tests/MessageTestSupport.h"

#include <fstream>

namespace corvant::messages::testing {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace corvant::messages::testing
