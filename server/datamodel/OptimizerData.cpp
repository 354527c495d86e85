/*
 * Constructors keep the given alias or engine name and ignore the parent. Option ranges are stored
 * per key and read back only when the object's own name maps to the asked engine; discrete tables
 * are copied in and handed out as pointers into the object's vector.
 */
#include "server/datamodel/OptimizerData.h"

#include <algorithm>
#include <array>

CDiscreteTable::CDiscreteTable(const char* alias, gSectionData*) { Write(alias_, alias); }

COptEngineData::COptEngineData(const char* engineName, gSectionData*) { Write(name_, engineName); }

int COptEngineData::strToEngineType(const std::string& engineName) {
  static constexpr std::array<const char*, 5> kNames = {"Lsq", "Random", "Hybrid", "Discrete", "Simulated Annealing"};
  auto found = std::find(kNames.begin(), kNames.end(), engineName);
  // A name's index in the list is its code, so "Hybrid" at index 2 gives kHybrid; matching is
  // exact, so "hybrid" gives kUnknown.
  return found == kNames.end() ? kUnknown : static_cast<int>(found - kNames.begin());
}

int COptEngineData::setOptionRange(const char* key, double min, double max) {
  if (key == nullptr) return corvant::server::datamodel::kBadArgument;
  return Write(ranges_[key], min, max);
}

int COptEngineData::Range(EngineType engine, const char* key, double& min, double& max) const {
  auto found = ranges_.find(key);
  // An unset name reads as "", which maps to kUnknown and so matches no engine.
  if (strToEngineType(name_.value_or("")) != engine || found == ranges_.end()) {
    return corvant::server::datamodel::kFieldUnset;
  }
  return Read(found->second, min, max);
}

int COptEngineData::setDiscreteTables(const std::vector<CDiscreteTable*>& tables) {
  tables_.clear();
  for (const CDiscreteTable* table : tables) {
    if (table != nullptr) tables_.push_back(*table);
  }
  return 0;
}

int COptEngineData::getDiscreteTables(std::vector<CDiscreteTable*>& tables) {
  tables.clear();
  for (CDiscreteTable& table : tables_) tables.push_back(&table);
  return 0;
}
