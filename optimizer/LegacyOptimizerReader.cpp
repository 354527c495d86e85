/*
 * Reads a legacy optimizer file with CQXOpt2QX, prints each skipped note as a warning, and copies
 * the standard specs, curve-fit specs and params into data.
 */
#include "optimizer/LegacyOptimizerReader.h"

#include "app/status/StatusOutput.h"
#include "optimizer/legacy/QXOpt2QX.h"

namespace corvant::optimizer {

bool ReadLegacyOptimizerFile(const std::string& path, const std::vector<CQXProfile>& profiles,
                             CQXOptimizerLSQModifiedSettings& options, corvant::app::LegacyOptimizerData& data) {
  CQXOpt2QX reader(path.c_str(), &profiles, &options);
  // A failed read returns before anything is copied, so data is left unchanged.
  if (!reader.ReadFile()) return false;
  for (const std::string& note : reader.GetSkipped()) corvant::app::PrintOutput(OutputWarning, note.c_str());
  data.standardSpecs = reader.GetStdSpecs();
  data.curveFitSpecs = reader.GetCurveFitSpecs();
  data.params = reader.GetParams();
  return true;
}

}  // namespace corvant::optimizer
