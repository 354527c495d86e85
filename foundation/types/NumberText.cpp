#include "foundation/types/NumberText.h"

#include <charconv>
#include <cstddef>

namespace corvant::core {

namespace {

constexpr int kPrintfDefaultPrecision = 6;
// Room beyond the precision digits: sign, point, exponent, and for the fixed
// form the up to 309 digits before the point of the largest double.
constexpr std::size_t kFixedRoom = 320;
constexpr std::size_t kOtherRoom = 16;

void Append(std::string& out, double value, std::chars_format format, int precision) {
  if (precision < 0) precision = kPrintfDefaultPrecision;
  const std::size_t start = out.size();
  std::size_t room =
      static_cast<std::size_t>(precision) + (format == std::chars_format::fixed ? kFixedRoom : kOtherRoom);
  for (;;) {
    out.resize(start + room);
    const auto [end, ec] = std::to_chars(out.data() + start, out.data() + out.size(), value, format, precision);
    if (ec == std::errc{}) {
      out.resize(static_cast<std::size_t>(end - out.data()));
      return;
    }
    room *= 2;
  }
}

}  // namespace

void AppendGeneral(std::string& out, double value, int precision) {
  Append(out, value, std::chars_format::general, precision);
}

void AppendFixed(std::string& out, double value, int precision) {
  Append(out, value, std::chars_format::fixed, precision);
}

void AppendScientific(std::string& out, double value, int precision) {
  Append(out, value, std::chars_format::scientific, precision);
}

}  // namespace corvant::core
