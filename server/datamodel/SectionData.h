#pragma once
// The base of every object that carries analysis data between the program and
// the analysis server, and the value rules the objects share:
// - a text getter fills its argument and answers 0, or answers kFieldUnset and
//   leaves the argument alone when the value was never given;
// - flag and number getters always write their value and answer 0;
// - setters take a zero-terminated text, a flag or a number and answer 0; a
//   null text is refused with kBadArgument and changes nothing.
// Every class lists its stored fields in VisitFields, the one place the
// profile file's reader and writer learn them from.

#include <optional>
#include <string>
#include <utility>

#include "server/datamodel/PackedTexts.h"

class gSectionData {
 public:
  using CreateInstanceFunc = gSectionData* (*)();

  gSectionData() = default;
  gSectionData(const gSectionData&) = default;
  gSectionData& operator=(const gSectionData&) = default;

  // The class name, which identifies the object's kind in messages and logs.
  virtual std::string constructIDstr() const = 0;
  // Makes a new object of the same class with its default values.
  virtual CreateInstanceFunc getCreateInstanceFunc() const = 0;
  virtual ~gSectionData();

  // Keys of the object's stored form that this program does not know, as a
  // JSON object text, so that rewriting a profile keeps what a later release
  // of the same format wrote. Empty when there are none.
  const std::string& PreservedFields() const { return preserved_; }
  void SetPreservedFields(std::string fields) { preserved_ = std::move(fields); }

 private:
  std::string preserved_;
};

namespace corvant::server::datamodel {

constexpr int kFieldUnset = 1;
constexpr int kBadArgument = 2;

// A text field: unset until a setter or the profile file gives it a value.
using TextField = std::optional<std::string>;

inline int ReadText(const TextField& field, std::string& value) {
  if (!field) return kFieldUnset;
  value = *field;
  return 0;
}

inline int WriteText(TextField& field, const char* text) {
  if (text == nullptr) return kBadArgument;
  field = text;
  return 0;
}

template <class T>
int ReadValue(const T& field, T& value) {
  value = field;
  return 0;
}

template <class T>
int WriteValue(T& field, T value) {
  field = std::move(value);
  return 0;
}

// The limits the server allows for a value: unset until the server gives them.
template <class T>
using RangeField = std::optional<std::pair<T, T>>;

template <class T>
int ReadRange(const RangeField<T>& field, T& min, T& max) {
  if (!field) return kFieldUnset;
  min = field->first;
  max = field->second;
  return 0;
}

// Hands each (key, field) pair of a field list to the visitor, in order. A
// field is a member, or a slot of a member that holds several (PackedTexts.h).
template <class V>
void VisitEach(V&) {}
template <class V, class T, class... Rest>
void VisitEach(V& visitor, const char* key, T&& field, Rest&&... rest) {
  visitor(key, std::forward<T>(field));
  VisitEach(visitor, std::forward<Rest>(rest)...);
}

// Gives a data-model class its class name, its default-object factory and
// the field rules above.
template <class Derived>
class SectionDataOf : public gSectionData {
 public:
  std::string constructIDstr() const override { return Derived::kClassName; }
  CreateInstanceFunc getCreateInstanceFunc() const override {
    return []() -> gSectionData* { return new Derived; };
  }

 protected:
  using TextField = datamodel::TextField;
  template <std::size_t N>
  using PackedTexts = datamodel::PackedTexts<N>;
  template <class T>
  using RangeField = datamodel::RangeField<T>;

  static int Read(const TextField& field, std::string& value) { return ReadText(field, value); }
  static int Write(TextField& field, const char* text) { return WriteText(field, text); }
  template <class T>
  static int Read(const T& field, T& value) {
    return ReadValue(field, value);
  }
  template <class T>
  static int Write(T& field, T value) {
    return WriteValue(field, std::move(value));
  }
  template <std::size_t N>
  static int Read(const PackedTexts<N>& texts, std::size_t i, std::string& value) {
    return texts.Read(i, value) ? 0 : kFieldUnset;
  }
  template <std::size_t N>
  static int Write(PackedTexts<N>& texts, std::size_t i, const char* text) {
    if (text == nullptr) return kBadArgument;
    texts.Slot(i).Set(text);
    return 0;
  }
  template <class T>
  static int Read(const RangeField<T>& field, T& min, T& max) {
    return ReadRange(field, min, max);
  }
  template <class T>
  static int Write(RangeField<T>& field, T min, T max) {
    field.emplace(min, max);
    return 0;
  }
  template <class V, class... Fields>
  static void VisitEach(V& visitor, Fields&&... fields) {
    datamodel::VisitEach(visitor, std::forward<Fields>(fields)...);
  }
};

}  // namespace corvant::server::datamodel
