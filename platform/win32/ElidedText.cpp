#include "platform/win32/ElidedText.h"

#include <algorithm>

namespace corvant::platform {

namespace {

constexpr std::string_view kEllipsis = "...";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes of the first `count` characters.
std::size_t PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t bytes = 0;
  for (std::size_t seen = 0; bytes < text.size(); ++bytes) {
    if (!IsContinuation(text[bytes]) && seen++ == count) break;
  }
  return bytes;
}

// The bytes of the last `count` characters.
std::size_t SuffixBytes(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  for (std::size_t seen = 0; start > 0 && seen < count;) {
    --start;
    if (!IsContinuation(text[start])) ++seen;
  }
  return text.size() - start;
}

// The length of the UTF-8 character at the text's beginning; 0 when the
// bytes there are no well-formed character (a stray continuation byte, a
// cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// What the message shows of one character, or of a byte that starts none:
// the character itself, or each of its bytes escaped; and how many
// characters that is.
struct Piece {
  std::string_view bytes;
  bool escaped = false;
  std::size_t Width() const { return escaped ? 4 * bytes.size() : 1; }
  void AppendTo(std::string& shown) const {
    if (!escaped) {
      shown += bytes;
      return;
    }
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
};

// Whether the character is a control character: C0, DEL, or C1 (U+0080 to
// U+009F, which some terminals obey as they obey ESC).
bool IsControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (lead < 0x20 || lead == 0x7F) return true;
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

// Hands the pieces of the text to `take` in order, without keeping them:
// a text of megabytes takes no memory of its size; the control characters
// among `kept` stay as they are.
template <class Take>
void ForEachPiece(std::string_view text, std::string_view kept, Take take) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharacterLength(text.substr(at));
    const std::string_view character = text.substr(at, std::max<std::size_t>(length, 1));
    const bool shown = length > 0 && (!IsControl(character) || kept.find(character) != std::string_view::npos);
    take(Piece{character, !shown});
    at += character.size();
  }
}

}  // namespace

std::size_t CountCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string EchoedText(std::string_view text, std::size_t maxLength) {
  std::size_t width = 0;
  ForEachPiece(text, {}, [&](const Piece& piece) { width += piece.Width(); });
  std::string shown;
  if (width <= maxLength) {
    ForEachPiece(text, {}, [&](const Piece& piece) { piece.AppendTo(shown); });
    return shown;
  }
  const std::size_t kept = std::max(maxLength, kEllipsis.size() + 2) - kEllipsis.size();
  // The head takes whole pieces up to its share; the tail the last pieces
  // whose widths fit in the rest, which are those with no more width from
  // them to the end.
  std::size_t headWidth = 0;
  std::size_t rest = width;
  bool inHead = true;
  ForEachPiece(text, {}, [&](const Piece& piece) {
    if (inHead && headWidth + piece.Width() <= kept - kept / 2) {
      headWidth += piece.Width();
      piece.AppendTo(shown);
    } else {
      if (inHead) shown += kEllipsis;
      inHead = false;
      if (rest <= kept - headWidth) piece.AppendTo(shown);
    }
    rest -= piece.Width();
  });
  return shown;
}

std::string TerminalText(std::string_view text) {
  std::string shown;
  ForEachPiece(text, "\n\t", [&](const Piece& piece) { piece.AppendTo(shown); });
  return shown;
}

std::string ElideMiddle(std::string_view text, std::size_t maxLength) {
  const std::size_t characters = CountCharacters(text);
  if (characters <= maxLength) return std::string(text);
  const std::size_t kept = std::max(maxLength, kEllipsis.size() + 2) - kEllipsis.size();
  const std::size_t head = kept - kept / 2;
  std::string elided(text.substr(0, PrefixBytes(text, head)));
  elided += kEllipsis;
  elided += text.substr(text.size() - SuffixBytes(text, kept / 2));
  return elided;
}

}  // namespace corvant::platform
