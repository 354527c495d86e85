/*
 * Gives package objects Tcl commands. A class command either builds an object through the class's
 * constructor command or wraps an existing object text. Each object command handles -acquire,
 * -disown, -delete, cget and configure itself and passes method words on to the plain method
 * commands. Its ObjectRecord holds the object's text, handle, class and an ownership flag of its
 * own, kept beside the registry's flag. Deleting the command in any way runs DeleteObjectRecord,
 * which frees the object only when both flags say owned; ReturnNewObject hands back objects that
 * plain commands create.
 */
#include "scripting/package/ClassCommands.h"

#include <cstring>

#include "scripting/package/ObjectArgs.h"
#include "scripting/package/ObjectRegistry.h"
#include "scripting/package/ScriptErrors.h"

namespace corvanta {

namespace {

constexpr const char* kWrongArgs = "wrong # args.";
constexpr const char* kInvalidAttribute = "Invalid attribute name.";
constexpr const char* kBuiltInWords = "Invalid method. Must be one of: configure cget -acquire -disown -delete";

struct ObjectRecord {
  Tcl_Obj* text;
  Handle handle;
  const ClassRecord* classRecord;
  // Whether this command owns its object; the registry keeps its own flag, and deleting the
  // command frees the object only when both are set.
  bool owns;
  // Filled in once the command exists, so -delete removes this very command even after a rename.
  Tcl_Command token = nullptr;
};

bool Is(Tcl_Obj* word, const char* text) { return std::strcmp(Tcl_GetString(word), text) == 0; }

Tcl_Obj* NewText(const std::string& text) { return Tcl_NewStringObj(text.data(), static_cast<int>(text.size())); }

void DeleteObjectRecord(ClientData clientData) {
  auto* record = static_cast<ObjectRecord*>(clientData);
  ObjectRegistry& registry = ObjectRegistry::Instance();
  if (record->owns && registry.IsOwned(record->handle)) registry.Free(record->handle);
  Tcl_DecrRefCount(record->text);
  delete record;
}

std::string InvalidMethodMessage(const ClassRecord& classRecord) {
  std::string message = kBuiltInWords;
  // Names are searched only after the colon, so text before it never counts as listing a method.
  const std::size_t listStart = message.find(':') + 1;
  for (const MethodEntry& method : classRecord.methods) {
    const std::string word = " " + method.name;
    // A name that stands in the list already is not repeated.
    const std::size_t at = message.find(word, listStart);
    // A match must end at a space or at the end: for a method "cg", " cg" is found inside " cget"
    // but followed by "e", so "cg" is appended.
    const bool listed =
        at != std::string::npos && (at + word.size() == message.size() || message[at + word.size()] == ' ');
    if (!listed) message += word;
  }
  return message;
}

int CallMethod(const MethodEntry& method, Tcl_Obj* text, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  // The method's plain command gets the object's text in place of the
  // method's name; the text outlives the call even when the call deletes
  // the object command.
  std::vector<Tcl_Obj*> words;
  words.reserve(static_cast<std::size_t>(objc));
  words.push_back(NewText(method.commandName));
  words.push_back(text);
  for (int i = 2; i < objc; ++i) words.push_back(objv[i]);
  for (Tcl_Obj* word : words) Tcl_IncrRefCount(word);
  const int status = method.proc(nullptr, interp, static_cast<int>(words.size()), words.data());
  for (Tcl_Obj* word : words) Tcl_DecrRefCount(word);
  return status;
}

int ObjectCommand(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  auto* record = static_cast<ObjectRecord*>(clientData);
  ObjectRegistry& registry = ObjectRegistry::Instance();
  if (objc < 2) return FailPlain(interp, kWrongArgs);
  Tcl_Obj* word = objv[1];
  if (Is(word, "-acquire")) {
    record->owns = true;
    registry.SetOwned(record->handle, true);
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  if (Is(word, "-disown")) {
    // A command that does not own the object leaves the registry flag alone, so its -disown cannot
    // take ownership away from another command on the same handle.
    if (record->owns) registry.SetOwned(record->handle, false);
    record->owns = false;
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  if (Is(word, "-delete")) {
    Tcl_ResetResult(interp);
    // The record goes with its command.
    Tcl_DeleteCommandFromToken(interp, record->token);
    return TCL_OK;
  }
  // The three dash words come first, then methods, with cget and configure last, so a method named
  // cget would take the place of the built-in.
  for (const MethodEntry& method : record->classRecord->methods)
    if (Is(word, method.name.c_str())) return CallMethod(method, record->text, interp, objc, objv);
  if (Is(word, "cget")) {
    if (objc < 3) return FailPlain(interp, kWrongArgs);
    if (Is(objv[2], "-this")) {
      Tcl_SetObjResult(interp, record->text);
      return TCL_OK;
    }
    if (Is(objv[2], "-thisown")) {
      // Reads the registry's flag, not this record's, so a non-owning command shows 1 when the
      // object is owned.
      Tcl_SetObjResult(interp, Tcl_NewStringObj(registry.IsOwned(record->handle) ? "1" : "0", -1));
      return TCL_OK;
    }
    return FailPlain(interp, kInvalidAttribute);
  }
  // configure changes nothing: fewer than four words is a count error, four or more an invalid
  // attribute.
  if (Is(word, "configure")) return FailPlain(interp, objc < 4 ? kWrongArgs : kInvalidAttribute);
  return FailPlain(interp, InvalidMethodMessage(*record->classRecord));
}

// Gives the object of the text a command of the name (replacing any command
// of that name), owning it or not.
void MakeObjectCommand(Tcl_Interp* interp, Tcl_Obj* name, Tcl_Obj* text, Handle handle, const ClassRecord& classRecord,
                       bool owns) {
  auto* record = new ObjectRecord{text, handle, &classRecord, owns};
  Tcl_IncrRefCount(record->text);
  // A non-owning command leaves the registry's flag as it stood.
  if (owns) ObjectRegistry::Instance().SetOwned(handle, true);
  record->token = Tcl_CreateObjCommand(interp, Tcl_GetString(name), &ObjectCommand, record, &DeleteObjectRecord);
}

// The words of a class command, sorted out.
struct ClassCall {
  bool wrap = false;
  Tcl_Obj* name = nullptr;
  // The wrap form's object text; null when missing.
  Tcl_Obj* text = nullptr;
  // The constructor form's arguments: objv[first] and on.
  int first = 0;
};

// For a class cls: "cls" and "cls -args a b" construct unnamed, "cls n" and "cls n a b" construct
// under n, "cls -this T" and "cls n -this T" wrap T; a single word other than -this or -args is a
// name, never a constructor argument.
ClassCall ReadClassCall(int objc, Tcl_Obj* const objv[]) {
  ClassCall call;
  call.first = objc;
  if (objc < 2) return call;
  if (Is(objv[1], "-this")) {
    call.wrap = true;
    if (objc > 2) call.text = objv[2];
  } else if (Is(objv[1], "-args")) {
    call.first = 2;
  } else if (objc == 2) {
    call.name = objv[1];
  } else {
    call.name = objv[1];
    if (Is(objv[2], "-this")) {
      call.wrap = true;
      if (objc > 3) call.text = objv[3];
    } else {
      call.first = 2;
    }
  }
  return call;
}

int Construct(const ClassRecord& classRecord, const ClassCall& call, Tcl_Interp* interp, int objc,
              Tcl_Obj* const objv[]) {
  std::vector<Tcl_Obj*> words{NewText(classRecord.constructorName)};
  for (int i = call.first; i < objc; ++i) words.push_back(objv[i]);
  for (Tcl_Obj* word : words) Tcl_IncrRefCount(word);
  int status = classRecord.constructor(nullptr, interp, static_cast<int>(words.size()), words.data());
  for (Tcl_Obj* word : words) Tcl_DecrRefCount(word);
  if (status != TCL_OK) return status;
  // The constructor's result is the new object's text, and stays the result.
  Tcl_Obj* text = Tcl_GetObjResult(interp);
  Tcl_IncrRefCount(text);
  const ObjectLookup found = LookupObject(interp, text, classRecord.kind);
  if (found.status == Lookup::kFound) {
    // A constructed object's command owns it, so deleting that command frees it; the command takes
    // the given name or, without one, the object's own text.
    MakeObjectCommand(interp, call.name ? call.name : text, text, found.handle, classRecord, true);
  } else {
    status = TCL_ERROR;
  }
  Tcl_DecrRefCount(text);
  return status;
}

int Wrap(const ClassRecord& classRecord, const ClassCall& call, Tcl_Interp* interp) {
  if (!call.text) return FailPlain(interp, kWrongArgs);
  Tcl_ResetResult(interp);
  // Only a live object gets a command: never the null object, never a text
  // that names nothing.
  const ObjectLookup found = LookupObject(interp, call.text, classRecord.kind);
  if (found.status != Lookup::kFound) return TCL_ERROR;
  // The command keeps the text formatted from the handle, which may differ from the word given,
  // and does not own the object.
  Tcl_Obj* text = NewText(FormatObjectText(found.handle, classRecord.kind));
  Tcl_IncrRefCount(text);
  MakeObjectCommand(interp, call.name ? call.name : call.text, text, found.handle, classRecord, false);
  Tcl_DecrRefCount(text);
  return TCL_OK;
}

}  // namespace

int ClassCommand(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const auto& classRecord = *static_cast<const ClassRecord*>(clientData);
  const ClassCall call = ReadClassCall(objc, objv);
  return call.wrap ? Wrap(classRecord, call, interp) : Construct(classRecord, call, interp, objc, objv);
}

Tcl_Obj* ObjectCommandText(Tcl_Interp* interp, const char* name) {
  Tcl_CmdInfo info;
  // Only commands made by MakeObjectCommand carry an ObjectRecord; any other command, or none,
  // gives null.
  if (!Tcl_GetCommandInfo(interp, name, &info) || info.objProc != &ObjectCommand) return nullptr;
  return static_cast<ObjectRecord*>(info.objClientData)->text;
}

int ReturnNewObject(Tcl_Interp* interp, Handle handle, const ClassRecord& classRecord) {
  Tcl_Obj* text = NewText(FormatObjectText(handle, classRecord.kind));
  Tcl_IncrRefCount(text);
  // Object commands live in the global namespace, wherever they are made.
  const std::string qualified = std::string("::") + Tcl_GetString(text);
  Tcl_CmdInfo info;
  // An existing global command of this name is kept, with the ownership it holds, instead of being
  // replaced by a non-owning one.
  if (!Tcl_GetCommandInfo(interp, qualified.c_str(), &info))
    MakeObjectCommand(interp, text, text, handle, classRecord, false);
  Tcl_SetObjResult(interp, text);
  Tcl_DecrRefCount(text);
  return TCL_OK;
}

}  // namespace corvanta
