#pragma once
// Text rules of the SPICE dialect the designs are written in: names compare
// without regard to case, and a statement splits into words where brackets,
// braces and quotes keep an expression together.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string_view Trim(std::string_view text);

// The words of one statement. Blanks and tabs separate words; "(...)",
// "{...}", '...' and "..." stay inside the word that holds them, however many
// blanks they contain; "key = value" becomes the one word "key=value". False
// when a bracket, brace or quote is left open.
bool SplitWords(std::string_view statement, std::vector<std::string>& words);

// Whether the word is written "key=value" (the "=" not inside brackets).
bool IsAssignment(std::string_view word);
// The key and value of such a word; the key is lower-cased.
void SplitAssignment(std::string_view word, std::string& key, std::string& value);

}  // namespace corvant::server
