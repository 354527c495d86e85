#pragma once
// Texts under keys, in the order the keys were first given: an engine's
// options, the smoke settings, the stamps of a profile's data files. A key is
// any text, a NUL in it included; each is found without walking the others,
// so that a file's tens of thousands of entries read in linear time.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvant::server::datamodel {

class KeyedTexts {
 public:
  using Entry = std::pair<std::string, std::string>;

  // 0 and the value when the key exists, kFieldUnset otherwise.
  int Get(const char* key, std::string& value) const;
  // Adds the key or replaces its value.
  int Set(const char* key, const char* value);
  void Set(const std::string& key, const std::string& value);
  // The key goes, if it is there.
  void Erase(const std::string& key);
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  // Each key's place in entries_.
  std::unordered_map<std::string, std::size_t> places_;
};

}  // namespace corvant::server::datamodel
