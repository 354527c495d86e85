/*
 * Names the error kinds and builds the package's usage texts and error results. Fail and FailPlain
 * both reset the interpreter's result first, so nothing left by an earlier step stays in it; only
 * Fail also sets the error code. CheckArgCount builds its message from UsageText and leaves it
 * through FailPlain.
 */
#include "scripting/package/ScriptErrors.h"

namespace corvanta {

std::string_view ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kType:
      return "TypeError";
    case ErrorKind::kOverflow:
      return "OverflowError";
    case ErrorKind::kValue:
      return "ValueError";
    case ErrorKind::kIndex:
      return "IndexError";
    case ErrorKind::kMemory:
      return "MemoryError";
  }
  // Reached only for a value outside the five enumerators.
  return "RuntimeError";
}

std::string UsageText(std::string_view name, std::initializer_list<std::string_view> params) {
  std::string usage = ":";
  usage += name;
  usage += ' ';
  for (std::string_view param : params) {
    usage += param;
    usage += ' ';
  }
  return usage;
}

bool CheckArgCount(Tcl_Interp* interp, int objc, std::string_view name,
                   std::initializer_list<std::string_view> params) {
  const int given = objc - 1;
  const int wanted = static_cast<int>(params.size());
  if (given == wanted) return true;
  // With usage ":f a b " and one argument given (objc 2), the message is "Wrong number of
  // arguments :f a b  argument 2", with two blanks before "argument". With three given it is
  // "Wrong # args.:f a b  argument 3", naming the first surplus word.
  const std::string message = std::string(given < wanted ? "Wrong number of arguments " : "Wrong # args.") +
                              UsageText(name, params) + " argument " +
                              std::to_string(given < wanted ? given + 1 : wanted + 1);
  FailPlain(interp, message);
  return false;
}

std::string ArgumentMessage(std::string_view command, int argument, std::string_view typeText) {
  return "in method '" + std::string(command) + "', argument " + std::to_string(argument) + " of type '" +
         std::string(typeText) + "'";
}

std::string NullReferenceMessage(std::string_view command, int argument, std::string_view typeText) {
  return "invalid null reference " + ArgumentMessage(command, argument, typeText);
}

int Fail(Tcl_Interp* interp, ErrorKind kind, const std::string& message) {
  Tcl_ResetResult(interp);
  const std::string name(ErrorKindName(kind));
  Tcl_SetErrorCode(interp, "SWIG", name.c_str(), nullptr);
  const std::string result = name + " " + message;
  Tcl_SetObjResult(interp, Tcl_NewStringObj(result.data(), static_cast<int>(result.size())));
  return TCL_ERROR;
}

int FailPlain(Tcl_Interp* interp, const std::string& message) {
  Tcl_ResetResult(interp);
  Tcl_SetObjResult(interp, Tcl_NewStringObj(message.data(), static_cast<int>(message.size())));
  return TCL_ERROR;
}

int FailNoOverload(Tcl_Interp* interp, std::string_view command) {
  return FailPlain(interp, "No matching function for overloaded '" + std::string(command) + "'");
}

void WriteBack(Tcl_Interp* interp, Tcl_Obj* nameWord, Tcl_Obj* value) {
  // Holding a reference across the set keeps the value alive during it, and the release frees a
  // fresh value that a refused variable did not take.
  Tcl_IncrRefCount(value);
  // Without TCL_LEAVE_ERR_MSG a refused variable leaves the result alone.
  Tcl_ObjSetVar2(interp, nameWord, nullptr, value, 0);
  Tcl_DecrRefCount(value);
}

}  // namespace corvanta
