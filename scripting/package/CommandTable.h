#pragma once
// The package's command table: 185 rows in a fixed order, the helper types'
// families first (eight cells of seven commands, nine vectors and three maps
// of ten), then the nine application commands. The package entry creates
// the commands from it, and tests read it.

#include <tcl.h>

#include <string>
#include <string_view>
#include <vector>

#include "scripting/package/ClassCommands.h"

namespace corvanta {

struct CommandRow {
  std::string name;
  Tcl_ObjCmdProc* proc;
  // The class record for a class command; null for a plain command.
  const ClassRecord* classRecord;
  // A helper-type command; the others reach the program or the file system
  // and are kept from safe interpreters.
  bool helperType;
};

const std::vector<CommandRow>& CommandTable();

// What each family's file adds to the table, in the table's order.
void AppendCellCommands(std::vector<CommandRow>& rows);
void AppendVectorCommands(std::vector<CommandRow>& rows);
void AppendMapCommands(std::vector<CommandRow>& rows);
void AppendApplicationCommands(std::vector<CommandRow>& rows);
// The one application command beyond the table, for trusted interpreters:
// corvanta::run, which runs an analysis on the open profile and waits for it.
void CreateRunCommand(Tcl_Interp* interp);

// A family's command name: "new_" + "wrapInt" + "", "" + "stdVectorDbl" + "_push".
template <class Family>
std::string Named(std::string_view prefix, std::string_view suffix) {
  return std::string(prefix) + std::string(Family::kName) + std::string(suffix);
}

// A container family's type as messages name it: "std::vector< double >" + " *".
template <class Family>
std::string TypeNamed(std::string_view suffix) {
  return std::string(Family::kTypeName) + std::string(suffix);
}

// A plain command's row and a class command's row.
inline CommandRow PlainRow(std::string name, Tcl_ObjCmdProc* proc, bool helperType = true) {
  return {std::move(name), proc, nullptr, helperType};
}
inline CommandRow ClassRow(const ClassRecord& classRecord) {
  return {classRecord.name, &ClassCommand, &classRecord, true};
}

}  // namespace corvanta
