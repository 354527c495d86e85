#include "server/profile/JsonFields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace corvant::server {

Json NumberToJson(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

bool NumberFromJson(const Json& json, double& value) {
  if (json.is_number()) {
    value = json.get<double>();
    return true;
  }
  if (!json.is_string()) return false;
  const auto& text = json.get_ref<const std::string&>();
  if (text == "NaN") {
    value = std::numeric_limits<double>::quiet_NaN();
  } else if (text == "Infinity" || text == "-Infinity") {
    value = text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
  return true;
}

namespace {

// The markers of a run without a value, as a list of run values says them:
// a run whose simulation failed, and one whose measurement gave nothing.
constexpr const char* kFailedRun = "failed";
constexpr const char* kNoValue = "no value";

}  // namespace

Json RunValueToJson(double value) {
  if (value == DBL_MAX) return kFailedRun;
  if (value == static_cast<double>(FLT_MIN)) return kNoValue;
  return NumberToJson(value);
}

bool RunValueFromJson(const Json& json, double& value) {
  if (json == kFailedRun) {
    value = DBL_MAX;
  } else if (json == kNoValue) {
    value = static_cast<double>(FLT_MIN);
  } else {
    return NumberFromJson(json, value);
  }
  return true;
}

std::string JsonPath::Text() const {
  std::string text = parent ? parent->Text() : std::string();
  if (isElement) return text + "[" + std::to_string(index) + "]";
  return text.empty() ? std::string(name) : text + "." + std::string(name);
}

const Json* FieldReader::Member(const char* key) {
  visited_.emplace_back(key);
  if (!error_.empty()) return nullptr;
  auto found = object_.find(key);
  return found == object_.end() ? nullptr : &*found;
}

void FieldReader::Fail(const char* key, const char* expected) {
  if (error_.empty()) error_ = Where(key).Text() + ": expected " + expected;
}

void FieldReader::operator()(const char* key, datamodel::TextField& value) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_string()) return Fail(key, "a text");
  value = member->get<std::string>();
}

void FieldReader::operator()(const char* key, std::string& value) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_string()) return Fail(key, "a text");
  value = member->get<std::string>();
}

void FieldReader::operator()(const char* key, bool& value) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_boolean()) return Fail(key, "true or false");
  value = member->get<bool>();
}

namespace {

// A whole JSON number within the range of T.
template <class T>
bool IntegerFromJson(const Json& json, T& value) {
  if (json.is_number_unsigned()) {
    auto number = json.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    value = static_cast<T>(number);
    return true;
  }
  if (!json.is_number_integer()) return false;
  auto number = json.get<std::int64_t>();
  if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      number > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
    return false;
  }
  value = static_cast<T>(number);
  return true;
}

}  // namespace

void FieldReader::operator()(const char* key, int& value) {
  const Json* member = Member(key);
  if (member != nullptr && !IntegerFromJson(*member, value)) Fail(key, "a whole number");
}

void FieldReader::operator()(const char* key, short& value) {
  const Json* member = Member(key);
  if (member != nullptr && !IntegerFromJson(*member, value)) Fail(key, "a small whole number");
}

void FieldReader::operator()(const char* key, unsigned& value) {
  const Json* member = Member(key);
  if (member != nullptr && !IntegerFromJson(*member, value)) Fail(key, "a whole number not below 0");
}

void FieldReader::operator()(const char* key, double& value) {
  const Json* member = Member(key);
  if (member != nullptr && !NumberFromJson(*member, value)) Fail(key, "a number");
}

void FieldReader::operator()(const char* key, std::vector<double>& values) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_array()) return Fail(key, "an array of numbers");
  std::vector<double> read;
  read.reserve(member->size());
  for (const Json& element : *member) {
    double value = 0;
    if (!RunValueFromJson(element, value)) return Fail(key, "an array of numbers");
    read.push_back(value);
  }
  values = std::move(read);
}

void FieldReader::operator()(const char* key, datamodel::KeyedTexts& texts) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_object()) return Fail(key, "an object of texts");
  for (const auto& [name, value] : member->items()) {
    if (!value.is_string()) return Fail(key, "an object of texts");
    texts.Set(name.c_str(), value.get_ref<const std::string&>().c_str());
  }
}

void FieldReader::operator()(const char* key, std::vector<std::string>& texts) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  std::vector<std::string> read;
  if (member->is_array()) {
    for (const Json& element : *member) {
      if (!element.is_string()) break;
      read.push_back(element.get<std::string>());
    }
  }
  if (!member->is_array() || read.size() != member->size()) return Fail(key, "an array of texts");
  texts = std::move(read);
}

void FieldReader::operator()(const char* key, Json& json) {
  const Json* member = Member(key);
  if (member == nullptr) return;
  if (!member->is_object()) return Fail(key, "an object");
  json = *member;
}

Json FieldReader::Unvisited() const {
  Json unknown;
  for (const auto& [key, value] : object_.items()) {
    if (std::find(visited_.begin(), visited_.end(), key) == visited_.end()) unknown[key] = value;
  }
  return unknown;
}

}  // namespace corvant::server
