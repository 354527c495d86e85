#pragma once
// Where and why a text is no JSON document, for a person who opens the file
// in an editor: "line 3, column 14: the number 1e400 is out of range".

#include <string>
#include <string_view>

namespace corvant::server {

// The first fault of the text; empty when the text is one complete JSON
// document.
std::string DescribeJsonFault(std::string_view text);

// How deep objects and arrays may nest in a document the program reads:
// far beyond what it writes, and shallow enough that nothing that walks a
// document by recursion runs out of stack or time.
constexpr std::size_t kMaxJsonDepth = 64;

// Where a complete document first gives a member twice in one object
// ("line 9, column 5: the member \"name\" is given twice, first at line 7,
// column 5"). The reader keeps the last value of such a member without a
// word, so a profile that has one is refused rather than half taken.
std::string DescribeRepeatedMember(std::string_view text);
// The same, empty when no object gives a member twice.
std::string FindRepeatedMember(std::string_view text);

// Where the text first nests deeper than kMaxJsonDepth ("line 3, column 14:
// the document nests deeper than 64 levels"); empty when it does not. It
// reads the text once, without parsing it.
std::string DescribeJsonDepthFault(std::string_view text);

}  // namespace corvant::server
