#pragma once
// Reading a JSON text into a document whose objects keep their members in
// the text's order. The library's own reader builds each object member by
// member in place, and every time an object's member list grows it copies
// the members it holds, whole subtrees with them: a profile with a long run
// history was copied several times over while it was read. Here each
// object's members are gathered first and moved into it once complete.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/profile/ProfileContents.h"

namespace corvant::server {

// The parser's events made into a document. A key given twice in one object
// keeps its first place and its last value, as the library's reader does,
// and is noted.
class JsonBuilder : public nlohmann::json_sax<Json> {
 public:
  Json TakeDocument() { return std::move(document_); }
  bool RepeatedKey() const { return repeatedKey_; }
  // A value of any kind, whole.
  bool Value(Json&& value);

  bool null() override { return Value(Json(nullptr)); }
  bool boolean(bool value) override { return Value(Json(value)); }
  bool number_integer(number_integer_t value) override { return Value(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Value(Json(value)); }
  bool string(string_t& value) override { return Value(Json(std::move(value))); }
  bool binary(binary_t& value) override { return Value(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& name) override;
  bool end_object() override;
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override;
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // An object or array being read. The levels stay when closed, so that an
  // object's members are gathered in room kept from the objects before it.
  struct Level {
    bool object = false;
    std::string key;
    std::vector<std::pair<std::string, Json>> members;
    Json::array_t elements;
  };

  bool Open(bool object);

  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  Json document_;
  bool repeatedKey_ = false;
};

// The document, or a discarded value (is_discarded()) when the text is no
// complete JSON document; `repeatedKey` set when given and a key came twice
// in one object.
Json ParseJsonDocument(std::string_view text, bool* repeatedKey = nullptr);

}  // namespace corvant::server
