// The vectors: stdVectorStr, stdVectorDbl, stdVectorFlt, stdVectorInt,
// stdVectorUInt, stdVectorShort, stdVectorUShort, stdVectorLong and
// stdVectorULong. Told on stdVectorDbl, the family's ten commands are
// new_stdVectorDbl (empty, a count of zeros, a count of one value, a copy of
// another vector, or the elements of a Tcl list), stdVectorDbl_size and
// stdVectorDbl_empty (which also read a Tcl list), stdVectorDbl_clear,
// _push, _pop, _get and _set (a negative index counts from the end),
// delete_stdVectorDbl and the class command stdVectorDbl.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "scripting/package/CommandTable.h"
#include "scripting/package/Elements.h"
#include "scripting/package/ObjectArgs.h"

namespace corvanta {

namespace {

// The most elements, and bytes, that a count may ask a constructor for: one
// word must not be able to take the process's memory.
constexpr std::uint32_t kMaxCountedElements = 1u << 20;
// 2 to the 28th, 268435456 bytes: the bound on count times one element's footprint for the
// count-and-value constructor.
constexpr std::size_t kMaxCountedBytes = std::size_t{1} << 28;

// What one element takes: a text its characters too.
template <class Value>
std::size_t Footprint(const Value& value) {
  // A text also counts its characters beyond the string object itself; capacity is not counted.
  if constexpr (std::is_same_v<Value, std::string>) {
    return sizeof(Value) + value.size();
  } else {
    return sizeof(Value);
  }
}

// Bundles a family's registry kind, element rule and boxed vector type. Each family struct below
// adds kName and kTypeName, and every command template takes the family struct as F.
template <Kind VectorKind, class ElementRule>
struct VectorFamily {
  static constexpr Kind kKind = VectorKind;
  using Element = ElementRule;
  using Value = typename Element::Value;
  using Vector = Boxed<std::vector<Value>>;
};

struct VectorStr : VectorFamily<Kind::kVectorStr, StringElement> {
  static constexpr std::string_view kName = "stdVectorStr";
  static constexpr std::string_view kTypeName = "std::vector< std::string >";
};
struct VectorDbl : VectorFamily<Kind::kVectorDbl, DoubleElement> {
  static constexpr std::string_view kName = "stdVectorDbl";
  static constexpr std::string_view kTypeName = "std::vector< double >";
};
struct VectorFlt : VectorFamily<Kind::kVectorFlt, FloatElement> {
  static constexpr std::string_view kName = "stdVectorFlt";
  static constexpr std::string_view kTypeName = "std::vector< float >";
};
struct VectorInt : VectorFamily<Kind::kVectorInt, IntElement> {
  static constexpr std::string_view kName = "stdVectorInt";
  static constexpr std::string_view kTypeName = "std::vector< int >";
};
struct VectorUInt : VectorFamily<Kind::kVectorUInt, UIntElement> {
  static constexpr std::string_view kName = "stdVectorUInt";
  static constexpr std::string_view kTypeName = "std::vector< unsigned int >";
};
struct VectorShort : VectorFamily<Kind::kVectorShort, ShortElement> {
  static constexpr std::string_view kName = "stdVectorShort";
  static constexpr std::string_view kTypeName = "std::vector< short >";
};
struct VectorUShort : VectorFamily<Kind::kVectorUShort, UShortElement> {
  static constexpr std::string_view kName = "stdVectorUShort";
  static constexpr std::string_view kTypeName = "std::vector< unsigned short >";
};
struct VectorLong : VectorFamily<Kind::kVectorLong, LongElement> {
  static constexpr std::string_view kName = "stdVectorLong";
  static constexpr std::string_view kTypeName = "std::vector< long >";
};
struct VectorULong : VectorFamily<Kind::kVectorULong, ULongElement> {
  static constexpr std::string_view kName = "stdVectorULong";
  static constexpr std::string_view kTypeName = "std::vector< unsigned long >";
};

// Declared ahead because ReturnNewVector needs the class record, while the definition at the end
// names the command functions.
template <class F>
const ClassRecord& ClassOf();

template <class F>
typename F::Vector* VectorArgument(Tcl_Interp* interp, Tcl_Obj* word, const std::string& command) {
  // Always argument 1 with a " *" type text; a null, dead or foreign word leaves the error and
  // yields null.
  return RequireObject<typename F::Vector>(interp, word, F::kKind, command, 1, TypeNamed<F>(" *"));
}

// Every element of the list by the family's list rule; the interpreter's own
// message for a word that is no list or an element that is not read.
template <class F>
int ReadList(Tcl_Interp* interp, Tcl_Obj* list, std::vector<typename F::Value>& out) {
  int count = 0;
  Tcl_Obj** elements = nullptr;
  // The interpreter is given here, so a word that is no list leaves Tcl's own message.
  if (Tcl_ListObjGetElements(interp, list, &count, &elements) != TCL_OK) return TCL_ERROR;
  // The output is sized first and filled in place; after a refused element it is left partly
  // filled, and callers then return without using it.
  out.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    if (F::Element::ReadListElement(interp, elements[i], out[static_cast<std::size_t>(i)]) != TCL_OK) return TCL_ERROR;
  return TCL_OK;
}

// Whether the word is a list whose first element the list rule reads (an
// empty list too), tried without a message.
template <class F>
bool LooksLikeList(Tcl_Obj* word) {
  int count = 0;
  Tcl_Obj** elements = nullptr;
  // No interpreter, so a failed try leaves no message and NewVector can still go on to report no
  // overload.
  if (Tcl_ListObjGetElements(nullptr, word, &count, &elements) != TCL_OK) return false;
  typename F::Value first{};
  // Only the first element is tried; a later bad element is reported by ReadList. An empty list,
  // such as an empty word, makes an empty vector.
  return count == 0 || F::Element::ReadListElement(nullptr, elements[0], first) == TCL_OK;
}

template <class F>
int ReturnNewVector(Tcl_Interp* interp, std::vector<typename F::Value> elements) {
  // The registry takes ownership of the new vector under a fresh handle.
  const Handle handle =
      ObjectRegistry::Instance().Add(F::kKind, std::make_unique<typename F::Vector>(std::move(elements)));
  return ReturnNewObject(interp, handle, ClassOf<F>());
}

template <class F>
int FailTooLarge(Tcl_Interp* interp, std::uint32_t count) {
  // Both limits give a MemoryError naming the asked count and the limit it passed.
  return Fail(interp, ErrorKind::kMemory,
              "a vector of " + std::to_string(count) + " elements is too large: a count may ask for at most " +
                  std::to_string(kMaxCountedElements));
}

template <class F>
int FailTooManyBytes(Tcl_Interp* interp, std::uint32_t count, std::size_t footprint) {
  return Fail(interp, ErrorKind::kMemory,
              "a vector of " + std::to_string(count) + " elements of " + std::to_string(footprint) +
                  " bytes each is too large: a count may ask for at most " + std::to_string(kMaxCountedBytes) +
                  " bytes");
}

template <class F>
int NewVector(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  using Value = typename F::Value;
  // The constructor's name, used in every error it leaves.
  const std::string name = Named<F>("new_", "");
  std::uint32_t count = 0;
  // No arguments: an empty vector.
  if (objc == 1) return ReturnNewVector<F>(interp, {});
  if (objc == 2) {
    // A word the unsigned converter takes (it returns no refusal) is a count: "3" makes three
    // value-initialized elements, zeros for numbers and empty texts.
    if (!ConvertUnsigned(objv[1], count)) {
      // Only the element bound applies to this form: "2000000" exceeds 1048576 and is a
      // MemoryError.
      if (count > kMaxCountedElements) return FailTooLarge<F>(interp, count);
      return ReturnNewVector<F>(interp, std::vector<Value>(count));
    }
    // Otherwise a live vector of this kind is copied; the new vector shares no storage with it.
    const ObjectLookup found = LookupObject(interp, objv[1], F::kKind);
    if (found.status == Lookup::kFound)
      return ReturnNewVector<F>(interp, static_cast<typename F::Vector*>(found.object)->value);
    // "NULL" gives a ValueError and a dead vector text a TypeError; only a word that is no object
    // at all goes on to the list form.
    if (found.status != Lookup::kNotObject) return FailObjectArgument(interp, found, name, 1, TypeNamed<F>(" const &"));
    if (LooksLikeList<F>(objv[1])) {
      std::vector<Value> elements;
      if (ReadList<F>(interp, objv[1], elements) != TCL_OK) return TCL_ERROR;
      return ReturnNewVector<F>(interp, std::move(elements));
    }
  }
  // Reached with two words that fit no form, or with any other count of words.
  Value value{};
  // Both words must convert: the first as a count and the second as an element value.
  if (objc == 3 && !ConvertUnsigned(objv[1], count) && !F::Element::Convert(objv[2], value)) {
    if (count > kMaxCountedElements) return FailTooLarge<F>(interp, count);
    // Computed in size_t: 1048576 copies of a 300-character text need 314572800 bytes for the
    // characters alone, past 268435456, so they are refused even though the count is allowed.
    if (count * Footprint(value) > kMaxCountedBytes) return FailTooManyBytes<F>(interp, count, Footprint(value));
    std::vector<Value> elements(count, value);
    WriteBack(interp, objv[2], F::Element::NewObj(value));
    return ReturnNewVector<F>(interp, std::move(elements));
  }
  return FailNoOverload(interp, name);
}

// Hands the vector of the argument, or of the Tcl list it holds, to read.
template <class F, class Read>
int WithReadOnlyVector(Tcl_Interp* interp, Tcl_Obj* word, const std::string& command, Read read) {
  // A vector of the kind is read in place; nothing is copied.
  const ObjectLookup found = LookupObject(interp, word, F::kKind);
  if (found.status == Lookup::kFound) return read(static_cast<typename F::Vector*>(found.object)->value);
  // "NULL" and dead vector texts fail. Any other word, such as "1 2 3", is read as a Tcl list into
  // a temporary vector, so size and empty work on plain lists without making an object.
  if (found.status != Lookup::kNotObject)
    return FailObjectArgument(interp, found, command, 1, TypeNamed<F>(" const *"));
  std::vector<typename F::Value> elements;
  if (ReadList<F>(interp, word, elements) != TCL_OK) return TCL_ERROR;
  return read(elements);
}

template <class F>
int VectorSize(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_size");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  return WithReadOnlyVector<F>(interp, objv[1], name, [interp](const std::vector<typename F::Value>& elements) {
    // A wide integer, so the size is not cut to the int range.
    Tcl_SetObjResult(interp, Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(elements.size())));
    return TCL_OK;
  });
}

