/*
 * Implements IQXDerate over a DerateTable and the path it saves to. Every method returns a status
 * code. The getters copy names, categories and factors out into the caller's vectors, while
 * SetType and RemoveTypes change the table in place. SetType checks each type by MakeType against
 * the same rules the writer applies. All name and category matching ignores case.
 */
#include "server/engines/smoke/DerateObject.h"

#include <algorithm>
#include <cmath>

#include "server/design/SpiceText.h"
#include "server/engines/smoke/DerateWriter.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

namespace {

// The vectors come out parallel and in the type's order: names[i] is the key of values[i].
void Factors(const DerateType& type, std::vector<std::string>& names, std::vector<double>& values) {
  names.clear();
  values.clear();
  for (const DerateFactor& factor : type.factors) {
    names.push_back(factor.key);
    values.push_back(factor.value);
  }
}

// A type as the caller gives it, when a derate file can hold it.
bool MakeType(const std::string& name, const std::string& category, const std::vector<std::string>& keys,
              const std::vector<double>& values, DerateType& type) {
  // One value per key is required; any mismatch refuses the whole type.
  if (keys.size() != values.size()) return false;
  // Name, category and keys are stored trimmed. The line is 0 because the type comes from no file.
  type = {std::string(Trim(name)), std::string(Trim(category)), {}, 0};
  if (type.name.empty() || type.category.empty() || !IsDerateAtom(type.name) || !IsDerateAtom(type.category)) {
    return false;
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string key(Trim(keys[i]));
    // Find runs against the factors added so far, so keys {"PDM", "pdm"} are refused as a
    // duplicate.
    if (key.empty() || !IsDerateAtom(key) || type.Find(key) != nullptr) return false;
    // NaN, infinities and negatives are refused, while zero is allowed, matching ReadFactor and
    // CanWrite.
    if (!std::isfinite(values[i]) || values[i] < 0) return false;
    type.factors.push_back({key, values[i]});
  }
  return true;
}

}  // namespace

int DerateObject::GetTypeNames(std::vector<std::string>& names) {
  names.clear();
  for (const DerateType& type : table_.types) names.push_back(type.name);
  return status::kOk;
}

int DerateObject::GetTypeCategory(const std::string& type, std::string& category) {
  const DerateType* found = table_.FindType(type);
  if (found == nullptr) return status::kBadArguments;
  category = found->category;
  return status::kOk;
}

int DerateObject::GetTypeFactors(const std::string& type, std::vector<std::string>& names,
                                 std::vector<double>& values) {
  names.clear();
  values.clear();
  // An empty type name gives two empty lists and kOk rather than an error.
  if (type.empty()) return status::kOk;
  const DerateType* found = table_.FindType(type);
  if (found == nullptr) return status::kBadArguments;
  Factors(*found, names, values);
  return status::kOk;
}

int DerateObject::SetType(const std::string& type, const std::string& category, const std::vector<std::string>& names,
                          const std::vector<double>& values, int replace) {
  DerateType made;
  if (!MakeType(type, category, names, values, made)) return status::kBadArguments;
  // The match uses the trimmed name. A replaced type keeps its place in the list but takes the new
  // spelling of its name.
  auto existing = std::find_if(table_.types.begin(), table_.types.end(),
                               [&](const DerateType& other) { return EqualsNoCase(other.name, made.name); });
  if (existing == table_.types.end()) {
    table_.types.push_back(std::move(made));
    return status::kOk;
  }
  // Only replace equal to 1 overwrites; any other value leaves an existing type and the table
  // unchanged.
  if (replace != 1) return status::kBadArguments;
  *existing = std::move(made);
  return status::kOk;
}

int DerateObject::RemoveTypes(const std::vector<std::string>& types) {
  // Every type whose name matches any entry ignoring case is removed. Unknown names are ignored
  // and the call still returns kOk.
  std::erase_if(table_.types, [&](const DerateType& type) {
    return std::any_of(types.begin(), types.end(), [&](const std::string& name) { return EqualsNoCase(name, type.name); });
  });
  return status::kOk;
}

int DerateObject::SetFilePath(const std::string& path) {
  // No check is made here; Save uses this path when it is given none.
  path_ = path;
  return status::kOk;
}

int DerateObject::GetFilePath(std::string& path) {
  path = path_;
  return status::kOk;
}

int DerateObject::GetCategories(std::vector<std::string>& categories) {
  categories.clear();
  // Categories are listed in order of first appearance with their first spelling, so types of
  // "RES" and "res" give ["RES"].
  for (const DerateType& type : table_.types) {
    const bool known = std::any_of(categories.begin(), categories.end(),
                                   [&](const std::string& category) { return EqualsNoCase(category, type.category); });
    if (!known) categories.push_back(type.category);
  }
  return status::kOk;
}

int DerateObject::GetCategoryFactors(const std::string& category, std::vector<std::string>& names,
                                     std::vector<double>& values) {
  names.clear();
  values.clear();
  // ForCategory prefers the type named after the category (DerateTable::ForCategory).
  const DerateType* type = table_.ForCategory(category);
  if (type == nullptr) return status::kBadArguments;
  Factors(*type, names, values);
  return status::kOk;
}

}  // namespace corvant::server
