/*
 * Replaces macro calls in a token list pass by pass, recording for every token the chain of macros
 * whose expansion produced it. Each pass copies the tokens into a new TracedTokens and puts a
 * found call's body in place of the call. Body tokens get the call's chain plus the macro, while
 * argument tokens keep their own chains. A macro already on its call's chain is reported as
 * recursion, and passes repeat until one expands nothing.
 */
#include "measure/defs/MacroExpansion.h"

#include <algorithm>

#include "platform/win32/TextBuffer.h"

namespace {

// The macros a token came out of, outermost first: a body token comes from
// its macro called within the expansions of the call's own chain, while an
// argument keeps the chain of the call site where it was written.
using Chain = std::vector<const CMacro*>;

std::string RecursionText(const Chain& chain, const CMacro& macro) {
  std::string path;
  // The path starts at the macro's earlier place in the chain. For chain A, B, C and macro B, the
  // text reads "B -> C -> B".
  for (auto it = std::find(chain.begin(), chain.end(), &macro); it != chain.end(); ++it)
    path += (*it)->GetName() + " -> ";
  return "Macro \"" + macro.GetName() + "\" calls itself: " + path + macro.GetName() + ".";
}

std::string TooLongText() {
  return "Macro expansion gives more than " + std::to_string(kMaxExpandedTokens) + " tokens.";
}

// tokens and chains grow together, so chains[k] always belongs to tokens[k].
struct TracedTokens {
  std::vector<ExprToken> tokens;
  std::vector<Chain> chains;

  void Append(const ExprToken& token, const Chain& chain) {
    tokens.push_back(token);
    chains.push_back(chain);
  }
};

}  // namespace

const CMacro* FindMacroForCall(const MacroList& macros, const std::vector<ExprToken>& tokens, std::size_t& position,
                               std::vector<TokenRange>& ranges) {
  ranges.clear();
  const ExprToken& token = tokens[position];
  if (token.kind != kTokenName) return nullptr;
  for (const auto& macro : macros) {
    if (!corvant::platform::EqualsNoCase(macro->GetName(), token.text)) continue;
    // A zero-argument macro matches on its name alone, and any parentheses after it stay as
    // ordinary tokens. A call whose argument count does not match falls through to a later macro
    // of the same name.
    if (macro->GetArgumentCount() == 0) return macro.get();
    std::size_t end = position;
    if (macro->MatchCallArguments(tokens, end, ranges)) {
      position = end;
      return macro.get();
    }
  }
  return nullptr;
}

int ExpandMacroCalls(const MacroList& macros, std::vector<ExprToken>& tokens, std::string& errorText) {
  errorText.clear();
  // Tokens written in the expression itself start with empty chains.
  TracedTokens current{tokens, std::vector<Chain>(tokens.size())};
  std::vector<TokenRange> ranges;
  for (;;) {
    TracedTokens next;
    bool expanded = false;
    for (std::size_t i = 0; i < current.tokens.size(); ++i) {
      std::size_t end = i;
      const CMacro* macro = FindMacroForCall(macros, current.tokens, end, ranges);
      if (!macro) {
        next.Append(current.tokens[i], current.chains[i]);
        continue;
      }
      const Chain& callChain = current.chains[i];
      // Example: A calling B calling A fails on the third pass, where the second A's token carries
      // chain A, B. The inner call in A(A(1)) is an argument, so it keeps its empty chain and is
      // expanded normally on a later pass.
      if (std::find(callChain.begin(), callChain.end(), macro) != callChain.end()) {
        errorText = RecursionText(callChain, *macro);
        return kRecursiveMacro;
      }
      Chain bodyChain = callChain;
      bodyChain.push_back(macro);
      for (const ExprToken& body : macro->GetBodyTokens()) {
        // A body token naming an argument, ignoring case, is replaced by all of that argument's
        // tokens, so an argument used twice is copied twice.
        int argument = macro->ArgumentIndexOf(body.text);
        if (argument < 0) {
          next.Append(body, bodyChain);
        } else {
          const TokenRange& range = ranges[static_cast<std::size_t>(argument)];
          for (std::size_t k = range.begin; k < range.end; ++k) next.Append(current.tokens[k], current.chains[k]);
        }
        // The limit is checked while copying, so a runaway expansion stops as soon as the new list
        // passes kMaxExpandedTokens, before the pass ends.
        if (next.tokens.size() > kMaxExpandedTokens) {
          errorText = TooLongText();
          return kExpansionTooLong;
        }
      }
      // Jumps to the call's last token, and the loop's increment then moves past it. For a
      // zero-argument macro, end is still i.
      i = end;
      expanded = true;
    }
    // Calls that this pass produced, including those inside substituted bodies, are expanded on
    // the next pass.
    if (!expanded) break;
    current = std::move(next);
  }
  tokens = std::move(current.tokens);
  return kExpansionOk;
}
