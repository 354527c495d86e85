/*
 * Turns the JSON parser's events into the lists, keyed texts and free JSON values that a profile's
 * fields hold, and gives ObjectFrame the plain-value readers and the expectation texts its faults
 * name. Each frame writes straight into the field it was made for. A wrong type is noted through
 * ReadFault::Expected, which keeps only the first place. Once any fault is noted the frames store
 * nothing more, and nested structures go to a Skipped frame. The FieldFrame overloads choose a
 * frame by whether an object or an array opened, noting the fault and returning null when the kind
 * is wrong.
 */
#include "server/profile/FieldFrames.h"

#include <limits>
#include <unordered_set>
#include <utility>

#include "server/profile/JsonDocument.h"

namespace corvant::server {

// Keys are ignored by default, which suits frames that read arrays, where no key comes.
void JsonReadFrame::Key(std::string&) {}
// By default a text reaches Value as a JSON string, so a frame without its own Text checks texts
// like any other value.
void JsonReadFrame::Text(std::string& text) { Value(Json(std::move(text))); }
void JsonReadFrame::End(bool) {}
void JsonReadFrame::Close() {}

namespace {

// Keeps nothing. Open returns null, so every nested structure's events come back to this same
// frame, and End does nothing, so a whole subtree of any depth is swallowed.
class Skipped final : public JsonReadFrame {
 public:
  void Value(Json&&) override {}
  void Text(std::string&) override {}
  std::unique_ptr<JsonReadFrame> Open(bool) override { return nullptr; }
};

// Builds one free JSON value with a single builder. Open returns null, so nested structures stay
// in this frame, and the builder nests them between their Start and End.
class JsonFrame final : public JsonReadFrame {
 public:
  // Started here because the frame is made on the start event of the structure it reads, and that
  // event comes to no frame afterwards.
  JsonFrame(Json& target, bool object, ReadFault& fault) : target_(target), object_(object), fault_(fault) {
    Start(object);
  }
  void Key(std::string& name) override { builder_.key(name); }
  void Value(Json&& value) override { builder_.Value(std::move(value)); }
  std::unique_ptr<JsonReadFrame> Open(bool object) override {
    Start(object);
    return nullptr;
  }
  void End(bool object) override { object ? builder_.end_object() : builder_.end_array(); }
  void Close() override {
    // The outermost structure's end arrives as Close, not End, so it is closed here before the
    // document is taken out of the builder.
    End(object_);
    target_ = builder_.TakeDocument();
    if (builder_.RepeatedKey()) fault_.repeatedKey = true;
  }

 private:
  void Start(bool object) { object ? builder_.start_object(0) : builder_.start_array(0); }

  JsonBuilder builder_;
  Json& target_;
  const bool object_;
  ReadFault& fault_;
};

// The values of a list of run values.
class DoublesFrame final : public JsonReadFrame {
 public:
  DoublesFrame(std::vector<double>& values, const JsonPath& where, ReadFault& fault)
      : values_(values), where_(where), fault_(fault) {
    // Cleared so that the array read replaces what the field held; an empty array leaves the field
    // empty.
    values_.clear();
  }
  void Value(Json&& value) override {
    double read = 0;
    // Texts arrive here too, as JSON strings through the default Text, so RunValueFromJson decides
    // whether a text is taken.
    if (fault_.Any()) return;
    if (RunValueFromJson(value, read)) {
      values_.push_back(read);
    } else {
      fault_.Expected(where_, kExpected);
    }
  }
  // A nested array or object is not a number: the fault is noted and its contents are skipped.
  std::unique_ptr<JsonReadFrame> Open(bool) override {
    fault_.Expected(where_, kExpected);
    return SkipFrame();
  }

 private:
  static constexpr const char* kExpected = "an array of numbers";
  std::vector<double>& values_;
  const JsonPath& where_;
  ReadFault& fault_;
};

class TextsFrame final : public JsonReadFrame {
 public:
  TextsFrame(std::vector<std::string>& texts, const JsonPath& where, ReadFault& fault)
      : texts_(texts), where_(where), fault_(fault) {
    texts_.clear();
  }
  // Only texts belong in this list; they come through Text, so any value reaching here (a number,
  // a flag, null) is the wrong type.
  void Value(Json&&) override { fault_.Expected(where_, kExpected); }
  void Text(std::string& text) override {
    if (!fault_.Any()) texts_.push_back(std::move(text));
  }
  std::unique_ptr<JsonReadFrame> Open(bool) override {
    fault_.Expected(where_, kExpected);
    return SkipFrame();
  }

 private:
  static constexpr const char* kExpected = "an array of texts";
  std::vector<std::string>& texts_;
  const JsonPath& where_;
  ReadFault& fault_;
};

class KeyedTextsFrame final : public JsonReadFrame {
 public:
  KeyedTextsFrame(datamodel::KeyedTexts& texts, const JsonPath& where, ReadFault& fault)
      : texts_(texts), where_(where), fault_(fault) {}
  void Key(std::string& name) override {
    // A second use of a key in one object marks the repeat; from then on Any() is true and Text
    // stores nothing more.
    if (!keys_.insert(name).second) fault_.repeatedKey = true;
    key_ = std::move(name);
  }
  void Value(Json&&) override { fault_.Expected(where_, kExpected); }
  void Text(std::string& text) override {
    if (!fault_.Any()) texts_.Set(key_, text);
  }
  std::unique_ptr<JsonReadFrame> Open(bool) override {
    fault_.Expected(where_, kExpected);
    return SkipFrame();
  }