template <class F>
int VectorEmpty(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_empty");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  return WithReadOnlyVector<F>(interp, objv[1], name, [interp](const std::vector<typename F::Value>& elements) {
    Tcl_SetObjResult(interp, Tcl_NewBooleanObj(elements.empty()));
    return TCL_OK;
  });
}

template <class F>
int VectorClear(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_clear");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  auto* vector = VectorArgument<F>(interp, objv[1], name);
  if (!vector) return TCL_ERROR;
  // The object stays registered, so its texts keep naming it.
  vector->value.clear();
  Tcl_ResetResult(interp);
  return TCL_OK;
}

template <class F>
int VectorPush(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_push");
  if (!CheckArgCount(interp, objc, name, {"self", "x"})) return TCL_ERROR;
  auto* vector = VectorArgument<F>(interp, objv[1], name);
  if (!vector) return TCL_ERROR;
  typename F::Value value{};
  // A refusal carries its error kind, which Fail uses as is.
  if (const auto refused = F::Element::Convert(objv[2], value))
    return Fail(interp, *refused, ArgumentMessage(name, 2, F::Element::kText));
  // Moved in, so a text element is not copied again.
  vector->value.push_back(std::move(value));
  Tcl_ResetResult(interp);
  return TCL_OK;
}

template <class F>
int VectorPop(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_pop");
  if (!CheckArgCount(interp, objc, name, {"self"})) return TCL_ERROR;
  auto* vector = VectorArgument<F>(interp, objv[1], name);
  if (!vector) return TCL_ERROR;
  // An empty vector is left unchanged and gives an IndexError.
  if (vector->value.empty()) return Fail(interp, ErrorKind::kIndex, "pop from empty vector");
  // The result is made from the last element before it is removed.
  Tcl_SetObjResult(interp, F::Element::NewObj(vector->value.back()));
  vector->value.pop_back();
  return TCL_OK;
}

