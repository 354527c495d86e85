/*
 * Rewrites device-current names of the form i(...) into ngspice device-quantity names, and passes
 * any name it cannot match through unchanged.
 */
#include "server/sim/VectorNames.h"

namespace corvant::server {

std::string SimulatorVectorName(std::string_view name) {
  // The shortest possible match is "i(x)".
  if (name.size() < 4 || name.substr(0, 2) != "i(" || name.back() != ')') return std::string(name);
  std::string_view device = name.substr(2, name.size() - 3);
  // Parentheses, brackets, @ or spaces inside mean some other expression.
  if (device.empty() || device.find_first_of("(),[]@ ") != std::string_view::npos) return std::string(name);
  std::size_t colon = device.find(':');
  if (colon != std::string_view::npos) {
    std::string_view pin = device.substr(colon + 1);
    // "i(q1:c)" becomes "@q1[ic]". A leading colon, an empty pin or a second colon leaves the name
    // unchanged.
    if (colon == 0 || pin.empty() || pin.find(':') != std::string_view::npos) return std::string(name);
    return "@" + std::string(device.substr(0, colon)) + "[i" + std::string(pin) + "]";
  }
  // The first letter picks the quantity: "i(d2)" gives "@d2[id]". A voltage source "i(v1)" stays
  // as written.
  switch (device.front()) {
    case 'r': case 'c': return "@" + std::string(device) + "[i]";
    case 'd': return "@" + std::string(device) + "[id]";
    case 'i': return "@" + std::string(device) + "[current]";
    default: return std::string(name);
  }
}

}  // namespace corvant::server
