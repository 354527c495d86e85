#pragma once
// Writing anything with a VisitFields list (the data-model objects, the
// profile's sections) straight into the profile's text, as the members of a
// JSON object: a text never set is left out, and so is an object that says
// it holds nothing set (IsUnset); a number that is not finite is
// the text "NaN", "Infinity" or "-Infinity", and the keys the object kept
// from a newer release follow its own (FieldFrames.h reads them back).
//
// The layout: an object's members one per line, indented by two blanks a
// level; a list of objects or lists one entry per line, each entry whole on
// its line (a run of the optimizer's history, an error curve); a list of
// plain values on one line. The text is written as the objects are visited,
// without a JSON document in between: a long run history is written in the
// time its bytes take.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/SectionData.h"
#include "server/profile/JsonFields.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

// A JSON value in the layout above, as a member `depth` levels deep; on one
// line when `whole`.
void WriteJsonText(const Json& value, std::size_t depth, bool whole, std::string& out);

class FieldTextWriter {
 public:
  // Opens an object `depth` levels deep, whole on one line or with its
  // members one per line; Close ends it.
  FieldTextWriter(std::string& out, std::size_t depth, bool whole);

  void operator()(const char* key, const datamodel::TextField& value);
  void operator()(const char* key, datamodel::TextSlot value);
  void operator()(const char* key, const std::string& value);
  void operator()(const char* key, bool value);
  void operator()(const char* key, int value);
  void operator()(const char* key, short value);
  void operator()(const char* key, unsigned value);
  void operator()(const char* key, double value);
  void operator()(const char* key, const std::vector<double>& values);
  void operator()(const char* key, const std::vector<std::string>& texts);
  void operator()(const char* key, const datamodel::KeyedTexts& texts);
  // A free object that the server keeps whole (an engine's state).
  void operator()(const char* key, const Json& json);
  template <VisitableWith<FieldTextWriter> T>
  void operator()(const char* key, const T& object);
  template <class T>
  void operator()(const char* key, const std::vector<T>& objects);
  template <class T>
  void operator()(const char* key, const ObjectList<T>& objects);

  // The members of a JSON object whose keys are none of `known`: the keys
  // an object kept from a newer release.
  void Rest(const Json& members, const std::vector<std::string_view>& known);
  void Close();

 private:
  // The separator, the member's line and indent, and its quoted key.
  void Key(std::string_view key);
  template <class List>
  void Objects(const char* key, const List& objects);

  std::string& out_;
  std::size_t depth_;
  bool whole_;
  bool empty_ = true;
};

// Writes the object's fields, and the unknown keys it keeps, as a JSON
// object `depth` levels deep.
template <class T>
void WriteObjectText(const T& object, std::size_t depth, bool whole, std::string& out) {
  FieldTextWriter writer(out, depth, whole);
  // Visiting only reads the fields here; each class lists them once, for both directions.
  const_cast<T&>(object).VisitFields(writer);
  if constexpr (std::is_base_of_v<gSectionData, T>) {
    if (!object.PreservedFields().empty())
      writer.Rest(Json::parse(object.PreservedFields(), nullptr, false), KeysOf<T>());
  } else if constexpr (requires { object.extra; }) {
    writer.Rest(object.extra, KeysOf<T>());
  }
  writer.Close();
}

template <VisitableWith<FieldTextWriter> T>
void FieldTextWriter::operator()(const char* key, const T& object) {
  // An object that holds nothing set is left out, as a text never set is.
  if constexpr (requires { object.IsUnset(); }) {
    if (object.IsUnset()) return;
  }
  Key(key);
  WriteObjectText(object, depth_ + 1, whole_, out_);
}

template <class List>
void FieldTextWriter::Objects(const char* key, const List& objects) {
  Key(key);
  if (objects.size() == 0) {
    out_ += "[]";
    return;
  }
  // Each entry whole, on a line of its own unless the list is itself on one.
  const std::string indent(2 * (depth_ + 2), ' ');
  out_ += whole_ ? "[" : "[\n";
  bool first = true;
  const auto entry = [&](const auto& object) {
    if (!first) out_ += whole_ ? "," : ",\n";
    first = false;
    if (!whole_) out_ += indent;
    WriteObjectText(object, depth_ + 2, true, out_);
  };
  if constexpr (requires { objects.ForEach(entry); }) {
    objects.ForEach(entry);
  } else {
    for (const auto& object : objects) entry(object);
  }
  if (!whole_) {
    out_ += "\n";
    out_.append(2 * (depth_ + 1), ' ');
  }
  out_ += "]";
}

template <class T>
void FieldTextWriter::operator()(const char* key, const std::vector<T>& objects) {
  Objects(key, objects);
}

template <class T>
void FieldTextWriter::operator()(const char* key, const ObjectList<T>& objects) {
  Objects(key, objects);
}

}  // namespace corvant::server