// The element an index names (negative: from the end); none outside the vector.
std::optional<std::size_t> ElementAt(std::int32_t index, std::size_t size) {
  // Widened to 64 bits so adding the size cannot overflow. With size 3, index -1 gives 2, while -4
  // gives -1 and 3 gives 3, both outside, so none.
  std::int64_t at = index;
  if (at < 0) at += static_cast<std::int64_t>(size);
  if (at < 0 || at >= static_cast<std::int64_t>(size)) return std::nullopt;
  return static_cast<std::size_t>(at);
}

constexpr const char* kOutOfRange = "vector index out of range";

template <class F>
int VectorGet(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_get");
  if (!CheckArgCount(interp, objc, name, {"self", "i"})) return TCL_ERROR;
  auto* vector = VectorArgument<F>(interp, objv[1], name);
  if (!vector) return TCL_ERROR;
  std::int32_t index = 0;
  // The index is read as a 32-bit int, and a refusal is reported with int's type text.
  if (const auto refused = ConvertInteger(objv[2], index))
    return Fail(interp, *refused, ArgumentMessage(name, 2, IntElement::kText));
  const std::optional<std::size_t> at = ElementAt(index, vector->value.size());
  // An index outside the vector gives an IndexError with a fixed message.
  if (!at) return Fail(interp, ErrorKind::kIndex, kOutOfRange);
  Tcl_SetObjResult(interp, F::Element::NewObj(vector->value[*at]));
  return TCL_OK;
}

