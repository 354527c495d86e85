#include "server/datamodel/KeyedTexts.h"

#include <algorithm>

#include "server/datamodel/SectionData.h"

namespace corvant::server::datamodel {

int KeyedTexts::Get(const char* key, std::string& value) const {
  if (key == nullptr) return kBadArgument;
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == key; });
  if (found == entries_.end()) return kFieldUnset;
  value = found->second;
  return 0;
}

int KeyedTexts::Set(const char* key, const char* value) {
  if (key == nullptr || value == nullptr) return kBadArgument;
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == key; });
  if (found != entries_.end()) {
    found->second = value;
  } else {
    entries_.emplace_back(key, value);
  }
  return 0;
}

}  // namespace corvant::server::datamodel
