#pragma once
// The smoke engine: one transient run of a simulation profile with the
// design as it is, and every rated quantity of every part (its peak,
// average and RMS value) against the part's rating, derated by a derate
// file. The records replace the profile's smoke results; the run's vectors
// go to "smoke.dat" in the simulation profile's data folder, whose time the
// program compares with the design's to tell whether the results are
// up to date.

#include <string>

#include "server/control/Engine.h"

namespace corvant::server {

// The data file of a smoke check, in the simulation profile's data folder
// (IQXProfileObject::GetDataDirectory, then GetDataFilePath with this name).
constexpr const char* kSmokeDataFile = "smoke.dat";
// The derate file of the standard derating, found along the library path.
constexpr const char* kStandardDerateFile = "standard.drt";

class SmokeAnalysis : public SmokeEngine {
 public:
  // A check of the profile's first transient simulation profile, derated as
  // the profile's smoke settings say ("DerateType" 1 the standard derate
  // file, 2 the custom file "CustomFile<SelectedFileIndex>", else none).
  int Run(EngineContext& context) override;
  int Check(EngineContext& context, const std::string& profileName, const std::string& derateFile,
            std::string& errorText) override;
};

}  // namespace corvant::server
