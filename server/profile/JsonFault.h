#pragma once
// Where and why a text is no JSON document, for a person who opens the file
// in an editor: "line 3, column 14: the number 1e400 is out of range".

#include <string>
#include <string_view>

namespace corvant::server {

// The first fault of the text; empty when the text is one complete JSON
// document.
std::string DescribeJsonFault(std::string_view text);

}  // namespace corvant::server
