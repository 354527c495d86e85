#pragma once
// Globally unique identifiers of classes (CLSID), interfaces (IID) and type
// libraries, with their text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
// (upper-case hexadecimal). The registry keeps them in that form too.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/types/HResult.h"
#include "platform/win32/WinDef.h"

using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
#define OLESTR(text) u##text

struct GUID {
  DWORD Data1 = 0;
  WORD Data2 = 0;
  WORD Data3 = 0;
  BYTE Data4[8] = {};

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
using CLSID = GUID;
using IID = GUID;
using REFGUID = const GUID&;
using REFCLSID = const CLSID&;
using REFIID = const IID&;
using LPCLSID = CLSID*;
using LPIID = IID*;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

inline constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

namespace corvant::com {

namespace detail {
consteval unsigned HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  throw "a GUID literal holds a character that is not a hexadecimal digit";
}
consteval unsigned long long HexField(const char* text, int digits) {
  unsigned long long value = 0;
  for (int i = 0; i < digits; ++i) value = value * 16 + HexValue(text[i]);
  return value;
}
}  // namespace detail

// A GUID written in the source in its braced text form; a malformed literal
// does not compile.
consteval GUID GuidLiteral(const char (&text)[39]) {
  if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' || text[37] != '}')
    throw "a GUID literal is written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  GUID guid;
  guid.Data1 = static_cast<DWORD>(detail::HexField(text + 1, 8));
  guid.Data2 = static_cast<WORD>(detail::HexField(text + 10, 4));
  guid.Data3 = static_cast<WORD>(detail::HexField(text + 15, 4));
  guid.Data4[0] = static_cast<BYTE>(detail::HexField(text + 20, 2));
  guid.Data4[1] = static_cast<BYTE>(detail::HexField(text + 22, 2));
  for (int i = 0; i < 6; ++i) guid.Data4[2 + i] = static_cast<BYTE>(detail::HexField(text + 25 + 2 * i, 2));
  return guid;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", or without the braces.
std::string GuidToString(REFGUID guid, bool braces = true);
// The braced or the bare form, digits in either case; nothing for any other text.
std::optional<GUID> ParseGuid(std::string_view text);

}  // namespace corvant::com

// Writes the braced form with its terminator; returns the characters written
// (39), or 0 when the buffer holds fewer.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);
// Reads the braced form; CO_E_CLASSSTRING for any other text.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
