/*
 * Builds the fixed table of built-in waveform functions from a constant array and looks functions
 * up in it by name and argument count. The table is a function-local static made on the first Get
 * call. FindBuiltinTraceFunction walks it in array order, so the index it returns is the entry's
 * position in kBuiltins.
 */
#include "measure/defs/BuiltinTraceFunction.h"

#include "platform/win32/TextBuffer.h"

namespace {

struct BuiltinEntry {
  const char* name;
  int argumentCount;
  bool firstFlag;
};

// Lookup checks the count as well as the name, so "PWR" asked for with one argument gives -1,
// because its only entry takes two.
constexpr BuiltinEntry kBuiltins[] = {
    {"ABS", 1, true},     {"SGN", 1, true},     {"M", 1, true},       {"P", 1, true},    {"R", 1, true},
    {"IMG", 1, true},     {"DB", 1, true},      {"G", 1, true},       {"EXP", 1, false}, {"LOG", 1, true},
    {"LOG10", 1, true},   {"PWR", 2, false},    {"SQRT", 1, false},   {"SIN", 1, false}, {"COS", 1, false},
    {"TAN", 1, false},    {"ATAN", 1, false},   {"ARCTAN", 1, false}, {"D", 1, false},   {"S", 1, false},
    {"AVG", 1, false},    {"RMS", 1, true},     {"MAX", 1, true},     {"MIN", 1, true},  {"AVGX", 2, false},
    {"ENVMAX", 2, false}, {"ENVMIN", 2, false},
};

}  // namespace

BuiltinTraceFunctionTable::BuiltinTraceFunctionTable() {
  // Every built-in function has the second flag set.
  for (const BuiltinEntry& entry : kBuiltins)
    functions_.push_back({entry.name, entry.argumentCount, entry.firstFlag, true});
}

const BuiltinTraceFunctionTable& BuiltinTraceFunctionTable::Get() {
  // A function-local static is initialized once, with thread-safe initialization under C++11
  // rules, and lives until the program exits.
  static const BuiltinTraceFunctionTable table;
  return table;
}

const BuiltinTraceFunction* BuiltinTraceFunctionTable::GetAt(std::size_t index) const {
  return index < functions_.size() ? &functions_[index] : nullptr;
}

int FindBuiltinTraceFunction(std::string_view name, int argumentCount) {
  const BuiltinTraceFunctionTable& table = BuiltinTraceFunctionTable::Get();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const BuiltinTraceFunction* function = table.GetAt(i);
    // GetAt cannot return null here because i stays below GetCount.
    if (function->argumentCount == argumentCount && corvant::platform::EqualsNoCase(function->name, name))
      return static_cast<int>(i);
  }
  return -1;
}
