/*
 * Keeps each entry in entries_, in the order its key was first set, and keeps places_ mapping
 * every key to its index there. Set either appends or overwrites in place, Get finds the index
 * through places_, and Erase removes the entry and moves every later index down by one, so the two
 * containers always agree.
 */
#include "server/datamodel/KeyedTexts.h"

#include "server/datamodel/SectionData.h"

namespace corvant::server::datamodel {

int KeyedTexts::Get(const char* key, std::string& value) const {
  if (key == nullptr) return kBadArgument;
  const auto found = places_.find(key);
  // An unknown key returns kFieldUnset and leaves value as the caller had it.
  if (found == places_.end()) return kFieldUnset;
  value = entries_[found->second].second;
  return 0;
}

int KeyedTexts::Set(const char* key, const char* value) {
  if (key == nullptr || value == nullptr) return kBadArgument;
  Set(std::string(key), std::string(value));
  return 0;
}

void KeyedTexts::Set(const std::string& key, const std::string& value) {
  // A single emplace both looks up and reserves the next index, so a key set again keeps its
  // original position.
  const auto [place, added] = places_.emplace(key, entries_.size());
  if (added)
    entries_.emplace_back(key, value);
  else
    entries_[place->second].second = value;
}

void KeyedTexts::Erase(const std::string& key) {
  const auto found = places_.find(key);
  if (found == places_.end()) return;
  const std::size_t place = found->second;
  places_.erase(found);
  // Erasing is linear: later entries shift down in the vector, and every stored index past the
  // erased place is decremented.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(place));
  for (auto& [name, at] : places_)
    if (at > place) --at;
}

}  // namespace corvant::server::datamodel
