#pragma once
// The text files the server reads (profiles, derate files) are UTF-8. One
// that an editor saved as "Unicode" is UTF-16 or UTF-32: read as UTF-8 it
// would fail on its first byte, so it is named for what it is instead.

#include <string>
#include <string_view>

namespace corvant::server {

// "UTF-16" or "UTF-32" for a text written so (by its byte order mark, or a
// first character with zero bytes beside it); empty for any other text.
std::string WideEncodingOf(std::string_view text);

// "the file is UTF-16, not UTF-8: save it as UTF-8" (or UTF-32) for such a
// text; empty for any other.
std::string WideEncodingFault(std::string_view text);

}  // namespace corvant::server
