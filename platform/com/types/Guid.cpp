/*
 * Converts GUIDs to and from their 36-digit text form, with the braces optional, and builds the
 * wide-string entry points on top of that. Parsing first checks every digit and dash position, and
 * only then does Field read each group as big-endian hex.
 */
#include "platform/com/types/Guid.h"

#include <cstdio>

#include "platform/com/types/Utf16.h"

namespace corvant::com {

namespace {

constexpr size_t kBareLength = 36;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

unsigned HexValue(char c) {
  // HexValue is only called on characters IsHex accepted, so the three ranges can be told apart by
  // their upper bounds alone.
  if (c <= '9') return static_cast<unsigned>(c - '0');
  if (c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return static_cast<unsigned>(c - 'a' + 10);
}

unsigned long long Field(std::string_view text, size_t offset, size_t digits) {
  unsigned long long value = 0;
  // Reads the digits most significant first; for example, "00C0" gives 0xC0.
  for (size_t i = 0; i < digits; ++i) value = value * 16 + HexValue(text[offset + i]);
  return value;
}

}  // namespace

std::string GuidToString(REFGUID guid, bool braces) {
  // Thirty-six characters, two braces and the terminator need 39 bytes.
  char text[40];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return braces ? "{" + std::string(text) + "}" : std::string(text);
}

std::optional<GUID> ParseGuid(std::string_view text) {
  if (text.size() == kBareLength + 2) {
    // A 38-character text must be braced, and only then is it cut down to the bare 36.
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, kBareLength);
  }
  if (text.size() != kBareLength) return std::nullopt;
  for (size_t i = 0; i < kBareLength; ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !IsHex(text[i])) return std::nullopt;
  }
  GUID guid;
  guid.Data1 = static_cast<DWORD>(Field(text, 0, 8));
  guid.Data2 = static_cast<WORD>(Field(text, 9, 4));
  guid.Data3 = static_cast<WORD>(Field(text, 14, 4));
  guid.Data4[0] = static_cast<BYTE>(Field(text, 19, 2));
  guid.Data4[1] = static_cast<BYTE>(Field(text, 21, 2));
  // The last six bytes follow the fourth dash with no separators, at offsets 24, 26 and so on up
  // to 34.
  for (size_t i = 0; i < 6; ++i) guid.Data4[2 + i] = static_cast<BYTE>(Field(text, 24 + 2 * i, 2));
  return guid;
}

}  // namespace corvant::com

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size) {
  const std::string text = corvant::com::GuidToString(guid);
  const int needed = static_cast<int>(text.size()) + 1;
  // needed is 39 for the braced form, and a short or null buffer gets nothing written.
  if (!buffer || size < needed) return 0;
  for (size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
  buffer[text.size()] = 0;
  return needed;
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  const std::string narrow = corvant::com::Utf8FromUtf16(text);
  // The bare form is refused here, even though ParseGuid accepts it.
  auto guid = narrow.starts_with('{') ? corvant::com::ParseGuid(narrow) : std::nullopt;
  if (!guid) return CO_E_CLASSSTRING;
  *clsid = *guid;
  return S_OK;
}
