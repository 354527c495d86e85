#pragma once
// The package's command table: 185 rows in a fixed order, the helper types'
// families first (eight cells of seven commands, nine vectors and three maps
// of ten), then the nine application commands. The package entry creates
// the commands from it, and tests read it.

#include <tcl.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "scripting/package/ClassCommands.h"
#include "scripting/package/ObjectArgs.h"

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

// Every family F has kName (its class command's name), kKind (the kind of
// its objects) and kTypeName (its objects' type as messages name it).
//
// A family's command name: "new_" + "wrapInt" + "", "" + "stdVectorDbl" + "_push".
template <class Family>
std::string Named(std::string_view prefix, std::string_view suffix) {
  return std::string(prefix) + std::string(Family::kName) + std::string(suffix);
}

// A family's type as messages name it: "std::vector< double >" + " *".
template <class Family>
std::string TypeNamed(std::string_view suffix) {
  return std::string(Family::kTypeName) + std::string(suffix);
}

// A method of a class and the procedure of its plain command, which is
// named after the family and the method ("stdVectorDbl" "_" "push").
struct MethodProc {
  const char* name;
  Tcl_ObjCmdProc* proc;
};

template <class Family>
ClassRecord MakeClassRecord(Tcl_ObjCmdProc* constructor, std::initializer_list<MethodProc> methods) {
  ClassRecord record{std::string(Family::kName), Family::kKind, Named<Family>("new_", ""), constructor, {}};
  for (const MethodProc& method : methods)
    record.methods.push_back({method.name, Named<Family>("", std::string("_") + method.name), method.proc});
  return record;
}

// The delete command of a family: frees the object its argument names.
template <class Family>
int DeleteCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<Family>("delete_", "");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  return FreeObjectArgument(interp, objv[1], Family::kKind, name, TypeNamed<Family>(" *"));
}

// The rows of a vector or map family: its constructor, its methods' plain
// commands, its delete command and its class command.
void AppendContainerRows(std::vector<CommandRow>& rows, const ClassRecord& classRecord, Tcl_ObjCmdProc* deleteProc);

// A plain command's row and a class command's row.
inline CommandRow PlainRow(std::string name, Tcl_ObjCmdProc* proc, bool helperType = true) {
  return {std::move(name), proc, nullptr, helperType};
}
inline CommandRow ClassRow(const ClassRecord& classRecord) {
  return {classRecord.name, &ClassCommand, &classRecord, true};
}

}  // namespace corvanta
