#include "server/profile/JsonFields.h"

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
  // Most values are numbers: a list holds a million of them.
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    if (text == kFailedRun) {
      value = DBL_MAX;
      return true;
    }
    if (text == kNoValue) {
      value = static_cast<double>(FLT_MIN);
      return true;
    }
  }
  return NumberFromJson(json, value);
}

std::string JsonPath::Text() const {
  std::string text = parent ? parent->Text() : std::string();
  if (isElement) return text + "[" + std::to_string(index) + "]";
  return text.empty() ? std::string(name) : text + "." + std::string(name);
}

}  // namespace corvant::server
