#pragma once
// Reading anything with a VisitFields list (the data-model objects, the
// profile's sections) straight from the JSON parser's events, without a
// document in between: each object or array being read has a frame that
// knows what its members or elements go into. A profile's results are so
// held once, as the objects that keep them, while they are read.
//
// The rules are those of the file: every known key's type is checked and
// the first key that is wrong is named by its place ("profile.optimizer.
// runs[2].severity: expected a whole number"); the keys a class does not
// know stay with the object (a data-model object keeps them as its
// preserved fields, a section in its `extra`) for the writer to put back;
// a member given twice in one object is noted, for the profile to be
// refused rather than half taken.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/PackedTexts.h"
#include "server/datamodel/SectionData.h"
#include "server/profile/JsonFields.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

// What the frames of one document found wrong.
struct ReadFault {
  // The first member of a known key with the wrong type, by its place.
  std::string field;
  bool repeatedKey = false;

  bool Any() const { return !field.empty() || repeatedKey; }
  void Expected(const JsonPath& where, const char* what) {
    if (field.empty()) field = where.Text() + ": expected " + what;
  }
};

// One open object or array of the document. The parser's events inside it
// come to its frame: the keys of an object, the plain values of its members
// or elements, and the start of a structure, for which the frame names the
// frame that reads it, or none when it takes that structure's events itself.
class JsonReadFrame {
 public:
  virtual ~JsonReadFrame() = default;
  virtual void Key(std::string& name);
  virtual void Value(Json&& value) = 0;
  // A text value: most of a profile's values, which most frames take as
  // they stand rather than as a JSON value made for each.
  virtual void Text(std::string& text);
  virtual std::unique_ptr<JsonReadFrame> Open(bool object) = 0;
  // The end of a structure this frame took itself (Open gave none).
  virtual void End(bool object);
  // The end of the frame's own object or array.
  virtual void Close();
};

// A structure whose contents nobody reads: one of the wrong type, or any
// after a fault.
std::unique_ptr<JsonReadFrame> SkipFrame();

// A free JSON value read whole, `object` telling what its start was.
std::unique_ptr<JsonReadFrame> JsonValueFrame(Json& target, bool object, ReadFault& fault);

// The plain values of a field: false when the JSON value has the wrong type.
bool ReadJsonValue(Json& json, datamodel::TextField& value);
bool ReadJsonValue(Json& json, std::string& value);
bool ReadJsonValue(Json& json, bool& value);
bool ReadJsonValue(Json& json, int& value);
bool ReadJsonValue(Json& json, short& value);
bool ReadJsonValue(Json& json, unsigned& value);
bool ReadJsonValue(Json& json, double& value);
bool ReadJsonValue(Json& json, datamodel::TextSlot value);
// What a field of the type must be, as a fault names it.
const char* Expectation(const datamodel::TextField&);
const char* Expectation(const std::string&);
const char* Expectation(bool);
const char* Expectation(int);
const char* Expectation(short);
const char* Expectation(unsigned);
const char* Expectation(double);
const char* Expectation(datamodel::TextSlot);
const char* Expectation(const std::vector<double>&);
const char* Expectation(const std::vector<std::string>&);
const char* Expectation(const datamodel::KeyedTexts&);
const char* Expectation(const Json&);

// The frames of the structured fields that are no objects of their own:
// null (and the fault noted) when the structure is of the wrong kind.
std::unique_ptr<JsonReadFrame> FieldFrame(std::vector<double>& values, bool object, const JsonPath& where,
                                          ReadFault& fault);
std::unique_ptr<JsonReadFrame> FieldFrame(std::vector<std::string>& texts, bool object, const JsonPath& where,
                                          ReadFault& fault);
std::unique_ptr<JsonReadFrame> FieldFrame(datamodel::KeyedTexts& texts, bool object, const JsonPath& where,
                                          ReadFault& fault);
std::unique_ptr<JsonReadFrame> FieldFrame(Json& json, bool object, const JsonPath& where, ReadFault& fault);

