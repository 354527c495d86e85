#pragma once
// The parsed form of a measurement expression.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace corvant::server::eval {

enum class NodeKind {
  Number,     // number
  Vector,     // a run's vector by name: names[0] ("v(out)", "i(r1)", or a bare name)
  Voltage,    // V(a, b): names[0] minus names[1]; an empty name is ground
  Negate,     // -args[0]
  Add,        // args[0] + args[1], and so on
  Subtract,
  Multiply,
  Divide,
  Power,
  Builtin,    // built-in function `function` of BuiltinFunctions.h over args
  Goal,       // goal function `function` of GoalFunctions.h over args
};

struct ExprNode {
  NodeKind kind = NodeKind::Number;
  double number = 0.0;
  std::vector<std::string> names;
  std::size_t function = 0;
  std::vector<std::unique_ptr<ExprNode>> args;
  // Nodes on the longest path down from here, this one included; the parser
  // bounds it, so evaluating and destroying a tree never recurses deeply.
  std::size_t height = 1;
};

}  // namespace corvant::server::eval
