#pragma once
// About how long the text of an object's fields is as FieldTextWriter lays
// it out, found without writing it, and rather more than less: the writer
// makes room for a profile's text once, where a text grown as it was
// written held up to three times its size while it grew (600 MB for a
// profile of 200 MB).

#include <cstddef>
#include <string>
#include <vector>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/SectionData.h"
#include "server/profile/JsonFields.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

class TextSizeEstimate {
 public:
  std::size_t Size() const { return size_; }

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
  void operator()(const char* key, const Json& json);
  template <VisitableWith<TextSizeEstimate> T>
  void operator()(const char* key, const T& object);
  template <class T>
  void operator()(const char* key, const std::vector<T>& objects);
  template <class T>
  void operator()(const char* key, const ObjectList<T>& objects);

  // A member whose value takes `value` bytes.
  void Member(const char* key, std::size_t value);

 private:
  template <class List>
  void Objects(const char* key, const List& objects);

  std::size_t size_ = 0;
};

// The object's fields and the keys it kept from a newer release.
template <class T>
std::size_t EstimatedText(const T& object) {
  TextSizeEstimate estimate;
  // Visiting only reads the fields here.
  const_cast<T&>(object).VisitFields(estimate);
  std::size_t kept = 0;
  if constexpr (std::is_base_of_v<gSectionData, T>) {
    kept = object.PreservedFields().size();
  } else if constexpr (requires { object.extra; }) {
    kept = object.extra.dump().size();
  }
  return estimate.Size() + kept + 2;
}

template <VisitableWith<TextSizeEstimate> T>
void TextSizeEstimate::operator()(const char* key, const T& object) {
  Member(key, EstimatedText(object));
}

template <class List>
void TextSizeEstimate::Objects(const char* key, const List& objects) {
  std::size_t size = 2;
  // Each entry on a line of its own, indented.
  const auto entry = [&](const auto& object) { size += EstimatedText(object) + 16; };
  if constexpr (requires { objects.ForEach(entry); }) {
    objects.ForEach(entry);
  } else {
    for (const auto& object : objects) entry(object);
  }
  Member(key, size);
}

template <class T>
void TextSizeEstimate::operator()(const char* key, const std::vector<T>& objects) {
  Objects(key, objects);
}

template <class T>
void TextSizeEstimate::operator()(const char* key, const ObjectList<T>& objects) {
  Objects(key, objects);
}

}  // namespace corvant::server
