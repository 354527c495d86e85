#pragma once
// The program's texts are UTF-8; the object model's strings (BSTR, OLECHAR)
// are UTF-16, as other programs expect them. A sequence that is not valid in
// its encoding (a stray byte, an unpaired surrogate) becomes U+FFFD rather
// than being dropped or read past.

#include <string>
#include <string_view>

namespace corvant::com {

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace corvant::com
