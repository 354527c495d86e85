/*
 * Puts the sweep table beside the design file, using backslash separators.
 */
#include "app/manager/SweepTablePath.h"

#include <algorithm>

namespace corvant::app {

std::string SweepTableBeside(std::string designPath) {
  std::replace(designPath.begin(), designPath.end(), '/', '\\');
  const std::size_t folderEnd = designPath.rfind('\\');
  if (folderEnd == std::string::npos) return std::string();
  // "C:/d/a.dsn" gives "C:\d\CurrentPlot.tbl"; a bare "a.dsn" gives an empty string.
  return designPath.substr(0, folderEnd + 1) + "CurrentPlot.tbl";
}

}  // namespace corvant::app
