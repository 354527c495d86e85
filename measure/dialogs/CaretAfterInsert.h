#pragma once
// Where the caret of an expression goes after the new-measurement dialog
// inserted a variable, a function or a call template: where the next
// argument is to be written.

#include <string_view>

// `whole` is the expression after the insertion, `inserted` the text just
// inserted and `end` the caret position right after it. Returns the new
// caret position:
// - inside the inserted text's first empty argument list ("PWR(,)" puts it
//   right after the "(");
// - when the insertion follows an argument list's "(" or a "," (and a name
//   before it), after the first "," of the blanks, commas and ")" that
//   follow the insertion, else after their last ")": the next argument, or
//   past the call;
// - else at `end`.
int CaretAfterInsert(int end, std::string_view inserted, std::string_view whole);
