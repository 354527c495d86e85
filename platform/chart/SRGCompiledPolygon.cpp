#include "platform/chart/SRGCompiledPolygon.h"

#include <charconv>
#include <climits>

#include "platform/win32/Resources.h"

namespace {

// Reads the next decimal integer after any separators; false at the end of
// the text or at anything that is not such a number.
bool NextInt(std::string_view text, std::size_t& pos, long long& value) {
  pos = text.find_first_not_of(" \t\r\n", pos);
  if (pos == std::string_view::npos) return false;
  const char* begin = text.data() + pos;
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || (next != end && std::string_view(" \t\r\n").find(*next) == std::string_view::npos)) {
    return false;
  }
  pos += static_cast<std::size_t>(next - begin);
  return true;
}

bool InIntRange(long long value) { return value >= INT_MIN && value <= INT_MAX; }

}  // namespace

bool SRGCompiledPolygon::Parse(std::string_view text, std::vector<CPoint>& points) {
  points.clear();
  std::size_t pos = 0;
  long long count = 0;
  // A count beyond the text's length cannot be met; checking it first keeps a
  // corrupt count from running the loop for long.
  if (!NextInt(text, pos, count) || count < 1 || count > static_cast<long long>(text.size())) return false;
  for (long long i = 0; i < count; ++i) {
    long long x = 0;
    long long y = 0;
    if (!NextInt(text, pos, x) || !NextInt(text, pos, y) || !InIntRange(x) || !InIntRange(y)) {
      points.clear();
      return false;
    }
    points.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  return true;
}

std::unique_ptr<SRGCompiledPolygon> SRGCompiledPolygon::Load(std::string_view type, std::string_view name) {
  const std::string* text = corvant::platform::FindResourceData(type, name);
  std::vector<CPoint> points;
  if (!text || !Parse(*text, points)) return nullptr;
  return std::make_unique<SRGCompiledPolygon>(std::move(points));
}
