#include "server/profile/JsonDocument.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvant::server {

namespace {

// Objects up to this many members find a repeated key by looking through
// them; larger ones keep an index, so that no object is read in square time.
constexpr std::size_t kIndexFrom = 32;

using Members = std::vector<std::pair<std::string, Json>>;

// The object, its room made once, each member moved in; `repeated` set when
// a key came twice.
Json MakeObject(Members& members, bool& repeated) {
  Json object(Json::value_t::object);
  auto& map = object.get_ref<Json::object_t&>();
  map.reserve(members.size());
  std::unordered_map<std::string_view, std::size_t> index;
  for (auto& [name, value] : members) {
    Json* earlier = nullptr;
    if (members.size() < kIndexFrom) {
      for (auto& member : map) {
        if (member.first == name) earlier = &member.second;
      }
    } else if (auto found = index.find(name); found != index.end()) {
      earlier = &(map.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
    }
    if (earlier) {
      repeated = true;
      *earlier = std::move(value);
      continue;
    }
    map.emplace_back(std::move(name), std::move(value));
    if (members.size() >= kIndexFrom) index.emplace(map.back().first, map.size() - 1);
  }
  return object;
}

class DocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  Json TakeDocument() { return std::move(document_); }
  bool RepeatedKey() const { return repeatedKey_; }

  bool null() override { return Put(Json(nullptr)); }
  bool boolean(bool value) override { return Put(Json(value)); }
  bool number_integer(number_integer_t value) override { return Put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
  bool string(string_t& value) override { return Put(Json(std::move(value))); }
  bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& name) override {
    levels_[depth_ - 1].key = std::move(name);
    return true;
  }
  bool end_object() override {
    Level& level = levels_[--depth_];
    Json object = MakeObject(level.members, repeatedKey_);
    level.members.clear();
    return Put(std::move(object));
  }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Put(Json(std::move(levels_[--depth_].elements))); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // An object or array being read. The levels stay when closed, so that an
  // object's members are gathered in room kept from the objects before it.
  struct Level {
    bool object = false;
    std::string key;
    Members members;
    Json::array_t elements;
  };

  bool Open(bool object) {
    if (depth_ == levels_.size()) levels_.emplace_back();
    Level& level = levels_[depth_++];
    level.object = object;
    level.elements = Json::array_t();
    return true;
  }

  bool Put(Json&& value) {
    if (depth_ == 0) {
      document_ = std::move(value);
      return true;
    }
    Level& level = levels_[depth_ - 1];
    if (level.object) {
      level.members.emplace_back(std::move(level.key), std::move(value));
    } else {
      level.elements.push_back(std::move(value));
    }
    return true;
  }

  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  Json document_;
  bool repeatedKey_ = false;
};

}  // namespace

Json ParseJsonDocument(std::string_view text, bool* repeatedKey) {
  DocumentBuilder builder;
  if (!Json::sax_parse(text, &builder)) return Json(Json::value_t::discarded);
  if (repeatedKey != nullptr) *repeatedKey = builder.RepeatedKey();
  return builder.TakeDocument();
}

}  // namespace corvant::server