template <class T>
std::unique_ptr<JsonReadFrame> ObjectFrameOf(T& object, const JsonPath& where, ReadFault& fault);

namespace frames {

template <class T>
concept Visitable = VisitableWith<T, FieldKeys>;

// Whether the field takes a plain JSON value (a text, a flag, a number).
template <class F>
concept Plain = requires(Json& json, F&& field) {
  ReadJsonValue(json, std::forward<F>(field));
};

// Hands the field at the position, with its key, to the action.
template <class Action>
struct FieldAt {
  int wanted;
  Action& action;
  int at = 0;
  template <class F>
  void operator()(const char* key, F&& field) {
    if (at++ == wanted) action(key, std::forward<F>(field));
  }
};

// The position of the key in the class's field list, or -1; the position
// after `previous` is looked at first, as a file gives the fields in order.
template <class T>
int FindField(std::string_view name, int previous) {
  const std::vector<std::string_view>& keys = KeysOf<T>();
  const auto next = static_cast<std::size_t>(previous + 1);
  if (next < keys.size() && keys[next] == name) return static_cast<int>(next);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == name) return static_cast<int>(i);
  }
  return -1;
}

template <class T, class Action>
void ApplyAt(T& object, int field, Action action) {
  FieldAt<Action> at{field, action};
  object.VisitFields(at);
}

template <class T>
void AppendRead(std::vector<T>& list, T*& added) {
  added = &list.emplace_back();
}
template <class T>
void AppendRead(ObjectList<T>& list, T*& added) {
  added = &list.Add(std::make_unique<T>());
}
template <class T>
void ClearList(std::vector<T>& list) {
  list.clear();
}
template <class T>
void ClearList(ObjectList<T>& list) {
  list = ObjectList<T>();
}

// The elements of a list of objects, each read into a new object at the
// end of the list. The list read replaces what the field held.
template <class T, class List>
class ListFrame final : public JsonReadFrame {
 public:
  ListFrame(List& list, const JsonPath& where, ReadFault& fault) : list_(list), where_(where), fault_(fault) {
    ClearList(list_);
  }

  void Value(Json&&) override {
    NextElement();
    fault_.Expected(element_, "an object");
  }
  std::unique_ptr<JsonReadFrame> Open(bool object) override {
    NextElement();
    if (fault_.Any()) return SkipFrame();
    if (!object) {
      fault_.Expected(element_, "an object");
      return SkipFrame();
    }
    T* added = nullptr;
    AppendRead(list_, added);
    return ObjectFrameOf(*added, element_, fault_);
  }

 private:
  void NextElement() { element_ = JsonPath{&where_, {}, true, count_++}; }

  List& list_;
  const JsonPath& where_;
  ReadFault& fault_;
  JsonPath element_;
  std::size_t count_ = 0;
};

template <class F>
std::unique_ptr<JsonReadFrame> OpenField(F&& field, bool object, const JsonPath& where, ReadFault& fault) {
  using Field = std::remove_cvref_t<F>;
  if constexpr (Plain<F>) {
    fault.Expected(where, Expectation(field));
    return nullptr;
  } else if constexpr (Visitable<Field>) {
    if (object) return ObjectFrameOf(field, where, fault);
    fault.Expected(where, "an object");
    return nullptr;
  } else if constexpr (requires { FieldFrame(field, object, where, fault); }) {
    return FieldFrame(field, object, where, fault);
  } else {
    // A list of objects.
    using Element = std::remove_cvref_t<decltype(field[0])>;
    if (!object) return std::make_unique<ListFrame<Element, Field>>(field, where, fault);
    fault.Expected(where, "an array");
    return nullptr;
  }
}

template <class F>
void ReadPlainField(F&& field, Json& value, const JsonPath& where, ReadFault& fault) {
  using Field = std::remove_cvref_t<F>;
  if constexpr (Plain<F>) {
    if (!ReadJsonValue(value, std::forward<F>(field))) fault.Expected(where, Expectation(field));
  } else if constexpr (Visitable<Field>) {
    fault.Expected(where, "an object");
  } else if constexpr (requires { Expectation(field); }) {
    fault.Expected(where, Expectation(field));
  } else {
    fault.Expected(where, "an array");
  }
}

