#pragma once
// The simulator's built-in waveform functions that an expression may call,
// with their argument counts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct BuiltinTraceFunction {
  const std::string& GetName() const { return name; }

  std::string name;
  int argumentCount = 0;
  // Two properties of the simulator's table, carried for its users.
  bool firstFlag = false;
  bool secondFlag = false;
};

class BuiltinTraceFunctionTable {
 public:
  // The process-wide table of the 27 built-in functions, made on first use.
  static const BuiltinTraceFunctionTable& Get();

  std::size_t GetCount() const { return functions_.size(); }
  // Null for an index past the end.
  const BuiltinTraceFunction* GetAt(std::size_t index) const;

 private:
  BuiltinTraceFunctionTable();

  std::vector<BuiltinTraceFunction> functions_;
};

// The index of the first built-in function with the name (ignoring case) and
// the argument count, -1 for none.
int FindBuiltinTraceFunction(std::string_view name, int argumentCount);
