/*
 * Tells a netlist by its file name: after the last "/" or "\", the name must end in ".cir", in any
 * case, with something before it.
 */
#include "server/design/NetlistName.h"

#include "server/design/SpiceText.h"

namespace corvant::server {

bool HasNetlistExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.size() > kNetlistExtension.size() &&
         EqualsNoCase(name.substr(name.size() - kNetlistExtension.size()), kNetlistExtension);
}

}  // namespace corvant::server
