#include "model/QXOptimizerSettings.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<UINT, 4> kEngineNameIds = {3705, 3706, 3707, 3708};
constexpr std::array<UINT, 4> kCurveFitErrorModeNameIds = {3803, 3804, 3805, 3802};
// "Simulated Annealing", the engine the lists of names leave out.
constexpr UINT kAnnealingNameId = 61496;

// Loads the name of the index, or of `fallback` for an index outside the
// table; true only for an index inside it whose name loads.
bool LoadIndexedName(const std::array<UINT, 4>& ids, int index, std::size_t fallback, CString& name) {
  const bool known = index >= 0 && static_cast<std::size_t>(index) < ids.size();
  const bool loaded = name.LoadString(ids[known ? static_cast<std::size_t>(index) : fallback]);
  return known && loaded;
}

}  // namespace

CQXOptimizerSettings::CQXOptimizerSettings(const CQXOptimizerSettings& other) : CQXOptimizerSettings() {
  *this = other;
}

bool GetEngineName(int index, CString& name) { return LoadIndexedName(kEngineNameIds, index, 3, name); }

CString EngineDisplayName(int engine) {
  CString name;
  if (engine == QX_ENGINE_SIM_ANNEAL) {
    name.LoadString(kAnnealingNameId);
  } else {
    GetEngineName(engine, name);
  }
  return name;
}

bool GetCurveFitErrorModeName(int index, CString& name) {
  return LoadIndexedName(kCurveFitErrorModeNameIds, index, 0, name);
}
