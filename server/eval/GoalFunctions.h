#pragma once
// The goal functions the server evaluates itself. What each one measures is
// set out in server/eval/README.md; install/tools/tevra/Global.vtl declares
// the same functions for the new-measurement dialog.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "server/eval/Axis.h"
#include "server/eval/EvalContext.h"
#include "server/eval/Value.h"

namespace corvant::server::eval {

// What a goal function reads: its first argument's real values over the
// axis, and its further arguments, which are numbers.
struct GoalCall {
  const Axis& axis;
  const std::vector<double>& y;
  const std::vector<double>& numbers;  // numbers[0] is argument 2
};

using GoalBody = bool (*)(const GoalCall& call, double& out, std::string& error);

struct GoalFunction {
  const char* name;
  std::size_t argumentCount;
  // The 1-based argument read in dB: a complex trace there is turned into
  // 20 log10 of its magnitude, a real one is taken to be in dB already. 0
  // when there is none.
  std::size_t decibelArgument;
  GoalBody body;
};

std::span<const GoalFunction> GoalFunctions();

// Evaluates goal function `function` over its arguments (consumed). A number
// as the first argument stands for a constant trace; errors name the
// function.
bool EvaluateGoal(const GoalFunction& function, std::vector<Value>& args, const EvalContext& context, double& out,
                  std::string& error);

}  // namespace corvant::server::eval
