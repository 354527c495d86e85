#pragma once
// Expanding macro calls in a token list: every call of a macro is replaced by
// its body with the call's arguments substituted, pass after pass, until a
// pass finds no call. A macro that would expand inside its own expansion,
// directly or through others, is refused rather than expanded forever.

#include <cstddef>
#include <string>
#include <vector>

#include "measure/defs/ExprToken.h"
#include "measure/defs/Macro.h"

enum MacroExpansionResult : int {
  kExpansionOk = 0,
  kRecursiveMacro = 1,
  kExpansionTooLong = 2,
};

// No expression needs more tokens than this; macros that double their calls
// level after level would otherwise fill the memory.
inline constexpr std::size_t kMaxExpandedTokens = 100000;

// Expands the calls in tokens. On a failure tokens stay as they were and
// errorText says which macro calls itself, and through which others.
int ExpandMacroCalls(const MacroList& macros, std::vector<ExprToken>& tokens, std::string& errorText);

// The first macro, in list order, that tokens[position] calls: the token is
// a name equal to the macro's ignoring case, and for a macro with arguments
// a call with as many follows. Then position is at the call's last token and
// ranges holds its arguments. Null when none matches.
const CMacro* FindMacroForCall(const MacroList& macros, const std::vector<ExprToken>& tokens, std::size_t& position,
                               std::vector<TokenRange>& ranges);