template <class F>
int VectorSet(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const std::string name = Named<F>("", "_set");
  if (!CheckArgCount(interp, objc, name, {"self", "i", "x"})) return TCL_ERROR;
  auto* vector = VectorArgument<F>(interp, objv[1], name);
  if (!vector) return TCL_ERROR;
  std::int32_t index = 0;
  if (const auto refused = ConvertInteger(objv[2], index))
    return Fail(interp, *refused, ArgumentMessage(name, 2, IntElement::kText));
  // The value is converted before the index is checked, so a bad value is reported even for an
  // index outside the vector.
  typename F::Value value{};
  if (const auto refused = F::Element::Convert(objv[3], value))
    return Fail(interp, *refused, ArgumentMessage(name, 3, F::Element::kText));
  const std::optional<std::size_t> at = ElementAt(index, vector->value.size());
  if (!at) return Fail(interp, ErrorKind::kIndex, kOutOfRange);
  vector->value[*at] = std::move(value);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

template <class F>
const ClassRecord& ClassOf() {
  // Built once per family on first use and shared by every new vector of the family and by its
  // command rows.
  static const ClassRecord record = MakeClassRecord<F>(&NewVector<F>, {{"size", &VectorSize<F>},
                                                                       {"empty", &VectorEmpty<F>},
                                                                       {"clear", &VectorClear<F>},
                                                                       {"push", &VectorPush<F>},
                                                                       {"pop", &VectorPop<F>},
                                                                       {"get", &VectorGet<F>},
                                                                       {"set", &VectorSet<F>}});
  return record;
}

template <class F>
void AppendFamily(std::vector<CommandRow>& rows) {
  AppendContainerRows(rows, ClassOf<F>(), &DeleteCommand<F>);
}

}  // namespace

// Families are appended in this order, each adding the rows AppendContainerRows builds from its
// class record and its delete command.
void AppendVectorCommands(std::vector<CommandRow>& rows) {
  AppendFamily<VectorStr>(rows);
  AppendFamily<VectorDbl>(rows);
  AppendFamily<VectorFlt>(rows);
  AppendFamily<VectorInt>(rows);
  AppendFamily<VectorUInt>(rows);
  AppendFamily<VectorShort>(rows);
  AppendFamily<VectorUShort>(rows);
  AppendFamily<VectorLong>(rows);
  AppendFamily<VectorULong>(rows);
}

}  // namespace corvanta