// A text for the field: taken as it stands by a text field, as a JSON
// value by any other (a number may be the text "NaN").
template <class F>
void ReadTextField(F&& field, std::string& text, const JsonPath& where, ReadFault& fault) {
  using Field = std::remove_cvref_t<F>;
  if constexpr (std::is_same_v<Field, datamodel::TextSlot>) {
    field.Set(text);
  } else if constexpr (std::is_same_v<Field, datamodel::TextField> || std::is_same_v<Field, std::string>) {
    field = std::move(text);
  } else {
    Json value(std::move(text));
    ReadPlainField(std::forward<F>(field), value, where, fault);
  }
}

// The members of an object of a class with a VisitFields list.
template <class T>
class ObjectFrame final : public JsonReadFrame {
 public:
  ObjectFrame(T& object, const JsonPath& where, ReadFault& fault) : object_(object), where_(where), fault_(fault) {}

  void Key(std::string& name) override {
    field_ = FindField<T>(name, field_);
    if (field_ >= 0) {
      const std::uint64_t bit = std::uint64_t{1} << field_;
      fault_.repeatedKey = fault_.repeatedKey || (seen_ & bit) != 0;
      seen_ |= bit;
      return;
    }
    if (!unknown_.is_null() && unknown_.contains(name)) fault_.repeatedKey = true;
    key_ = std::move(name);
  }

  void Value(Json&& value) override {
    if (fault_.Any()) return;
    if (field_ < 0) {
      unknown_[key_] = std::move(value);
      return;
    }
    ApplyAt(object_, field_, [&](const char* key, auto&& field) {
      ReadPlainField(std::forward<decltype(field)>(field), value, JsonPath{&where_, key}, fault_);
    });
  }

  void Text(std::string& text) override {
    if (fault_.Any()) return;
    if (field_ < 0) {
      unknown_[key_] = std::move(text);
      return;
    }
    ApplyAt(object_, field_, [&](const char* key, auto&& field) {
      ReadTextField(std::forward<decltype(field)>(field), text, JsonPath{&where_, key}, fault_);
    });
  }

  std::unique_ptr<JsonReadFrame> Open(bool object) override {
    if (fault_.Any()) return SkipFrame();
    if (field_ < 0) return JsonValueFrame(unknown_[key_], object, fault_);
    std::unique_ptr<JsonReadFrame> frame;
    ApplyAt(object_, field_, [&](const char* key, auto&& field) {
      // The field's place lives as long as the frame that reads it.
      fieldPath_ = JsonPath{&where_, key};
      frame = OpenField(std::forward<decltype(field)>(field), object, fieldPath_, fault_);
    });
    return frame ? std::move(frame) : SkipFrame();
  }

  void Close() override {
    if (fault_.Any()) return;
    if constexpr (std::is_base_of_v<gSectionData, T>) {
      if (!unknown_.is_null()) object_.SetPreservedFields(unknown_.dump());
    } else if constexpr (requires { object_.extra; }) {
      object_.extra = unknown_.is_null() ? Json::object() : std::move(unknown_);
    }
  }

 private:
  T& object_;
  const JsonPath& where_;
  ReadFault& fault_;
  JsonPath fieldPath_;
  // The field of the member being read, or -1 for a key the class does not know.
  int field_ = -1;
  std::string key_;
  // The fields given so far, by their position: no class lists 64.
  std::uint64_t seen_ = 0;
  // The members of keys the class does not know, once there is one.
  Json unknown_;
};

}  // namespace frames

template <class T>
std::unique_ptr<JsonReadFrame> ObjectFrameOf(T& object, const JsonPath& where, ReadFault& fault) {
  return std::make_unique<frames::ObjectFrame<T>>(object, where, fault);
}

}  // namespace corvant::server
