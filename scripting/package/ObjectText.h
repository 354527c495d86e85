#pragma once
// The texts by which scripts name the package's objects: "NULL" for the null
// object, else an underscore, the object's handle as eight lowercase
// hexadecimal digits (two per byte, least significant byte first) and the
// type text of its kind, as "_2a000000_p_wrapInt". A handle is no address:
// the registry (ObjectRegistry.h) hands it out, so a text can only name an
// object that the registry knows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scripting/package/ObjectKinds.h"

namespace corvanta {

using Handle = std::uint32_t;

inline constexpr std::string_view kNullText = "NULL";

std::string FormatObjectText(Handle handle, Kind kind);

struct ParsedText {
  Handle handle;
  Kind kind;
};
// The handle and kind of a text in the object form; none for "NULL" and any
// text not in the form (uppercase digits, too few digits, an unknown type text).
std::optional<ParsedText> ParseObjectText(std::string_view text);

}  // namespace corvanta
