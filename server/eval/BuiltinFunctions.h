#pragma once
// The 27 built-in waveform functions. What each one computes is set out in
// server/eval/README.md, the one place that documents them.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "server/eval/EvalContext.h"
#include "server/eval/Value.h"

namespace corvant::server::eval {

using BuiltinBody = bool (*)(std::vector<Value>& args, const EvalContext& context, Value& out, std::string& error);
// The number a measurement takes from the function's trace (its value at
// the end of the run), computed without building the trace.
using BuiltinFinal = bool (*)(std::vector<Value>& args, const EvalContext& context, double& out,
                              std::string& error);

struct BuiltinFunction {
  const char* name;
  std::size_t argumentCount;
  BuiltinBody body;
  BuiltinFinal final;  // null: build the trace and take its end
};

std::span<const BuiltinFunction> BuiltinFunctions();

}  // namespace corvant::server::eval
