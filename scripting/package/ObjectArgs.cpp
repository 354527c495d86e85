/*
 * Turns a command's argument word into a lookup result, and turns failed lookups into the
 * package's errors. LookupObject checks for "NULL" first, then tries the word as an object text.
 * Only a word that is no object text at all is tried for its object command's text. Resolve checks
 * the kind and asks the registry.
 */
#include "scripting/package/ObjectArgs.h"

#include "scripting/package/ClassCommands.h"

namespace corvanta {

namespace {

ObjectLookup Resolve(std::string_view text, Kind wanted) {
  const std::optional<ParsedText> parsed = ParseObjectText(text);
  if (!parsed || !Accepts(wanted, parsed->kind)) return {};
  const ObjectRegistry& registry = ObjectRegistry::Instance();
  // Starts as dead. A text of an accepted kind whose handle the registry lacks is dead, not
  // kNotObject, so LookupObject tries no object-command fallback for it.
  ObjectLookup found{Lookup::kDead, parsed->handle};
  if (wanted == Kind::kInterp) {
    if (registry.FindInterp(parsed->handle)) found.status = Lookup::kFound;
    return found;
  }
  // Looked up under the storage kind, so when an int is wanted, both "_p_int" and "_p_wrapInt"
  // texts find a wrapInt cell.
  found.object = registry.Find(parsed->handle, StorageKind(parsed->kind));
  if (found.object) found.status = Lookup::kFound;
  return found;
}

}  // namespace

ObjectLookup LookupObject(Tcl_Interp* interp, Tcl_Obj* word, Kind wanted) {
  const std::string_view text = Tcl_GetString(word);
  if (text == kNullText) return {Lookup::kNull};
  const ObjectLookup direct = Resolve(text, wanted);
  if (direct.status != Lookup::kNotObject) return direct;
  if (Tcl_Obj* objectText = ObjectCommandText(interp, Tcl_GetString(word)))
    return Resolve(Tcl_GetString(objectText), wanted);
  return {};
}

int FailObjectArgument(Tcl_Interp* interp, const ObjectLookup& lookup, std::string_view command, int argument,
                       std::string_view typeText) {
  if (lookup.status == Lookup::kNull)
    return Fail(interp, ErrorKind::kValue, NullReferenceMessage(command, argument, typeText));
  return Fail(interp, ErrorKind::kType, ArgumentMessage(command, argument, typeText));
}

int FreeObjectArgument(Tcl_Interp* interp, Tcl_Obj* word, Kind kind, std::string_view command,
                       std::string_view typeText) {
  const ObjectLookup found = LookupObject(interp, word, kind);
  if (found.status == Lookup::kFound) {
    ObjectRegistry::Instance().Free(found.handle);
  } else if (found.status != Lookup::kNull) {
    return FailObjectArgument(interp, found, command, 1, typeText);
  }
  Tcl_ResetResult(interp);
  return TCL_OK;
}

}  // namespace corvanta
