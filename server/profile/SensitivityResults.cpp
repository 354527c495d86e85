/*
 * Keeps a list of sensitivity results with an index from lower-cased profile and measurement names
 * to positions, built only as Find needs it. Add leaves the index as it is, and Find brings it up
 * to the end of the list before it looks a key up. Replace, the moves and Visit drop the index, so
 * the next Find rebuilds it from the start.
 */
#include "server/profile/SensitivityResults.h"

#include <utility>

#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// The newline between the names keeps pairs such as ("ab", "c") and ("a", "bc") apart.
std::string KeyOf(std::string_view profileName, std::string_view name) {
  std::string key = ToLower(profileName);
  key += '\n';
  key += ToLower(name);
  return key;
}

}  // namespace

SensitivityResults::SensitivityResults(SensitivityResults&& other) noexcept
    : list_(std::move(other.list_)), index_(std::move(other.index_)), indexed_(other.indexed_) {
  other.list_.clear();
  other.Forget();
}

SensitivityResults& SensitivityResults::operator=(SensitivityResults&& other) noexcept {
  if (this == &other) return *this;
  list_ = std::move(other.list_);
  index_ = std::move(other.index_);
  indexed_ = other.indexed_;
  other.list_.clear();
  other.Forget();
  return *this;
}

SensitivityResult& SensitivityResults::Add() { return list_.emplace_back(); }

SensitivityResults::List SensitivityResults::Replace(List results) {
  Forget();
  std::swap(list_, results);
  return results;
}

// emplace keeps the position a key already holds, so the first of two results with the same names
// wins. The pointer stays valid only until the list grows or is replaced.
const SensitivityResult* SensitivityResults::Find(std::string_view profileName, std::string_view name) const {
  if (index_.empty()) index_.reserve(list_.size());
  for (; indexed_ < list_.size(); ++indexed_)
    index_.emplace(KeyOf(list_[indexed_].profileName, list_[indexed_].name), indexed_);
  const auto found = index_.find(KeyOf(profileName, name));
  return found == index_.end() ? nullptr : &list_[found->second];
}

void SensitivityResults::Forget() const {
  index_.clear();
  indexed_ = 0;
}

}  // namespace corvant::server
