#pragma once
// The results of a sensitivity analysis: per measurement, the sensitivity of
// every parameter. The program asks for them one measurement at a time, as
// many times as there are measurements, so they are found through an index
// (profile and measurement names, case aside) rather than by a walk.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/datamodel/SensitivityData.h"
#include "server/profile/ObjectList.h"

namespace corvant::server {

// The sensitivity of every parameter for one measurement.
struct SensitivityResult {
  std::string profileName;
  std::string name;
  ObjectList<CSensParameter> parameters;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "profileName", profileName, "name", name, "parameters", parameters);
  }
};

class SensitivityResults {
 public:
  using List = std::vector<SensitivityResult>;

  SensitivityResults() = default;
  SensitivityResults(const SensitivityResults&) = default;
  SensitivityResults& operator=(const SensitivityResults&) = default;
  // The list left behind is empty, and so is its index.
  SensitivityResults(SensitivityResults&& other) noexcept;
  SensitivityResults& operator=(SensitivityResults&& other) noexcept;

  std::size_t size() const { return list_.size(); }
  const SensitivityResult& operator[](std::size_t i) const { return list_[i]; }
  List::const_iterator begin() const { return list_.begin(); }
  List::const_iterator end() const { return list_.end(); }

  // A new last result, to be named and filled before the next Find.
  SensitivityResult& Add();
  // Puts the list in place of the held one, which it returns.
  List Replace(List results);
  // The first result of the measurement, its profile and name compared
  // without regard to case; null when there is none.
  const SensitivityResult* Find(std::string_view profileName, std::string_view name) const;

  // The list itself for a visitor that reads or writes it whole; whatever
  // the visit did, the index starts afresh.
  template <class V>
  void Visit(V& v, const char* key) {
    v(key, list_);
    Forget();
  }

 private:
  void Forget() const;

  List list_;
  // The position of the first result of each measurement, for the first
  // `indexed_` results: the index catches up with Add at the next Find.
  mutable std::unordered_map<std::string, std::size_t> index_;
  mutable std::size_t indexed_ = 0;
};

}  // namespace corvant::server
