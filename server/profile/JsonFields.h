#pragma once
// The values of the profile's fields as JSON holds them. Numbers that are
// not finite are written as the texts "NaN", "Infinity" and "-Infinity",
// which JSON has no numbers for (FieldTextWriter.h writes them,
// FieldFrames.h reads them); a list of run values marks a run without a
// value as such.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// The keys of a class's field list, in its order.
struct FieldKeys {
  std::vector<std::string_view> keys;
  template <class F>
  void operator()(const char* key, F&&) {
    keys.emplace_back(key);
  }
};

// Made once for each class: the reader looks up every member's key in them,
// and the writer leaves them out of the keys an object kept from a newer
// release.
template <VisitableWith<FieldKeys> T>
const std::vector<std::string_view>& KeysOf() {
  static const std::vector<std::string_view> keys = [] {
    T object;
    FieldKeys collected;
    object.VisitFields(collected);
    return std::move(collected.keys);
  }();
  return keys;
}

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

}  // namespace corvant::server
