#pragma once
// Reads a measurement expression (macros already expanded) into a tree.
// The grammar, lowest precedence first:
//
//   expression := term { ("+" | "-") term }
//   term       := unary { ("*" | "/") unary }
//   unary      := ("-" | "+") unary | power
//   power      := postfix [ "^" unary ]          right-associative
//   postfix    := primary [ "@" 1 ]              data section 1: the run itself
//   primary    := number | "(" expression ")"
//               | V "(" node [ "," node ] ")" | I "(" device ")"
//               | name "(" [ expression { "," expression } ] ")"
//               | name                          the scale or a vector by name
//
// Names start with a letter and go on with letters, digits and "_ $ : .";
// case never matters. Numbers follow EngineeringNumber.h. Node and device
// names inside V() and I() are taken as written up to the next "," or ")",
// so "V(2)" and "I(Q1:c)" name what the netlist names. A function is looked
// up by name and argument count among the built-in functions, then among the
// native goal functions; anything else is an error naming the function.

#include <memory>
#include <string>
#include <string_view>

#include "server/eval/ExprNode.h"

namespace corvant::server::eval {

// Parentheses, calls and signs nested deeper than this are refused.
inline constexpr std::size_t kMaxNesting = 200;
// Trees higher than this (long operator chains) are refused.
inline constexpr std::size_t kMaxHeight = 400;

// The tree of `text`, or false with a text naming what is wrong and where.
bool ParseExpression(std::string_view text, std::unique_ptr<ExprNode>& root, std::string& error);

}  // namespace corvant::server::eval
