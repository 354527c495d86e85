/*
 * Converts between a handle and kind and the object text. Formatting writes each of the handle's
 * four bytes, lowest first, as two lowercase hex digits and appends the type text. Parsing reads
 * the same digits back and takes the rest of the text as the type text.
 */
#include "scripting/package/ObjectText.h"

namespace corvanta {

namespace {

constexpr std::size_t kHandleBytes = sizeof(Handle);
constexpr char kDigits[] = "0123456789abcdef";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FormatObjectText(Handle handle, Kind kind) {
  std::string text = "_";
  for (std::size_t i = 0; i < kHandleBytes; ++i) {
    const unsigned byte = (handle >> (8 * i)) & 0xffu;
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xfu];
  }
  text += TypeText(kind);
  return text;
}

std::optional<ParsedText> ParseObjectText(std::string_view text) {
  // Needs the underscore and eight digits; "NULL", four characters, fails here.
  if (text.size() < 1 + 2 * kHandleBytes || text.front() != '_') return std::nullopt;
  Handle handle = 0;
  for (std::size_t i = 0; i < kHandleBytes; ++i) {
    const int high = DigitValue(text[1 + 2 * i]);
    const int low = DigitValue(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    handle |= static_cast<Handle>(high * 16 + low) << (8 * i);
  }
  const std::optional<Kind> kind = KindOfTypeText(text.substr(1 + 2 * kHandleBytes));
  if (!kind) return std::nullopt;
  return ParsedText{handle, *kind};
}

}  // namespace corvanta
