/*
 * Builds the texts the new-measurement dialog lists and inserts for its three function categories.
 * BuildFunctionList puts the six operators first and then the built-in trace functions, each
 * written with a blank per argument and sorted, and InsertedText strips those blanks when an entry
 * is inserted. BuildDefinitionEntries turns a loaded definitions library's macros and goal
 * functions into pairs of call template and shown line, each sorted by template.
 */
#include "measure/dialogs/FunctionCategories.h"

#include <algorithm>

#include "measure/defs/BuiltinTraceFunction.h"
#include "measure/defs/VistelFunctions.h"

namespace {

// The name with its argument list: "(", a comma between each two arguments, ")".
std::string CallTemplate(const std::string& name, std::size_t argumentCount) {
  // A definition without arguments inserts its bare name; with three arguments the template is
  // "F(,,)", that is argumentCount - 1 commas.
  if (argumentCount == 0) return name;
  return name + "(" + std::string(argumentCount - 1, ',') + ")";
}

// A goal function's header up to its "=", without blanks and tabs; the whole
// line when it has no "=".
std::string GoalHeader(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return line;
  std::string header;
  // Blanks go only from the part before "=", so "Risetime (1) = x2-x1" gives "Risetime(1)".
  for (char c : line.substr(0, equals))
    if (c != ' ' && c != '\t') header += c;
  return header;
}

// Works for any container of pointer-like definitions offering GetName and GetArgumentCount;
// `shown` maps one definition to the line the list displays.
template <class Definitions, class Shown>
std::vector<DefinitionEntry> EntriesOf(const Definitions& definitions, Shown shown) {
  std::vector<DefinitionEntry> entries;
  for (const auto& definition : definitions)
    entries.push_back({CallTemplate(definition->GetName(), definition->GetArgumentCount()), shown(*definition)});
  // The stable sort keeps definitions with equal templates in the library's order; std::string's
  // "<" compares bytes, so "Z(,)" sorts before "a(,)".
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DefinitionEntry& a, const DefinitionEntry& b) { return a.callTemplate < b.callTemplate; });
  return entries;
}

}  // namespace

std::vector<std::string> BuildFunctionList() {
  std::vector<std::string> functions;
  const BuiltinTraceFunctionTable& table = BuiltinTraceFunctionTable::Get();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const BuiltinTraceFunction* function = table.GetAt(i);
    std::string display = function->name;
    // For two arguments this gives "PWR" + "( " + ", " + ")" = "PWR( , )"; for one, "ABS( )".
    if (function->argumentCount >= 1) {
      display += "( ";
      for (int argument = 1; argument < function->argumentCount; ++argument) display += ", ";
      display += ")";
    }
    functions.push_back(display);
  }
  // Only the functions are sorted, so the operators stay first whatever their characters.
  std::sort(functions.begin(), functions.end());
  std::vector<std::string> list{"+", "-", "*", "/", "()", "@"};
  list.insert(list.end(), functions.begin(), functions.end());
  return list;
}

// Removes spaces only; tabs stay. "PWR( , )" becomes "PWR(,)".
std::string InsertedText(const std::string& entry) {
  std::string text;
  for (char c : entry)
    if (c != ' ') text += c;
  return text;
}

DefinitionEntries BuildDefinitionEntries(const CVistelFunctions& library) {
  DefinitionEntries entries;
  entries.macros = EntriesOf(library.GetMacros(), [](const CMacro& macro) { return macro.GetSourceLine(); });
  entries.goalFunctions = EntriesOf(library.GetGoalFunctions(),
                                    [](const CGoalFunction& goal) { return GoalHeader(goal.GetSourceLine()); });
  return entries;
}
