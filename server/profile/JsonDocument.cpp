/*
 * Builds a document from a JSON text through the JsonBuilder event handler, first with the fast
 * scanner and then, if the scanner hands the text on, with the library's own reader. Each open
 * object or array gathers its values in a Level. When an object closes, MakeObject moves its
 * members into it in one pass.
 */
#include "server/profile/JsonDocument.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/profile/JsonScanner.h"

namespace corvant::server {

namespace {

// Objects up to this many members find a repeated key by looking through
// them; larger ones keep an index, so that no object is read in square time.
constexpr std::size_t kMembersIndexedFrom = 32;

using Members = std::vector<std::pair<std::string, Json>>;

// The object, its room made once, each member moved in; `repeated` set when
// a key came twice.
Json MakeObject(Members& members, bool& repeated) {
  Json object(Json::value_t::object);
  auto& map = object.get_ref<Json::object_t&>();
  // Room for every member is made up front, so the map never reallocates. This keeps `earlier` and
  // the string_views in `index` pointing at live keys.
  map.reserve(members.size());
  std::unordered_map<std::string_view, std::size_t> index;
  for (auto& [name, value] : members) {
    Json* earlier = nullptr;
    // Whether to index is decided by the object's total member count, not by how many members are
    // in the map so far.
    if (members.size() < kMembersIndexedFrom) {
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
    if (members.size() >= kMembersIndexedFrom) index.emplace(map.back().first, map.size() - 1);
  }
  return object;
}

}  // namespace

bool JsonBuilder::Value(Json&& value) {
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

bool JsonBuilder::key(string_t& name) {
  levels_[depth_ - 1].key = std::move(name);
  return true;
}

bool JsonBuilder::end_object() {
  Level& level = levels_[--depth_];
  Json object = MakeObject(level.members, repeatedKey_);
  // Clearing the members keeps their capacity for the next object read at this depth.
  level.members.clear();
  return Value(std::move(object));
}

bool JsonBuilder::end_array() { return Value(Json(std::move(levels_[--depth_].elements))); }

bool JsonBuilder::Open(bool object) {
  if (depth_ == levels_.size()) levels_.emplace_back();
  Level& level = levels_[depth_++];
  level.object = object;
  // The elements were moved out at the last end_array, so they are reset here.
  level.elements = Json::array_t();
  return true;
}

Json ParseJsonDocument(std::string_view text, bool* repeatedKey) {
  auto builder = std::make_unique<JsonBuilder>();
  if (ScanJson(text, *builder) != JsonScan::kRead) {
    // The scanner's partial events are discarded with a fresh builder.
    builder = std::make_unique<JsonBuilder>();
    if (!Json::sax_parse(text, builder.get())) return Json(Json::value_t::discarded);
  }
  // This is reached only when one of the two readers completed the document.
  if (repeatedKey != nullptr) *repeatedKey = builder->RepeatedKey();
  return builder->TakeDocument();
}

}  // namespace corvant::server
