/*
 * Turns Tcl words into element values along two paths. The Convert rules take a command argument
 * without an interpreter, so they leave no message and give the caller a kind of refusal to word
 * its own. ReadListElement takes a list element, leaves the interpreter's own message on failure,
 * and does no range check. The text reader below backs the unsigned rule.
 */
#include "scripting/package/Elements.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace corvanta {

namespace {

// The whole text read as an unsigned number in C's notations; leftovers or
// no digits are a TypeError, a number above 32 bits an OverflowError.
std::optional<ErrorKind> ReadUnsignedText(const char* text, std::uint32_t& value) {
  // An empty text has no digits, so it is a TypeError rather than zero.
  if (*text == '\0') return ErrorKind::kType;
  // A leading minus means a value below zero, which is out of range: -1 is an OverflowError, not a
  // TypeError.
  if (*text == '-') return ErrorKind::kOverflow;
  errno = 0;
  char* end = nullptr;
  // Base 0 lets the prefix choose: 0x1F is 31, 017 is 15 and 17 is 17.
  const unsigned long long number = std::strtoull(text, &end, 0);
  // No digits, or text left over as in 12abc, is a TypeError.
  if (end == text || *end != '\0') return ErrorKind::kType;
  // strtoull negates a number after blanks and a sign; such a text is out of range too.
  if (errno == ERANGE || number > std::numeric_limits<std::uint32_t>::max()) return ErrorKind::kOverflow;
  value = static_cast<std::uint32_t>(number);
  return std::nullopt;
}

}  // namespace

std::optional<ErrorKind> ConvertInteger(Tcl_Obj* word, std::int32_t& value) {
  int number = 0;
  if (Tcl_GetIntFromObj(nullptr, word, &number) != TCL_OK) return ErrorKind::kType;
  value = number;
  return std::nullopt;
}

std::optional<ErrorKind> ConvertUnsigned(Tcl_Obj* word, std::uint32_t& value) {
  int number = 0;
  // A non-negative int is taken at once. A negative one, or a word the interpreter refuses, is
  // read again as text, so -1 ends as an OverflowError and abc as a TypeError.
  if (Tcl_GetIntFromObj(nullptr, word, &number) == TCL_OK && number >= 0) {
    value = static_cast<std::uint32_t>(number);
    return std::nullopt;
  }
  return ReadUnsignedText(Tcl_GetString(word), value);
}

std::optional<ErrorKind> ConvertDouble(Tcl_Obj* word, double& value) {
  if (Tcl_GetDoubleFromObj(nullptr, word, &value) != TCL_OK) return ErrorKind::kType;
  return std::nullopt;
}

int IntElement::ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value) {
  int number = 0;
  if (Tcl_GetIntFromObj(interp, element, &number) != TCL_OK) return TCL_ERROR;
  value = number;
  return TCL_OK;
}

int UIntElement::ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value) {
  int number = 0;
  if (Tcl_GetIntFromObj(interp, element, &number) != TCL_OK) return TCL_ERROR;
  // A negative element wraps: -1 becomes 4294967295.
  value = static_cast<Value>(number);
  return TCL_OK;
}

std::optional<ErrorKind> ShortElement::Convert(Tcl_Obj* word, Value& value) {
  std::int32_t number = 0;
  if (auto refused = ConvertInteger(word, number)) return refused;
  // The word is read as a full int first and then ranged: 40000 converts but exceeds 32767, which
  // is an OverflowError.
  if (number < std::numeric_limits<Value>::min() || number > std::numeric_limits<Value>::max())
    return ErrorKind::kOverflow;
  value = static_cast<Value>(number);
  return std::nullopt;
}

int ShortElement::ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value) {
  int number = 0;
  if (Tcl_GetIntFromObj(interp, element, &number) != TCL_OK) return TCL_ERROR;
  value = static_cast<Value>(number);
  return TCL_OK;
}

std::optional<ErrorKind> UShortElement::Convert(Tcl_Obj* word, Value& value) {
  std::uint32_t number = 0;
  if (auto refused = ConvertUnsigned(word, number)) return refused;
  // ConvertUnsigned has already refused negatives, so only the top is checked: 70000 is above
  // 65535.
  if (number > std::numeric_limits<Value>::max()) return ErrorKind::kOverflow;
  value = static_cast<Value>(number);
  return std::nullopt;
}

int UShortElement::ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value) {
  int number = 0;
  if (Tcl_GetIntFromObj(interp, element, &number) != TCL_OK) return TCL_ERROR;
  // The value is cut to 16 bits without a check: 70000 becomes 4464 and -1 becomes 65535.
  value = static_cast<Value>(number);
  return TCL_OK;
}

std::optional<ErrorKind> FloatElement::Convert(Tcl_Obj* word, Value& value) {
  double number = 0;
  if (auto refused = ConvertDouble(word, number)) return refused;
  // The negated comparison refuses an infinite value or a NaN as well as a value like 1e39.
  if (!(std::fabs(number) <= FLT_MAX)) return ErrorKind::kOverflow;
  value = static_cast<Value>(number);
  return std::nullopt;
}

int FloatElement::ReadListElement(Tcl_Interp* interp, Tcl_Obj* element, Value& value) {
  double number = 0;
  if (Tcl_GetDoubleFromObj(interp, element, &number) != TCL_OK) return TCL_ERROR;
  // Narrowed as the hardware does, spelt out: past the largest float lies infinity.
  if (std::fabs(number) > FLT_MAX && std::isfinite(number)) {
    // The language leaves an out-of-range double-to-float conversion undefined, so the sign picks
    // the infinity here.
    value = number > 0 ? std::numeric_limits<Value>::infinity() : -std::numeric_limits<Value>::infinity();
  } else {
    value = static_cast<Value>(number);
  }
  return TCL_OK;
}

std::optional<ErrorKind> StringElement::Convert(Tcl_Obj* word, Value& value) {
  int length = 0;
  const char* text = Tcl_GetStringFromObj(word, &length);
  // The interpreter's length bounds the copy, so no terminator is needed, and no word is refused.
  value.assign(text, static_cast<std::size_t>(length));
  return std::nullopt;
}

}  // namespace corvanta
