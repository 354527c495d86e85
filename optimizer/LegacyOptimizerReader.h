#pragma once
// Reading a legacy optimizer file for the program: the importer's lists are
// handed over, and a file that is refused is reported in the output window
// with its path and line. The manager's open of a new profile reads through
// this (RegisterOptimizer hands it over), and so does the optimizer window's
// import command.

#include <string>
#include <vector>

#include "app/manager/LegacyOptimizerImport.h"
#include "model/QXOptimizerEngineSettings.h"
#include "model/QXProfile.h"

namespace corvant::optimizer {

// False, with nothing changed, when the file cannot be read or is refused.
bool ReadLegacyOptimizerFile(const std::string& path, const std::vector<CQXProfile>& profiles,
                             CQXOptimizerLSQModifiedSettings& options, corvant::app::LegacyOptimizerData& data);

}  // namespace corvant::optimizer
