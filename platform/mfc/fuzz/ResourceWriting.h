#pragma once
// The round trip of the text resources' readers, for their fuzz targets: a
// text that reads, written back in the form the reader reads, must read
// again to the same; one that does not read must say why, naming its line.

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/testing/FuzzRequire.h"
#include "platform/testing/FuzzText.h"

namespace corvant::mfc::fuzz {

// The text in double quotes with the reader's escapes.
inline std::string Quoted(const std::string& text) { return "\"" + testing::CEscaped(text, "\n\t\"\\") + "\""; }

// read(text, written, error) reads the text and gives what it read written
// back, or refuses it with the reason; a reason about the whole text is one
// of wholeTextReasons, any other names a line of it.
template <class Read>
void CheckRoundTrip(std::string_view text, Read read, std::initializer_list<std::string_view> wholeTextReasons = {}) {
  std::string written;
  std::string error;
  if (!read(text, written, error)) {
    if (std::find(wholeTextReasons.begin(), wholeTextReasons.end(), error) != wholeTextReasons.end()) return;
    CORVANT_FUZZ_REQUIRE(error.rfind("line ", 0) == 0);
    const long line = std::strtol(error.c_str() + 5, nullptr, 10);
    CORVANT_FUZZ_REQUIRE(line >= 1 && line <= std::count(text.begin(), text.end(), '\n') + 1);
    return;
  }
  std::string again;
  CORVANT_FUZZ_REQUIRE(read(written, again, error) && again == written);
}

}  // namespace corvant::mfc::fuzz
