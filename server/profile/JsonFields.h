#pragma once
// Reading and writing anything with a VisitFields list (the data-model
// objects, the profile's sections) as the members of a JSON object. Texts
// that were never set are not written; numbers that are not finite are
// written as the texts "NaN", "Infinity" and "-Infinity", which JSON has no
// numbers for. The reader checks every known key's type and names the first
// key that is wrong. The keys it does not know stay with the object: a
// data-model object keeps them as its preserved fields, a section in its
// `extra`, and the writer puts them back.

#include <string>
#include <type_traits>
#include <vector>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/SectionData.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

Json NumberToJson(double value);
// False when the JSON value is neither a number nor one of the three texts.
bool NumberFromJson(const Json& json, double& value);

template <class T, class Visitor>
concept VisitableWith = std::is_class_v<T> && requires(T& object, Visitor& visitor) { object.VisitFields(visitor); };

class FieldWriter {
 public:
  explicit FieldWriter(Json& object) : object_(object) {}

  void operator()(const char* key, const datamodel::TextField& value);
  void operator()(const char* key, const std::string& value) { object_[key] = value; }
  void operator()(const char* key, bool value) { object_[key] = value; }
  void operator()(const char* key, int value) { object_[key] = value; }
  void operator()(const char* key, short value) { object_[key] = value; }
  void operator()(const char* key, unsigned value) { object_[key] = value; }
  void operator()(const char* key, double value) { object_[key] = NumberToJson(value); }
  void operator()(const char* key, const std::vector<double>& values);
  void operator()(const char* key, const std::vector<std::string>& texts) { object_[key] = texts; }
  void operator()(const char* key, const datamodel::KeyedTexts& texts);
  // A free object that the server keeps whole (an engine's state).
  void operator()(const char* key, const Json& json) { object_[key] = json; }
  template <VisitableWith<FieldWriter> T>
  void operator()(const char* key, const T& object);
  template <class T>
  void operator()(const char* key, const std::vector<T>& objects);
  template <class T>
  void operator()(const char* key, const ObjectList<T>& objects);

 private:
  Json& object_;
};

// The object's fields, and the unknown keys it keeps, as a JSON object.
template <class T>
Json WriteFields(const T& object) {
  Json json = Json::object();
  FieldWriter writer(json);
  // Visiting only reads the fields here; each class lists them once, for both directions.
  const_cast<T&>(object).VisitFields(writer);
  if constexpr (std::is_base_of_v<gSectionData, T>) {
    if (!object.PreservedFields().empty()) {
      Json preserved = Json::parse(object.PreservedFields(), nullptr, false);
      if (preserved.is_object()) {
        for (auto& [key, value] : preserved.items()) {
          if (!json.contains(key)) json[key] = std::move(value);
        }
      }
    }
  } else if constexpr (requires { object.extra; }) {
    for (const auto& [key, value] : object.extra.items()) {
      if (!json.contains(key)) json[key] = value;
    }
  }
  return json;
}

template <VisitableWith<FieldWriter> T>
void FieldWriter::operator()(const char* key, const T& object) {
  object_[key] = WriteFields(object);
}

template <class T>
void FieldWriter::operator()(const char* key, const std::vector<T>& objects) {
  Json array = Json::array();
  for (const T& object : objects) array.push_back(WriteFields(object));
  object_[key] = std::move(array);
}

template <class T>
void FieldWriter::operator()(const char* key, const ObjectList<T>& objects) {
  Json array = Json::array();
  objects.ForEach([&](const T& object) { array.push_back(WriteFields(object)); });
  object_[key] = std::move(array);
}

class FieldReader {
 public:
  // `where` names the object in error texts ("optimizer.runs[0]").
  FieldReader(const Json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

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

  // The object's members that no visit asked for.
  Json Unvisited() const;

 private:
  // The member, or null when it is absent or an earlier field already failed.
  const Json* Member(const char* key);
  void Fail(const char* key, const char* expected);
  std::string Where(const char* key) const { return where_ + "." + key; }
  // Reads the array's objects one by one, handing each to `keep`.
  template <class T, class Keep>
  void ReadArray(const char* key, Keep keep);

  const Json& object_;
  std::string where_;
  std::string& error_;
  std::vector<std::string> visited_;
};

// Fills the object from a JSON object; false, with the error text set, when
// it is no object or a known key has the wrong type.
template <class T>
bool ReadFields(const Json& json, const std::string& where, T& object, std::string& error) {
  if (!json.is_object()) {
    if (error.empty()) error = where + ": expected an object";
    return false;
  }
  FieldReader reader(json, where, error);
  object.VisitFields(reader);
  if (!error.empty()) return false;
  if constexpr (std::is_base_of_v<gSectionData, T>) {
    Json unknown = reader.Unvisited();
    if (!unknown.empty()) object.SetPreservedFields(unknown.dump());
  } else if constexpr (requires { object.extra; }) {
    object.extra = reader.Unvisited();
  }
  return true;
}

template <VisitableWith<FieldReader> T>
void FieldReader::operator()(const char* key, T& object) {
  const Json* member = Member(key);
  if (member != nullptr) ReadFields(*member, Where(key), object, error_);
}

template <class T, class Keep>
void FieldReader::ReadArray(const char* key, Keep keep) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_array()) return Fail(key, "an array");
  for (std::size_t i = 0; i < member->size(); ++i) {
    T object;
    if (!ReadFields((*member)[i], Where(key) + "[" + std::to_string(i) + "]", object, error_)) return;
    keep(std::move(object));
  }
}

template <class T>
void FieldReader::operator()(const char* key, std::vector<T>& objects) {
  std::vector<T> read;
  ReadArray<T>(key, [&](T&& object) { read.push_back(std::move(object)); });
  if (error_.empty() && object_.contains(key)) objects = std::move(read);
}

template <class T>
void FieldReader::operator()(const char* key, ObjectList<T>& objects) {
  ObjectList<T> read;
  ReadArray<T>(key, [&](T&& object) { read.Add(std::make_unique<T>(std::move(object))); });
  if (error_.empty() && object_.contains(key)) objects = std::move(read);
}

}  // namespace corvant::server
