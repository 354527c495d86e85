// The maps: stdMapStr2Str, stdMapInt2Str and stdMapStr2Int, from unique keys
// to values. Told on stdMapInt2Str, the family's ten commands are
// new_stdMapInt2Str (empty, or a copy of another map), stdMapInt2Str_size,
// _empty, _clear, _get (the value as a one-element list), _set, _del,
// _has_key, delete_stdMapInt2Str and the class command stdMapInt2Str. The
// commands that take a key set the variable named by the key's text to the
// key once they succeed, and _set then the variable named by the value's
// text to the value.

#include <map>
#include <memory>

#include "scripting/package/CommandTable.h"
#include "scripting/package/Elements.h"
#include "scripting/package/ObjectArgs.h"

namespace corvanta {

namespace {

// Ties a map family to its kind and to its key and value rules. The rules' Value types form the
// std::map, so keys are unique and ordered by std::less: strings by their bytes, ints by value.
template <Kind MapKind, class KeyRule, class MappedRule>
struct MapFamily {
  static constexpr Kind kKind = MapKind;
  using Key = KeyRule;
  using Mapped = MappedRule;
  using Entries = std::map<typename Key::Value, typename Mapped::Value>;
  using Map = Boxed<Entries>;
};

struct MapStr2Str : MapFamily<Kind::kMapStr2Str, StringElement, StringElement> {
  static constexpr std::string_view kName = "stdMapStr2Str";
  static constexpr std::string_view kTypeName = "std::map< std::string,std::string >";
};
struct MapInt2Str : MapFamily<Kind::kMapInt2Str, IntElement, StringElement> {
  static constexpr std::string_view kName = "stdMapInt2Str";
  static constexpr std::string_view kTypeName = "std::map< int,std::string >";
};
struct MapStr2Int : MapFamily<Kind::kMapStr2Int, StringElement, IntElement> {
  static constexpr std::string_view kName = "stdMapStr2Int";
  static constexpr std::string_view kTypeName = "std::map< std::string,int >";
};

// The message of the IndexError raised when get or del finds no entry for the key.
constexpr const char* kKeyNotFound = "key not found";

// Declared ahead of the commands because NewMap returns objects through the family's record, which
// is defined after it and names NewMap as its constructor.
template <class F>
const ClassRecord& ClassOf();

// The map of argument 1: size and empty name it " const *", the others " *".
template <class F>
typename F::Map* MapArgument(Tcl_Interp* interp, Tcl_Obj* word, const std::string& command,
                             std::string_view suffix = " *") {
  // Messages call this argument 1; callers return TCL_ERROR on null without leaving an error of
  // their own.
  return RequireObject<typename F::Map>(interp, word, F::kKind, command, 1, TypeNamed<F>(suffix));
}

// The key of argument 2; false with the error left when it is refused.
template <class F>
bool ReadKey(Tcl_Interp* interp, Tcl_Obj* word, const std::string& command, typename F::Key::Value& key) {
  // The key's rule decides: in stdMapInt2Str the key 0x10 is read as 16, while x is refused as a
  // TypeError naming argument 2 as int.
  const auto refused = F::Key::Convert(word, key);
  if (refused) Fail(interp, *refused, ArgumentMessage(command, 2, F::Key::kText));
  return !refused;
}

template <class F>
int NewMap(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("new_", "");
  typename F::Entries entries;
  // One argument past the name copies a map of the same kind; the entries are copied here, so the
  // source and the new map change independently afterwards.
  if (objc == 2) {
    const ObjectLookup found = LookupObject(interp, objv[1], F::kKind);
    // A word that names no object at all matches no overload; any other failed lookup is an error
    // about argument 1 as a const reference.
    if (found.status == Lookup::kNotObject) return FailNoOverload(interp, name);
    if (found.status != Lookup::kFound) return FailObjectArgument(interp, found, name, 1, TypeNamed<F>(" const &"));
    entries = static_cast<typename F::Map*>(found.object)->value;
  } else if (objc != 1) {
    return FailNoOverload(interp, name);
  }
  // The registry takes the new map, and its handle becomes the object text that ReturnNewObject
  // leaves as the result.
  const Handle handle = ObjectRegistry::Instance().Add(F::kKind, std::make_unique<typename F::Map>(std::move(entries)));
  return ReturnNewObject(interp, handle, ClassOf<F>());
}

template <class F>
int MapSize(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_size");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  auto* map = MapArgument<F>(interp, objv[1], name, " const *");
  if (!map) return TCL_ERROR;
  Tcl_SetObjResult(interp, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(map->value.size())));
  return TCL_OK;
}

template <class F>
int MapEmpty(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_empty");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  auto* map = MapArgument<F>(interp, objv[1], name, " const *");
  if (!map) return TCL_ERROR;
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(map->value.empty()));
  return TCL_OK;
}

