#include "server/control/MessageText.h"

namespace corvant::server {

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments) {
  std::string filled;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 == text.size()) {
      filled += text[i];
    } else if (text[i + 1] == 's') {
      if (next < arguments.size()) filled += arguments[next];
      ++next;
      ++i;
    } else {
      // "%%" and any other sequence are copied whole, so "%%s" is no placeholder.
      filled += text.substr(i, 2);
      ++i;
    }
  }
  return filled;
}

}  // namespace corvant::server
