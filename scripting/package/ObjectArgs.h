#pragma once
// How a command finds the object that an argument names. The argument is
// "NULL", an object text of the wanted kind (or of a kind that the wanted
// kind accepts), or the name of an object command of the package, whose
// object text is then taken. Looking a name up runs no command and leaves
// the result alone.

#include <tcl.h>

#include <string_view>

#include "scripting/package/ObjectRegistry.h"
#include "scripting/package/ScriptErrors.h"

namespace corvanta {

enum class Lookup {
  kFound,
  kNull,
  // A text of the wanted kind, or an object command of it, whose object is
  // gone or was never handed out.
  kDead,
  // Neither: another kind's text, a plain word, anything else.
  kNotObject,
};

struct ObjectLookup {
  Lookup status = Lookup::kNotObject;
  Handle handle = 0;
  // The helper object when found; null for a found interpreter.
  HelperObject* object = nullptr;
};

ObjectLookup LookupObject(Tcl_Interp* interp, Tcl_Obj* word, Kind wanted);

// Leaves the error for an argument that names no live object: ValueError
// with the null-reference message for "NULL", TypeError otherwise.
int FailObjectArgument(Tcl_Interp* interp, const ObjectLookup& lookup, std::string_view command, int argument,
                       std::string_view typeText);

// The live object of the argument, or null with the error left.
template <class T>
T* RequireObject(Tcl_Interp* interp, Tcl_Obj* word, Kind kind, std::string_view command, int argument,
                 std::string_view typeText) {
  const ObjectLookup found = LookupObject(interp, word, kind);
  if (found.status == Lookup::kFound) return static_cast<T*>(found.object);
  FailObjectArgument(interp, found, command, argument, typeText);
  return nullptr;
}

// What the delete commands do with their one argument: free the live object
// it names (its ownership goes with it), nothing for "NULL", a TypeError for
// anything else.
int FreeObjectArgument(Tcl_Interp* interp, Tcl_Obj* word, Kind kind, std::string_view command,
                       std::string_view typeText);

}  // namespace corvanta
