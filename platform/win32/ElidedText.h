#pragma once
// Texts the user wrote (names, values, paths) that go into a message, a menu
// or a line of output: a long one keeps its beginning and its end, which tell
// it apart, and loses its middle, so that a name of a megabyte neither floods
// the output nor widens a window to the screen.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvant::platform {

// The length a message gives a user's text before it elides its middle.
constexpr std::size_t kMessageTextLength = 200;

// The characters of a UTF-8 text: every byte that starts one (a byte that
// is no UTF-8 counts as one).
std::size_t CountCharacters(std::string_view text);

// The text itself when it holds at most maxLength characters; otherwise its
// first and last characters around "...", maxLength characters in all (at
// least the "..." and one character of each end). A character is a whole
// UTF-8 sequence: a cut never splits one.
std::string ElideMiddle(std::string_view text, std::size_t maxLength = kMessageTextLength);

// Outside text (a file's bytes, a word of the command line, a name read
// from a file) as a message quotes it: on one line and readable, every
// control character (C0, DEL and C1) and every byte that is no UTF-8
// written as \xNN (a UTF-16 byte order mark shows as \xFF\xFE), and a long
// text elided in its middle as ElideMiddle does, an escape counting its
// four characters and never cut.
std::string EchoedText(std::string_view text, std::size_t maxLength = kMessageTextLength);

// A message as it goes to a terminal whole: its lines and tabs as they are,
// every other control character (ESC, which would make the terminal set its
// title or keys, among them) and every byte that is no UTF-8 written as
// \xNN, so that a name the message quotes is shown and never obeyed.
std::string TerminalText(std::string_view text);

}  // namespace corvant::platform
