#pragma once
// The optimizer's settings as the engines use them, read from the profile's
// optimizer section by the settings' rule (SettingRule.h): the engine
// chosen, the curve-fit error mode, and the options of every engine under
// their keys. An option that is empty takes its default; one that does not
// read as a number, or lies outside what the engine can run with, is named
// in a warning and takes its default too, as does an engine or a mode that
// is none of theirs.

#include <cstdint>
#include <string>
#include <vector>

#include "server/engines/common/SettingRule.h"
#include "server/engines/optimizer/error/CurveFitError.h"
#include "server/engines/optimizer/search/LsqSearch.h"
#include "server/engines/optimizer/search/SampleSearch.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server::opt {

// The server's engine codes.
enum class EngineCode { Lsq = 0, Random = 1, ModifiedLsq = 2, Discrete = 3, SimulatedAnnealing = 4 };

struct TableEntry {
  std::string alias;
  std::string file;
  std::string type;
};

struct EngineSettings {
  EngineCode engine = EngineCode::Lsq;
  CurveFitMode curveFitMode = CurveFitMode::ReferenceOnly;
  LsqSettings lsq;
  LsqSettings modifiedLsq;
  // Modified LSQ with one goal: lower that goal's measurement instead of
  // meeting it ("opt" 1).
  bool minimize = false;
  RandomSettings random;
  AnnealingSettings annealing;
  // The Discrete engine's tables.
  std::vector<TableEntry> tables;
};

// The settings and, in `warnings`, a text for every option that took its
// default in place of what it held.
EngineSettings ReadEngineSettings(const OptimizerSection& section, std::vector<std::string>& warnings);

// The rules of the two codes of the section: LSQ and Reference Only when the
// profile holds a code that is none of theirs.
SettingRule EngineRule();
SettingRule CurveFitModeRule();

// "LSQ", "Modified LSQ", "Random", "Discrete", "Simulated Annealing".
const char* DisplayName(EngineCode engine);

}  // namespace corvant::server::opt
