#pragma once
// The class commands and object commands of the helper types. A class
// command (named after its type) makes an object with the type's
// constructor, or takes an existing object's text, and gives it an object
// command through which a script calls the type's methods:
//
//   stdVectorDbl v 3 1.5     ;# v owns a vector of three 1.5s
//   v push 2.5; v get -1     ;# 2.5
//   v cget -thisown          ;# 1
//   v -delete                ;# frees the vector
//
// An object command that owns its object frees it when the command is
// deleted (by -delete, by renaming it to "", by replacing it, or with its
// interpreter), unless a delete command freed it first.

#include <tcl.h>

#include <string>
#include <string_view>
#include <vector>

#include "scripting/package/ObjectText.h"

namespace corvanta {

struct MethodEntry {
  std::string name;
  // The plain command that carries the method out, and its name.
  std::string commandName;
  Tcl_ObjCmdProc* proc;
};

// One per helper type.
struct ClassRecord {
  std::string name;
  Kind kind;
  std::string constructorName;
  Tcl_ObjCmdProc* constructor;
  std::vector<MethodEntry> methods;
};

// The class command; its client data is the class record.
int ClassCommand(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);

// The object text of the package's object command of that name; null when
// the name names no such command.
Tcl_Obj* ObjectCommandText(Tcl_Interp* interp, const char* name);

// Leaves the text of a new object as the result, and gives the object a
// command of that name that does not own it, unless such a command exists.
int ReturnNewObject(Tcl_Interp* interp, Handle handle, const ClassRecord& classRecord);

}  // namespace corvanta
