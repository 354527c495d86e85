#pragma once
// Reading anything with a VisitFields list (the data-model objects, the
// profile's sections) from the members of a JSON object. Numbers that are
// not finite are written as the texts "NaN", "Infinity" and "-Infinity",
// which JSON has no numbers for (FieldTextWriter.h writes them). The reader
// checks every known key's type and names the first key that is wrong. The
// keys it does not know stay with the object: a data-model object keeps them
// as its preserved fields, a section in its `extra`, and the writer puts
// them back.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/SectionData.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

Json NumberToJson(double value);
// False when the JSON value is neither a number nor one of the three texts.
bool NumberFromJson(const Json& json, double& value);
// A value of a list of run values: a number, or the marker of a run whose
// simulation failed (DBL_MAX) or whose measurement gave nothing (FLT_MIN).
Json RunValueToJson(double value);
// Also the markers as numbers, as profiles of format 1 hold them.
bool RunValueFromJson(const Json& json, double& value);

template <class T, class Visitor>
concept VisitableWith = std::is_class_v<T> && requires(T& object, Visitor& visitor) { object.VisitFields(visitor); };

// Where a member stands in the document ("profile.optimizer.runs[2]"): a
// chain of names and indexes on the reader's stack, made into a text only
// when something there is wrong.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view name;
  // An element of an array: its index; a member of an object: its name.
  bool isElement = false;
  std::size_t index = 0;

  std::string Text() const;
};

class FieldReader {
 public:
  FieldReader(const Json& object, const JsonPath& where, std::string& error)
      : object_(object), where_(where), error_(error) {
    visited_.reserve(kTypicalFields);
  }

  void operator()(const char* key, datamodel::TextField& value);
  void operator()(const char* key, std::string& value);
  void operator()(const char* key, bool& value);
  void operator()(const char* key, int& value);
  void operator()(const char* key, short& value);
  void operator()(const char* key, unsigned& value);
  void operator()(const char* key, double& value);
  void operator()(const char* key, std::vector<double>& values);
  void operator()(const char* key, std::vector<std::string>& texts);
  void operator()(const char* key, datamodel::KeyedTexts& texts);
  void operator()(const char* key, Json& json);
  template <VisitableWith<FieldReader> T>
  void operator()(const char* key, T& object);
  template <class T>
  void operator()(const char* key, std::vector<T>& objects);
  template <class T>
  void operator()(const char* key, ObjectList<T>& objects);

  // The object's members that no visit asked for; null when there are none.
  Json Unvisited() const;

 private:
  // The member, or null when it is absent or an earlier field already failed.
  const Json* Member(const char* key);
  void Fail(const char* key, const char* expected);
  JsonPath Where(const char* key) const { return {&where_, key}; }
  // Reads the array's objects one by one into a new list, which replaces
  // the given one once every object read.
  template <class T, class List>
  void ReadList(const char* key, List& list);

  // Room for the fields of most objects, made once.
  static constexpr std::size_t kTypicalFields = 24;

  const Json& object_;
  const JsonPath& where_;
  std::string& error_;
  // The keys asked for: the names the VisitFields lists give, which live as
  // long as the program.
  std::vector<std::string_view> visited_;
};

// Fills the object from a JSON object; false, with the error text set, when
// it is no object or a known key has the wrong type.
template <class T>
bool ReadFields(const Json& json, const JsonPath& where, T& object, std::string& error) {
  if (!json.is_object()) {
    if (error.empty()) error = where.Text() + ": expected an object";
    return false;
  }
  FieldReader reader(json, where, error);
  object.VisitFields(reader);
  if (!error.empty()) return false;
  if constexpr (std::is_base_of_v<gSectionData, T>) {
    Json unknown = reader.Unvisited();
    if (!unknown.is_null()) object.SetPreservedFields(unknown.dump());
  } else if constexpr (requires { object.extra; }) {
    Json unknown = reader.Unvisited();
    object.extra = unknown.is_null() ? Json::object() : std::move(unknown);
  }
  return true;
}

// The document's top object, named `where` in error texts ("profile").
template <class T>
bool ReadFields(const Json& json, std::string_view where, T& object, std::string& error) {
  return ReadFields(json, JsonPath{nullptr, where}, object, error);
}

template <VisitableWith<FieldReader> T>
void FieldReader::operator()(const char* key, T& object) {
  const Json* member = Member(key);
  if (member != nullptr) ReadFields(*member, Where(key), object, error_);
}

template <class T>
void AppendRead(std::vector<T>& list, T&& object) {
  list.push_back(std::move(object));
}
template <class T>
void AppendRead(ObjectList<T>& list, T&& object) {
  list.Add(std::make_unique<T>(std::move(object)));
}

template <class T, class List>
void FieldReader::ReadList(const char* key, List& list) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_array()) return Fail(key, "an array");
  const JsonPath array = Where(key);
  List read;
  read.reserve(member->size());
  for (std::size_t i = 0; i < member->size(); ++i) {
    T object;
    if (!ReadFields((*member)[i], JsonPath{&array, {}, true, i}, object, error_)) return;
    AppendRead(read, std::move(object));
  }
  list = std::move(read);
}

template <class T>
void FieldReader::operator()(const char* key, std::vector<T>& objects) {
  ReadList<T>(key, objects);
}

template <class T>
void FieldReader::operator()(const char* key, ObjectList<T>& objects) {
  ReadList<T>(key, objects);
}

}  // namespace corvant::server
