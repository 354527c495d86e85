#pragma once
// Texts under keys, in the order the keys were first given: an engine's
// options, the smoke settings.

#include <string>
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
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace corvant::server::datamodel
