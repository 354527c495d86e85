#pragma once
// The conventions every command of the package follows: counting its
// arguments against its usage text, and the form of its errors.
//
//   if (!CheckArgCount(interp, objc, "wrapInt_assign", {"self", "value"})) return TCL_ERROR;
//   ...
//   return Fail(interp, ErrorKind::kType, ArgumentMessage("wrapInt_assign", 2, "int"));
//
// A refused argument or a failed operation resets the result, sets the error
// code to "SWIG" and the kind, and leaves "<kind> <message>" as the result.

#include <tcl.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace corvanta {

enum class ErrorKind { kType, kOverflow, kValue, kIndex, kMemory };

std::string_view ErrorKindName(ErrorKind kind);

// ":name p1 p2 ": a colon, the command's name and each parameter followed by one blank.
std::string UsageText(std::string_view name, std::initializer_list<std::string_view> params);
// Whether the words after the command name (objc - 1 of them) are as many as
// the parameters; otherwise the result names the first missing or surplus
// argument ("Wrong number of arguments <usage> argument 2", "Wrong # args.<usage> argument 3").
bool CheckArgCount(Tcl_Interp* interp, int objc, std::string_view name, std::initializer_list<std::string_view> params);

// "in method 'name', argument n of type 'type'".
std::string ArgumentMessage(std::string_view command, int argument, std::string_view typeText);
// The message for a null object where a reference is required.
std::string NullReferenceMessage(std::string_view command, int argument, std::string_view typeText);

// Leaves the error form and returns TCL_ERROR.
int Fail(Tcl_Interp* interp, ErrorKind kind, const std::string& message);
// A message without error code (the overload and object-command messages); returns TCL_ERROR.
int FailPlain(Tcl_Interp* interp, const std::string& message);

// "No matching function for overloaded '<command>'", without error code:
// no form of an overloaded constructor fits its arguments.
int FailNoOverload(Tcl_Interp* interp, std::string_view command);

// Sets the variable named by the word, in the caller's scope, to the value;
// a variable that cannot be set is passed over. Takes the value's reference.
void WriteBack(Tcl_Interp* interp, Tcl_Obj* nameWord, Tcl_Obj* value);

}  // namespace corvanta
