// The cells: wrapInt, wrapUInt, wrapShort, wrapUShort, wrapLong, wrapULong,
// wrapFloat and wrapDouble, each holding one number of its element type.
// Told on wrapInt, the family's seven commands are new_wrapInt,
// delete_wrapInt, wrapInt_assign, wrapInt_value, wrapInt_cast (the cell as
// an int object), wrapInt_frompointer (an int object as the cell) and the
// class command wrapInt.

#include <memory>

#include "scripting/package/CommandTable.h"
#include "scripting/package/Elements.h"
#include "scripting/package/ObjectArgs.h"

namespace corvanta {

namespace {

// Ties a family together: the registry kind of its cells, the kind of the plain number that a cast
// yields, and the element rule that converts words and builds Tcl values; a cell is a box of that
// rule's value type.
template <Kind CellKind, Kind PlainKind, class ElementRule>
struct CellFamily {
  static constexpr Kind kKind = CellKind;
  static constexpr Kind kPlain = PlainKind;
  using Element = ElementRule;
  using Cell = Boxed<typename Element::Value>;
};

// The families differ only in these names and their kinds; kName and kTypeName hold the same text.
struct WrapInt : CellFamily<Kind::kWrapInt, Kind::kInt, IntElement> {
  static constexpr std::string_view kName = "wrapInt";
  static constexpr std::string_view kTypeName = kName;
};
struct WrapUInt : CellFamily<Kind::kWrapUInt, Kind::kUInt, UIntElement> {
  static constexpr std::string_view kName = "wrapUInt";
  static constexpr std::string_view kTypeName = kName;
};
struct WrapShort : CellFamily<Kind::kWrapShort, Kind::kShort, ShortElement> {
  static constexpr std::string_view kName = "wrapShort";
  static constexpr std::string_view kTypeName = kName;
};
struct WrapUShort : CellFamily<Kind::kWrapUShort, Kind::kUShort, UShortElement> {
  static constexpr std::string_view kName = "wrapUShort";
  static constexpr std::string_view kTypeName = kName;
};
struct WrapLong : CellFamily<Kind::kWrapLong, Kind::kLong, LongElement> {
  static constexpr std::string_view kName = "wrapLong";
  static constexpr std::string_view kTypeName = kName;
};
struct WrapULong : CellFamily<Kind::kWrapULong, Kind::kULong, ULongElement> {
  static constexpr std::string_view kName = "wrapULong";
  static constexpr std::string_view kTypeName = kName;
};
struct WrapFloat : CellFamily<Kind::kWrapFloat, Kind::kFloat, FloatElement> {
  static constexpr std::string_view kName = "wrapFloat";
  static constexpr std::string_view kTypeName = kName;
};
struct WrapDouble : CellFamily<Kind::kWrapDouble, Kind::kDouble, DoubleElement> {
  static constexpr std::string_view kName = "wrapDouble";
  static constexpr std::string_view kTypeName = kName;
};

// "int *", as messages name the number of a cell.
template <class F>
std::string PlainText() {
  return std::string(F::Element::kText) + " *";
}

// Declared ahead because NewCell and CellFromPointer return objects of the class, and the class's
// record in turn names NewCell as its constructor.
template <class F>
const ClassRecord& ClassOf();

template <class F>
typename F::Cell* CellArgument(Tcl_Interp* interp, Tcl_Obj* word, const std::string& command) {
  // Argument 1 must name a live cell of this family; every caller returns TCL_ERROR when this
  // gives null.
  return RequireObject<typename F::Cell>(interp, word, F::kKind, command, 1, TypeNamed<F>(" *"));
}

template <class F>
int NewCell(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[]) {
  // new_ takes no arguments: any word after the command name is an argument-count error.
  if (!CheckArgCount(interp, objc, Named<F>("new_", ""), {})) return TCL_ERROR;
  // A new cell holds 0 until its first assignment.
  const Handle handle = ObjectRegistry::Instance().Add(F::kKind, std::make_unique<typename F::Cell>());
  return ReturnNewObject(interp, handle, ClassOf<F>());
}

template <class F>
int AssignCell(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_assign");
  // The count is checked first, then the cell, then the value, so the error names the first bad
  // argument.
  if (!CheckArgCount(interp, objc, name, {"self", "value"})) return TCL_ERROR;
  auto* cell = CellArgument<F>(interp, objv[1], name);
  if (!cell) return TCL_ERROR;
  // The word is converted into a local first, so when Convert refuses it the cell keeps its old
  // value.
  typename F::Element::Value value{};
  if (const auto refused = F::Element::Convert(objv[2], value))
    return Fail(interp, *refused, ArgumentMessage(name, 2, F::Element::kText));
  cell->value = value;
  Tcl_ResetResult(interp);
  return TCL_OK;
}

template <class F>
int CellValue(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_value");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  auto* cell = CellArgument<F>(interp, objv[1], name);
  if (!cell) return TCL_ERROR;
  Tcl_SetObjResult(interp, F::Element::NewObj(cell->value));
  return TCL_OK;
}

// The null object casts to the null object in either direction; nothing is reached.
void SetNullResult(Tcl_Interp* interp) { Tcl_SetObjResult(interp, Tcl_NewStringObj(kNullText.data(), -1)); }

template <class F>
int CastCell(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_cast");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  // The lookup is by the cell kind, so a text of another kind, or one naming no object, fails as
  // argument 1.
  const ObjectLookup found = LookupObject(interp, objv[1], F::kKind);
  if (found.status == Lookup::kNull) {
    SetNullResult(interp);
    return TCL_OK;
  }
  if (found.status != Lookup::kFound) return FailObjectArgument(interp, found, name, 1, TypeNamed<F>(" *"));
  // No new object is made: the result is a text for the same handle, tagged with the plain kind
  // instead of the cell kind.
  const std::string text = FormatObjectText(found.handle, F::kPlain);
  Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
  return TCL_OK;
}

template <class F>
int CellFromPointer(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_frompointer");
  if (!CheckArgCount(interp, objc, name, {"t"})) return TCL_ERROR;
  // The reverse of cast: a text of the plain kind becomes a cell text on the same handle, with an
  // object command made if none exists; that command does not own the object, so deleting it frees
  // nothing.
  const ObjectLookup found = LookupObject(interp, objv[1], F::kPlain);
  if (found.status == Lookup::kNull) {
    SetNullResult(interp);
    return TCL_OK;
  }
  if (found.status != Lookup::kFound) return FailObjectArgument(interp, found, name, 1, PlainText<F>());
  return ReturnNewObject(interp, found.handle, ClassOf<F>());
}

template <class F>
const ClassRecord& ClassOf() {
  // Built once per family on first use; assign, value and cast become words of the family's object
  // commands, each calling the plain command of that name with the object text as self.
  static const ClassRecord record =
      MakeClassRecord<F>(&NewCell<F>, {{"assign", &AssignCell<F>}, {"value", &CellValue<F>}, {"cast", &CastCell<F>}});
  return record;
}

template <class F>
void AppendFamily(std::vector<CommandRow>& rows) {
  // Seven rows per family, in a fixed order, with the class row last.
  rows.push_back(PlainRow(Named<F>("new_", ""), &NewCell<F>));
  rows.push_back(PlainRow(Named<F>("delete_", ""), &DeleteCommand<F>));
  rows.push_back(PlainRow(Named<F>("", "_assign"), &AssignCell<F>));
  rows.push_back(PlainRow(Named<F>("", "_value"), &CellValue<F>));
  rows.push_back(PlainRow(Named<F>("", "_cast"), &CastCell<F>));
  rows.push_back(PlainRow(Named<F>("", "_frompointer"), &CellFromPointer<F>));
  rows.push_back(ClassRow(ClassOf<F>()));
}

}  // namespace

// Eight families of seven rows add 56 rows.
void AppendCellCommands(std::vector<CommandRow>& rows) {
  AppendFamily<WrapInt>(rows);
  AppendFamily<WrapUInt>(rows);
  AppendFamily<WrapShort>(rows);
  AppendFamily<WrapUShort>(rows);
  AppendFamily<WrapLong>(rows);
  AppendFamily<WrapULong>(rows);
  AppendFamily<WrapFloat>(rows);
  AppendFamily<WrapDouble>(rows);
}

}  // namespace corvanta
