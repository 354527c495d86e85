#pragma once
// The entries of the new-measurement dialog's three function categories:
// the operators with the simulator's built-in functions, the macros and the
// goal functions ("Measurements") of the definitions files.

#include <string>
#include <vector>

class CVistelFunctions;

// The first category's texts: the six operators "+", "-", "*", "/", "()"
// and "@", then the built-in functions with a blank for each argument
// ("ABS( )", "PWR( , )") in ascending character order.
std::vector<std::string> BuildFunctionList();

// What an entry of the first category inserts: its text without blanks
// ("PWR(,)").
std::string InsertedText(const std::string& entry);

// A macro or goal function: the call template it inserts ("F(,)" for two
// arguments) and the line the list shows.
struct DefinitionEntry {
  std::string callTemplate;
  std::string shown;
};

// The definitions of the library, each sorted by its call template: the
// macros show their header lines as read, the goal functions theirs up to
// the "=" without blanks ("Risetime(1)" for "Risetime(1) = x2-x1").
struct DefinitionEntries {
  std::vector<DefinitionEntry> macros;
  std::vector<DefinitionEntry> goalFunctions;
};
DefinitionEntries BuildDefinitionEntries(const CVistelFunctions& library);
