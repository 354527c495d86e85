/*
 * Converts between UTF-8 and UTF-16 one code point at a time. DecodeUtf8 and AppendUtf8 handle the
 * UTF-8 side, and the two public functions split or join surrogate pairs around them. Each
 * malformed sequence yields one U+FFFD, and decoding resumes after the bytes that sequence
 * consumed.
 */
#include "platform/com/types/Utf16.h"

namespace corvant::com {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point starting at text[i]; advances i past it. Overlong forms,
// surrogates and values above U+10FFFF are not valid UTF-8.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // The lead byte tells how many continuation bytes follow and the least
  // value that needs that many.
  int extra;
  char32_t value;
  char32_t minimum;
  // A lead byte of 110xxxxx, 1110xxxx or 11110xxx keeps its payload bits. Anything else, such as a
  // stray continuation byte or 0xF8 and above, gets the replacement with only that one byte
  // consumed.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // A missing continuation stops here without consuming the offending byte, so that byte is
    // decoded afresh as the next lead.
    if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) return kReplacement;
    value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // For example, C0 80 yields 0, which is below its minimum of 0x80, and ED A0 80 yields 0xD800, a
  // surrogate; both become U+FFFD.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

// Callers pass only values up to 0x10FFFF that are not surrogates, which DecodeUtf8 and
// Utf8FromUtf16 both ensure.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = DecodeUtf8(text, i);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      c -= 0x10000;
      // For example, U+1F600 becomes 0xF600 after the subtraction, which gives 0xD83D and then
      // 0xDE00.
      out += static_cast<char16_t>(0xD800 | (c >> 10));
      out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate is combined only with a low surrogate directly after it; an unpaired high
    // surrogate or a lone low one becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace corvant::com
