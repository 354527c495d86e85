#pragma once
// Keeps the runs of one simulation profile in its data file ("mc.dat",
// "pp.dat") while a series of runs is made, for the engines that measure
// kept runs later (RunData.h). A file that cannot be written is said through
// the text callback as a warning and the analysis goes on without it; the
// old file then stays as it was. Not keeping removes the profile's old file,
// whose runs would otherwise pass for the new analysis's.
//
//   RunKeeper keeper(context, profilePath, plan.Profile().name, "mc.dat", keep);
//   ... in the run consumer: keeper.Keep(runNumber, result.waveforms);
//   bool kept = keeper.Commit();

#include <cstdint>
#include <string>

#include "server/control/EngineContext.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

class RunKeeper {
 public:
  RunKeeper(EngineContext& context, const std::string& profilePath, const std::string& simulationProfile,
            const std::string& fileName, bool keep);

  // Keeps a run's vectors; a failed run (null) keeps nothing.
  void Keep(std::uint64_t run, const WaveformSet* waveforms);
  // Replaces the file with the runs kept; true when it now holds every one.
  bool Commit();

 private:
  void Stop(const std::string& error);

  EngineContext& context_;
  std::string path_;
  SimDataWriter writer_;
  bool keeping_ = false;
};

}  // namespace corvant::server
