#pragma once
// The element types of the helper objects: how a command's argument becomes
// a value of the type (and why it is refused), how a Tcl list element is
// read into a vector, and how a value goes back to Tcl. long and unsigned
// long are 32 bits wide, as the package has always had them.
//
//   std::int16_t value;
//   if (auto refused = ShortElement::Convert(word, value)) return Fail(interp, *refused, ...);

#include <tcl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scripting/package/ScriptErrors.h"

namespace corvanta {

// The rules of the arguments. Each gives the value, or why it is refused.
// Integer: the interpreter's conversion to a 32-bit integer.
std::optional<ErrorKind> ConvertInteger(Tcl_Obj* word, std::int32_t& value);
// Unsigned: a non-negative integer, else the text read as a 32-bit unsigned
// number in decimal, "0x" hexadecimal or "0" octal.
std::optional<ErrorKind> ConvertUnsigned(Tcl_Obj* word, std::uint32_t& value);
// Floating-point: the interpreter's conversion to a double.
std::optional<ErrorKind> ConvertDouble(Tcl_Obj* word, double& value);

struct IntElement {
  using Value = std::int32_t;
  static constexpr std::string_view kText = "int";
  static std::optional<ErrorKind> Convert(Tcl_Obj* word, Value& value) { return ConvertInteger(word, value); }
  static int ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value);
  static Tcl_Obj* NewObj(Value value) { return Tcl_NewIntObj(value); }
};

struct LongElement : IntElement {
  static constexpr std::string_view kText = "long";
};

struct UIntElement {
  using Value = std::uint32_t;
  static constexpr std::string_view kText = "unsigned int";
  static std::optional<ErrorKind> Convert(Tcl_Obj* word, Value& value) { return ConvertUnsigned(word, value); }
  // An integer taken as 32-bit unsigned.
  static int ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value);
  static Tcl_Obj* NewObj(Value value) { return Tcl_NewWideIntObj(value); }
};

struct ULongElement : UIntElement {
  static constexpr std::string_view kText = "unsigned long";
};

struct ShortElement {
  using Value = std::int16_t;
  static constexpr std::string_view kText = "short";
  static std::optional<ErrorKind> Convert(Tcl_Obj* word, Value& value);
  // An integer cut to 16 bits.
  static int ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value);
  static Tcl_Obj* NewObj(Value value) { return Tcl_NewIntObj(value); }
};

struct UShortElement {
  using Value = std::uint16_t;
  static constexpr std::string_view kText = "unsigned short";
  static std::optional<ErrorKind> Convert(Tcl_Obj* word, Value& value);
  static int ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value);
  static Tcl_Obj* NewObj(Value value) { return Tcl_NewIntObj(value); }
};

struct FloatElement {
  using Value = float;
  static constexpr std::string_view kText = "float";
  // At most the largest finite float in magnitude.
  static std::optional<ErrorKind> Convert(Tcl_Obj* word, Value& value);
  // A double narrowed without a range check: too large a value is infinite.
  static int ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value);
  static Tcl_Obj* NewObj(Value value) { return Tcl_NewDoubleObj(value); }
};

struct DoubleElement {
  using Value = double;
  static constexpr std::string_view kText = "double";
  static std::optional<ErrorKind> Convert(Tcl_Obj* word, Value& value) { return ConvertDouble(word, value); }
  static int ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value) {
    return Tcl_GetDoubleFromObj(interp, element, &value);
  }
  static Tcl_Obj* NewObj(Value value) { return Tcl_NewDoubleObj(value); }
};

// Any text, bytes as they are.
struct StringElement {
  using Value = std::string;
  static constexpr std::string_view kText = "std::string";
  static std::optional<ErrorKind> Convert(Tcl_Obj* word, Value& value);
  static int ReadListElement(Tcl_Interp*, Tcl_Obj* element, Value& value) {
    Convert(element, value);
    return TCL_OK;
  }
  static Tcl_Obj* NewObj(const Value& value) { return Tcl_NewStringObj(value.data(), static_cast<int>(value.size())); }
};

}  // namespace corvanta
