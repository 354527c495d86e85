#include "platform/toolkit/DockStateCheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace corvant::platform {
namespace {

// The markers and sizes of the saved form, as Qt writes them.
constexpr std::uint32_t kVersionMarker = 0xff;
constexpr unsigned char kDockAreasMarker = 0xfd;
constexpr unsigned char kFloatingTabsMarker = 0xf9;
constexpr unsigned char kToolBarsMarker = 0xfe;
constexpr unsigned char kToolBarsMarkerEx = 0xfc;
constexpr unsigned char kSequenceMarker = 0xfc;
constexpr unsigned char kTabMarker = 0xfa;
constexpr unsigned char kWidgetMarker = 0xfb;
constexpr int kAreaCount = 4;
constexpr std::size_t kIntSize = 4;
constexpr std::uint32_t kNullString = 0xffffffff;
// Splitters within splitters: the program's windows nest two or three
// deep; far deeper only comes from a damaged file, and would run Qt's
// recursive reader out of stack.
constexpr int kDeepestNesting = 32;

class StateReader {
 public:
  explicit StateReader(const QByteArray& bytes)
      : m_data(reinterpret_cast<const unsigned char*>(bytes.constData())), m_size(static_cast<std::size_t>(bytes.size())) {}

  bool AtEnd() const { return m_at == m_size; }

  std::optional<unsigned char> Byte() {
    if (m_size - m_at < 1) return std::nullopt;
    return m_data[m_at++];
  }

  std::optional<std::uint32_t> Word() {
    if (m_size - m_at < kIntSize) return std::nullopt;
    const unsigned char* p = m_data + m_at;
    m_at += kIntSize;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }

  bool Skip(std::size_t count) {
    if (m_size - m_at < count) return false;
    m_at += count;
    return true;
  }

  bool SkipInts(std::size_t count) { return Skip(count * kIntSize); }

  // A string: its length in bytes, then UTF-16 code units.
  bool SkipString() {
    const std::optional<std::uint32_t> length = Word();
    if (!length) return false;
    if (*length == kNullString) return true;
    return *length % 2 == 0 && Skip(*length);
  }

  // A count of parts of at least partSize bytes each, none past the end.
  std::optional<std::uint32_t> Count(std::size_t partSize) {
    const std::optional<std::uint32_t> count = Word();
    if (!count || *count > (m_size - m_at) / partSize) return std::nullopt;
    return count;
  }

  // A dock or toolbar area: one of the four.
  bool Area() {
    const std::optional<std::uint32_t> area = Word();
    return area && *area < kAreaCount;
  }

 private:
  const unsigned char* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

// The smallest item of a dock area: a marker, an empty string, flags and four ints.
constexpr std::size_t kSmallestDockItem = 1 + kIntSize + 1 + 4 * kIntSize;

// The items of one dock area, side by side or as tabs, each a bar or a
// nested area.
bool DockAreaItems(StateReader& reader, int depth) {
  if (depth > kDeepestNesting) return false;
  const std::optional<unsigned char> marker = reader.Byte();
  if (!marker || (*marker != kSequenceMarker && *marker != kTabMarker)) return false;
  if (*marker == kTabMarker && !reader.SkipInts(1)) return false;  // the tab on top
  if (!reader.Byte()) return false;                                 // the orientation
  const std::optional<std::uint32_t> count = reader.Count(kSmallestDockItem);
  if (!count) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::optional<unsigned char> item = reader.Byte();
    if (item == kWidgetMarker) {
      // The bar's name and flags, then its place and size or its floating geometry.
      if (!reader.SkipString() || !reader.Byte() || !reader.SkipInts(4)) return false;
    } else if (item == kSequenceMarker) {
      if (!reader.SkipInts(4) || !DockAreaItems(reader, depth + 1)) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool DockAreas(StateReader& reader) {
  const std::optional<std::uint32_t> count = reader.Word();
  if (!count || *count > kAreaCount) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    // The area, its size, its items.
    if (!reader.Area() || !reader.SkipInts(2) || !DockAreaItems(reader, 0)) return false;
  }
  // The central widget's size and the four corners' owners.
  return reader.SkipInts(2 + 4);
}

bool FloatingTabs(StateReader& reader) { return reader.SkipInts(4) && DockAreaItems(reader, 0); }

bool ToolBarLines(StateReader& reader, unsigned char marker) {
  // Each toolbar: its name, shown and orientation, place, size and, in the
  // extended form, a second word of its floating geometry.
  const std::size_t ints = marker == kToolBarsMarkerEx ? 4 : 3;
  const std::size_t smallestItem = kIntSize + 1 + ints * kIntSize;
  const std::optional<std::uint32_t> lines = reader.Count(2 * kIntSize);
  if (!lines) return false;
  for (std::uint32_t line = 0; line < *lines; ++line) {
    if (!reader.Area()) return false;
    const std::optional<std::uint32_t> count = reader.Count(smallestItem);
    if (!count) return false;
    for (std::uint32_t i = 0; i < *count; ++i) {
      if (!reader.SkipString() || !reader.Byte() || !reader.SkipInts(ints)) return false;
    }
  }
  return true;
}

// One part of the layout, after its marker.
bool Part(StateReader& reader, unsigned char marker) {
  switch (marker) {
    case kDockAreasMarker:
      return DockAreas(reader);
    case kFloatingTabsMarker:
      return FloatingTabs(reader);
    case kToolBarsMarker:
    case kToolBarsMarkerEx:
      return ToolBarLines(reader, marker);
    default:
      return false;
  }
}

}  // namespace

bool IsWholeDockState(const QByteArray& state) {
  StateReader reader(state);
  if (reader.Word() != kVersionMarker || reader.Word() != 0u) return false;
  while (!reader.AtEnd()) {
    if (!Part(reader, *reader.Byte())) return false;
  }
  return true;
}

}  // namespace corvant::platform
