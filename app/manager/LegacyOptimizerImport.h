#pragma once
// The reader of the simulator's legacy optimizer data (a ".opt" file with
// "@specs", "@params" and "@controls" sections). The optimizer's importer
// stands above the application core, so it hands its reader to the manager
// when the program starts; while none is registered, no legacy file is
// read, as when the file cannot be read.

#include <functional>
#include <string>
#include <vector>

#include "model/QXOptimizerEngineSettings.h"
#include "model/QXOptimizerParams.h"
#include "model/QXOptimizerSpecs.h"
#include "model/QXProfile.h"

namespace corvant::app {

// What a legacy file gave.
struct LegacyOptimizerData {
  std::vector<CQXOptimizerStdSpecs> standardSpecs;
  std::vector<CQXOptimizerCurveFitSpecs> curveFitSpecs;
  std::vector<CQXOptimizerParams> params;
};

// Reads the file at the path: the specifications name the profile's
// simulation profiles, and the file's controls go to the Modified LSQ
// options. False when the file cannot be read.
using LegacyOptimizerReader = std::function<bool(const std::string& path, const std::vector<CQXProfile>& profiles,
                                                 CQXOptimizerLSQModifiedSettings& options, LegacyOptimizerData& data)>;

// An empty reader unregisters.
void SetLegacyOptimizerReader(LegacyOptimizerReader reader);
const LegacyOptimizerReader& GetLegacyOptimizerReader();

}  // namespace corvant::app