 private:
  static constexpr const char* kExpected = "an object of texts";
  datamodel::KeyedTexts& texts_;
  const JsonPath& where_;
  ReadFault& fault_;
  std::unordered_set<std::string> keys_;
  std::string key_;
};

// A whole JSON number within the range of T.
template <class T>
bool IntegerFromJson(const Json& json, T& value) {
  // An unsigned JSON number cannot be below T's minimum, so only the maximum is checked: for
  // short, 40000 exceeds 32767 and is refused.
  if (json.is_number_unsigned()) {
    auto number = json.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    value = static_cast<T>(number);
    return true;
  }
  // A number written with a fraction or exponent, even 2.0, is a float to the parser and is
  // refused here.
  if (!json.is_number_integer()) return false;
  auto number = json.get<std::int64_t>();
  // For T = unsigned the minimum is 0, so -1 is refused; for short, -40000 is below -32768 and is
  // refused.
  if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      number > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
    return false;
  }
  value = static_cast<T>(number);
  return true;
}

}  // namespace

std::unique_ptr<JsonReadFrame> SkipFrame() { return std::make_unique<Skipped>(); }

std::unique_ptr<JsonReadFrame> JsonValueFrame(Json& target, bool object, ReadFault& fault) {
  return std::make_unique<JsonFrame>(target, object, fault);
}

bool ReadJsonValue(Json& json, datamodel::TextField& value) {
  if (!json.is_string()) return false;
  // The string is moved out of the JSON value, which the caller does not use afterwards.
  value = std::move(json.get_ref<std::string&>());
  return true;
}

bool ReadJsonValue(Json& json, std::string& value) {
  if (!json.is_string()) return false;
  value = std::move(json.get_ref<std::string&>());
  return true;
}

// The slot is taken by value and written through Set; the JSON string is read by const reference,
// not moved.
bool ReadJsonValue(Json& json, datamodel::TextSlot value) {
  if (!json.is_string()) return false;
  value.Set(json.get_ref<const std::string&>());
  return true;
}

bool ReadJsonValue(Json& json, bool& value) {
  if (!json.is_boolean()) return false;
  value = json.get<bool>();
  return true;
}

bool ReadJsonValue(Json& json, int& value) { return IntegerFromJson(json, value); }
bool ReadJsonValue(Json& json, short& value) { return IntegerFromJson(json, value); }
bool ReadJsonValue(Json& json, unsigned& value) { return IntegerFromJson(json, value); }
bool ReadJsonValue(Json& json, double& value) { return NumberFromJson(json, value); }

// Each text follows "expected " in the fault, as in "runs[2].severity: expected a whole number".
const char* Expectation(const datamodel::TextField&) { return "a text"; }
const char* Expectation(const std::string&) { return "a text"; }
const char* Expectation(datamodel::TextSlot) { return "a text"; }
const char* Expectation(bool) { return "true or false"; }
const char* Expectation(int) { return "a whole number"; }
const char* Expectation(short) { return "a small whole number"; }
const char* Expectation(unsigned) { return "a whole number not below 0"; }
const char* Expectation(double) { return "a number"; }
const char* Expectation(const std::vector<double>&) { return "an array of numbers"; }
const char* Expectation(const std::vector<std::string>&) { return "an array of texts"; }
const char* Expectation(const datamodel::KeyedTexts&) { return "an object of texts"; }
const char* Expectation(const Json&) { return "an object"; }

std::unique_ptr<JsonReadFrame> FieldFrame(std::vector<double>& values, bool object, const JsonPath& where,
                                          ReadFault& fault) {
  // A list of run values must be an array. For an object, null is returned after the fault;
  // ObjectFrame then gives a SkipFrame.
  if (!object) return std::make_unique<DoublesFrame>(values, where, fault);
  fault.Expected(where, Expectation(values));
  return nullptr;
}

std::unique_ptr<JsonReadFrame> FieldFrame(std::vector<std::string>& texts, bool object, const JsonPath& where,
                                          ReadFault& fault) {
  if (!object) return std::make_unique<TextsFrame>(texts, where, fault);
  fault.Expected(where, Expectation(texts));
  return nullptr;
}

std::unique_ptr<JsonReadFrame> FieldFrame(datamodel::KeyedTexts& texts, bool object, const JsonPath& where,
                                          ReadFault& fault) {
  // Keyed texts are the opposite case: only an object is accepted.
  if (object) return std::make_unique<KeyedTextsFrame>(texts, where, fault);
  fault.Expected(where, Expectation(texts));
  return nullptr;
}

std::unique_ptr<JsonReadFrame> FieldFrame(Json& json, bool object, const JsonPath& where, ReadFault& fault) {
  // A free JSON field accepts only an object; an array is refused as "expected an object".
  if (object) return JsonValueFrame(json, true, fault);
  fault.Expected(where, Expectation(json));
  return nullptr;
}

}  // namespace corvant::server
