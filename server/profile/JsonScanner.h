#pragma once
// Reading the events of a JSON text several times faster than the JSON
// library's own reader, which copies every text of the document byte by
// byte, checking each as it goes: a profile of 200 MB took seconds a read.
// The texts of a profile are plain (printable ASCII without escapes) and
// go on as they stand; a text with escapes or other bytes is read by the
// library alone. Whatever else the scanner does not read exactly as the
// library does (a number it cannot tell the library's value of, a byte
// order mark, a fault of any kind) it leaves to the library: it says so,
// and the caller reads the whole text again with the library's reader.
// So a text is taken, refused and read to the same values as the library
// takes, refuses and reads it.

#include <string_view>

#include "server/profile/ProfileContents.h"

namespace corvant::server {

enum class JsonScan {
  // Every event of the text went to the handler, which took them all.
  kRead,
  // The handler refused an event: the scan stopped there.
  kStopped,
  // The text holds what the library is to read: the events given so far
  // are to be thrown away with what the handler made of them.
  kForTheLibrary,
};

// The blanks JSON allows between its tokens.
inline bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

JsonScan ScanJson(std::string_view text, nlohmann::json_sax<Json>& events);

}  // namespace corvant::server
