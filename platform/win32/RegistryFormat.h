#pragma once
// The text form of a hive file. One line per key, "[" full path "]", followed
// by that key's values, one a line:
//
//   [Software\Classes\Corvant.Document]
//   @=sz:"Corvant profile"
//   "Count"=dword:0000002a
//   "Path"=expand_sz:"%HOME%\\lib"
//   "Names"=multi_sz:"a","b"
//   "Blob"=hex:01,ff
//   "Other"=hex(b):00,01,00,00,00,00,00,00
//
// "@" is the default value. Texts are quoted, with \\, \", \n, \r, \t and \xHH
// escapes. A value whose bytes do not have its type's shape (a REG_SZ without
// its terminator, a REG_DWORD of other than four bytes) is kept as hex(type)
// bytes, so every value reads back exactly as it was set. Lines starting with
// ";" are comments. Key names never hold control characters.

#include <string>
#include <string_view>

#include "platform/win32/RegistryHive.h"

namespace corvant::platform::registry {

std::string FormatHive(const Key& root);
// Fills root from the text; false when some line could not be read (the rest
// is still loaded).
bool ParseHive(std::string_view text, Key& root);

}  // namespace corvant::platform::registry
