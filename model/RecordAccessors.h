#pragma once
// The one rule set by which every analysis record exposes its fields. A
// record declares each field's accessors with one of these macros, so that
// the same kind of field behaves the same in every record:
//
//   QX_TEXT        copy getter, setters from a zero-terminated text and from
//                  a standard string
//   QX_LOWER_TEXT  the same, the setters lower-casing the text
//   QX_TEXT_REF    reference getter and both text setters
//   QX_NUMBER      reference getter, engineering-text getter (Get<Name>Text,
//                  empty while unset) and both number setters from text
//   QX_VALUE       plain getter and setter of a flag, integer or double
//   QX_REF         reference getter and plain setter
//   QX_GET_REF     reference getter alone (lists, embedded records)
//   QX_LOW_BYTE    byte getter and setter of a 32-bit flag (lowest byte only)
//   QX_SEVERITY    SetSeverity / GetSeverity(raw) of a record status code
//
// The parts they are made of (QX_GET_TEXT, QX_SET_TEXT_WITH, QX_SET_VALUE,
// QX_LOW_BYTE_SETTER) serve a field whose getter has a rule of its own.
//
// The standard-string setters take their string by value, as the exchange
// with the analysis server hands them over.

#include <string>

#include "foundation/types/ZWDoubleEx.h"
#include "model/RecordValues.h"
#include "platform/mfc/String.h"

#define QX_GET_TEXT(Name, field) \
  CString Get##Name() const { return field; }

#define QX_SET_TEXT_WITH(Name, field, assign)               \
  void Set##Name(const char* text) { assign(field, text); } \
  void Set##Name(std::string text) { Set##Name(text.c_str()); }

#define QX_TEXT(Name, field) \
  QX_GET_TEXT(Name, field)   \
  QX_SET_TEXT_WITH(Name, field, ::corvant::model::AssignText)

#define QX_LOWER_TEXT(Name, field) \
  QX_GET_TEXT(Name, field)         \
  QX_SET_TEXT_WITH(Name, field, ::corvant::model::AssignLowerText)

#define QX_GET_REF(Name, field)       \
  auto& Get##Name() { return field; } \
  const auto& Get##Name() const { return field; }

#define QX_TEXT_REF(Name, field) \
  QX_GET_REF(Name, field)        \
  QX_SET_TEXT_WITH(Name, field, ::corvant::model::AssignText)

#define QX_NUMBER(Name, field)                          \
  QX_GET_REF(Name, field)                               \
  CString Get##Name##Text() { return field.GetText(); } \
  QX_SET_TEXT_WITH(Name, field, ::corvant::model::AssignNumberFromText)

#define QX_SET_VALUE(Name, Type, field) \
  void Set##Name(const Type& value) { field = value; }

#define QX_VALUE(Name, Type, field)        \
  Type Get##Name() const { return field; } \
  QX_SET_VALUE(Name, Type, field)

#define QX_REF(Name, Type, field) \
  QX_GET_REF(Name, field)         \
  QX_SET_VALUE(Name, Type, field)

#define QX_LOW_BYTE_SETTER(Name, field) \
  void Set##Name(BYTE value) { ::corvant::model::AssignLowByte(field, value); }

#define QX_LOW_BYTE(Name, field)                                      \
  BYTE Get##Name() const { return ::corvant::model::LowByte(field); } \
  QX_LOW_BYTE_SETTER(Name, field)

#define QX_SEVERITY(field)                                                           \
  void SetSeverity(int code) { field = ::corvant::model::SeverityFromServer(code); } \
  int GetSeverity(bool raw) const { return ::corvant::model::SeverityForServer(field, raw); }

namespace corvant::model {

// A member that copies of its record do not take over: a copy starts from
// the member's default and an assigned record keeps its own. Caches and
// scratch values that belong to one record object use it.
template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  ~NotCopied() = default;

  T value{};
};

}  // namespace corvant::model
