#pragma once
// Handing texts back through callers' fixed buffers the way the Win32
// functions do, the ASCII case rules of Windows names (ini sections and
// keys, registry keys and values), and reading a text's leading number.

#include <string>
#include <string_view>

#include "platform/win32/WinDef.h"

namespace corvant::platform {

// The usual Win32 answer: with room for the text and its terminator, copies
// both and returns the length; otherwise copies nothing and returns the size
// needed including the terminator.
DWORD CopyOrNeeded(std::string_view text, LPSTR buffer, DWORD size);

// Copies at most size - 1 characters and always terminates (nothing when size
// is 0); returns the number of characters copied.
std::size_t CopyTruncated(std::string_view text, char* buffer, std::size_t size);

bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view text);

// Without leading and trailing blanks and tabs.
std::string_view TrimBlanks(std::string_view text);

// The text's leading decimal number as atoi reads it (white space, an
// optional sign, the digits up to the first other character; 0 without
// digits), except that a value beyond an int is held at the nearest int.
int LeadingInt(std::string_view text);

}  // namespace corvant::platform
