#pragma once
// Evaluating a parsed expression over one run.

#include <string>
#include <vector>

#include "server/eval/EvalContext.h"
#include "server/eval/ExprNode.h"
#include "server/eval/Value.h"

namespace corvant::server::eval {

// The value of the tree: a number or a trace over the run's axis.
bool Evaluate(const ExprNode& node, const EvalContext& context, Value& out, std::string& error);

// The number a measurement takes: a number as it is, a trace's value at the
// end of the run (the magnitude of a complex one). Not finite is an error.
bool EvaluateToNumber(const ExprNode& root, const EvalContext& context, double& out, std::string& error);

// The run's vectors the tree reads, lower-case, each once, in the order they
// appear; the scale ("time", "frequency") and ground are not among them.
std::vector<std::string> CollectVectors(const ExprNode& root);

}  // namespace corvant::server::eval
