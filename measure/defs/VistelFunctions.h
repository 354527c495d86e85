#pragma once
// The function-definition library: the macros and goal functions that the
// measurement definitions files (.vtl) declare in their sections "[MACROS]"
// and "[GOAL FUNCTIONS]". The first Load of an object reads the global
// definitions file that the simulator's ini file names before the file asked
// for, so the global definitions always come first.

#include <cstdio>
#include <string>
#include <vector>

#include "measure/defs/GoalFunction.h"
#include "measure/defs/Macro.h"

// The codes Load and the section readers return.
enum VistelLibraryError : int {
  kVtlOk = 0,
  kVtlNoDataFile = 2603,
  kVtlNoMemory = 2606,
  kVtlFileMissing = 2610,
  kVtlCannotOpen = 2611,
  kVtlCannotRead = 2612,
};

class CVistelFunctions {
 public:
  // Appends the macros and goal functions of one file; the definitions of
  // earlier loads stay. 0 or a VistelLibraryError. A faulty definition ends
  // the reading of its section without failing the load; its error text is
  // kept among GetDefinitionErrors.
  int Load(const char* path);
  // Reads the macros, then the goal functions, of an open file.
  int Read(std::FILE* file);
  int ReadMacros(std::FILE* file);
  int ReadGoalFunctions(std::FILE* file);
  // Back to the state after construction.
  void Clear();

  // The text of a library code; an unknown code gives "Unknown error.".
  static void GetErrorText(int code, std::string& out);

  // In file order, global file first. The new-measurement dialog decorates
  // and sorts them.
  const MacroList& GetMacros() const { return macros_; }
  MacroList& GetMacros() { return macros_; }
  const GoalFunctionList& GetGoalFunctions() const { return goalFunctions_; }
  GoalFunctionList& GetGoalFunctions() { return goalFunctions_; }

  // The last file that Load opened.
  const std::string& GetPath() const { return path_; }
  bool IsGlobalFileLoaded() const { return globalFileLoaded_; }
  // Why a section's reading stopped early, one text per faulty definition
  // since the last Load began, each naming its file and quoting its line.
  const std::vector<std::string>& GetDefinitionErrors() const { return definitionErrors_; }

 private:
  template <typename Definition>
  int ReadSection(std::FILE* file, const char* marker, std::vector<std::unique_ptr<Definition>>& definitions);
  void KeepDefinitionError(const CCustomFunctionDefinition& definition, int code);

  GoalFunctionList goalFunctions_;
  MacroList macros_;
  bool globalFileLoaded_ = false;
  std::string path_;
  std::vector<std::string> definitionErrors_;
};

// The global definitions files: the ";"-separated entries of the key
// "VTLFILE" of the section "[VISTEL]" of the simulator's ini file, expanded
// as every path list of that file is ("$NAME\sub" entries from the
// environment, ".\" and "..\" entries against the ini file's folder). An
// entry left relative is a setup file of the simulator: the user's copy,
// else the installed one beside the installed ini file. Empty without an ini
// file or a value.
std::vector<std::string> GlobalDefinitionsFiles();