template <class F>
int MapClear(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_clear");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  auto* map = MapArgument<F>(interp, objv[1], name);
  if (!map) return TCL_ERROR;
  map->value.clear();
  // The result is emptied, so clear returns nothing.
  Tcl_ResetResult(interp);
  return TCL_OK;
}

// The write-backs run last: a trace on the variable may free the map.
template <class F>
int MapGet(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_get");
  if (!CheckArgCount(interp, objc, name, {"self", "key"})) return TCL_ERROR;
  auto* map = MapArgument<F>(interp, objv[1], name);
  typename F::Key::Value key{};
  if (!map || !ReadKey<F>(interp, objv[2], name, key)) return TCL_ERROR;
  // The value is copied into a list holding its own reference before the write-back, so the result
  // no longer depends on a map that a trace may free.
  const auto found = map->value.find(key);
  if (found == map->value.end()) return Fail(interp, ErrorKind::kIndex, kKeyNotFound);
  Tcl_Obj* value = F::Mapped::NewObj(found->second);
  Tcl_Obj* result = Tcl_NewListObj(1, &value);
  Tcl_IncrRefCount(result);
  WriteBack(interp, objv[2], F::Key::NewObj(key));
  // The list becomes the result only now, after which the held reference is dropped and the
  // interpreter keeps the list alive.
  Tcl_SetObjResult(interp, result);
  Tcl_DecrRefCount(result);
  return TCL_OK;
}

template <class F>
int MapSet(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_set");
  if (!CheckArgCount(interp, objc, name, {"self", "key", "x"})) return TCL_ERROR;
  auto* map = MapArgument<F>(interp, objv[1], name);
  typename F::Key::Value key{};
  if (!map || !ReadKey<F>(interp, objv[2], name, key)) return TCL_ERROR;
  typename F::Mapped::Value value{};
  // ReadKey has already checked the key and the value is checked here, both before the map
  // changes, so a refused argument leaves the map as it was.
  if (const auto refused = F::Mapped::Convert(objv[3], value))
    return Fail(interp, *refused, ArgumentMessage(name, 3, F::Mapped::kText));
  // Inserts or replaces: setting key 3 to a and then to b leaves one entry, 3 to b.
  map->value[key] = value;
  // The key's variable is written before the value's, and both only after the map holds the pair.
  WriteBack(interp, objv[2], F::Key::NewObj(key));
  WriteBack(interp, objv[3], F::Mapped::NewObj(value));
  Tcl_ResetResult(interp);
  return TCL_OK;
}

template <class F>
int MapDel(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_del");
  if (!CheckArgCount(interp, objc, name, {"self", "key"})) return TCL_ERROR;
  auto* map = MapArgument<F>(interp, objv[1], name);
  typename F::Key::Value key{};
  if (!map || !ReadKey<F>(interp, objv[2], name, key)) return TCL_ERROR;
  // erase returns how many entries went: 0 means the key was absent, which is an IndexError with
  // no write-back.
  if (map->value.erase(key) == 0) return Fail(interp, ErrorKind::kIndex, kKeyNotFound);
  WriteBack(interp, objv[2], F::Key::NewObj(key));
  Tcl_ResetResult(interp);
  return TCL_OK;
}

template <class F>
int MapHasKey(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_has_key");
  if (!CheckArgCount(interp, objc, name, {"self", "key"})) return TCL_ERROR;
  auto* map = MapArgument<F>(interp, objv[1], name);
  typename F::Key::Value key{};
  if (!map || !ReadKey<F>(interp, objv[2], name, key)) return TCL_ERROR;
  // The answer is taken before the write-back, since a trace there may free the map.
  const bool present = map->value.count(key) != 0;
  WriteBack(interp, objv[2], F::Key::NewObj(key));
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(present));
  return TCL_OK;
}

template <class F>
const ClassRecord& ClassOf() {
  // One record per family, built on first use and kept for the process; the class row points at
  // it. The method list sets the order of the method command rows.
  static const ClassRecord record = MakeClassRecord<F>(&NewMap<F>, {{"size", &MapSize<F>},
                                                                    {"empty", &MapEmpty<F>},
                                                                    {"clear", &MapClear<F>},
                                                                    {"get", &MapGet<F>},
                                                                    {"set", &MapSet<F>},
                                                                    {"del", &MapDel<F>},
                                                                    {"has_key", &MapHasKey<F>}});
  return record;
}

template <class F>
void AppendFamily(std::vector<CommandRow>& rows) {
  // Each family adds ten rows: its constructor, seven method commands, its delete command and its
  // class command.
  AppendContainerRows(rows, ClassOf<F>(), &DeleteCommand<F>);
}

}  // namespace

// The order of these calls is the order of the maps in the table: three families of ten rows each.
void AppendMapCommands(std::vector<CommandRow>& rows) {
  AppendFamily<MapStr2Str>(rows);
  AppendFamily<MapInt2Str>(rows);
  AppendFamily<MapStr2Int>(rows);
}

}  // namespace corvanta
