#pragma once
// Runs kept to be measured again without simulating: an analysis that keeps
// its run data (Monte Carlo's save mode, the parametric plotter) writes each
// run's waveforms to a data file of the simulation profile ("mc.dat",
// "pp.dat" in the working data, RunDataFolders.h) with SimDataWriter
// (server/services/SimDataFile.h), and later evaluates a new measurement over
// every run of that file, wherever a read finds it (FindRunDataFile).
//
//   std::string path;
//   if (!RunDataFilePath(profilePath, "tran.sim", "mc.dat", path, error)) ...;
//   SimDataWriter writer;
//   writer.Begin(path, error);
//   BatchOptions options;
//   options.everyVector = true;
//   RunBatch(context, plan, runs, options, [&](std::size_t run, const RunMeasurements& result) {
//     if (result.waveforms) writer.Append(firstRun + int(run), *result.waveforms, error);
//   });
//   writer.Commit(error);
//   ...
//   std::vector<StoredValue> values;
//   MeasureStoredRuns(path, plan.Parse("Max(V(out))"), values, error);

#include <string>
#include <vector>

#include "server/control/EngineContext.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/SimulationPlan.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {

// The path a run writes a data file of a simulation profile to, in the
// working data of the file the server opened
// (<folder>/<base>.$xp-data/<simulation profile>/<file name>), the folders
// made when they are missing. False with a text, and the Win32 code as the
// last error, for a name that is not a plain name or a folder that cannot be
// made (a link or a file in a folder's place among them).
bool RunDataFilePath(const std::string& profilePath, const std::string& simulationProfile,
                     const std::string& fileName, std::string& path, std::string& error);
// The results the analysis commits name the data file of the simulation
// profile that its runs wrote, by the stamp the writer gave it
// (SimDataWriter::Stamp); with no stamp, they name none there.
void BindRunDataFile(EngineContext& context, const std::string& simulationProfile, const std::string& fileName,
                     const std::string& stamp);
// The runs of the data file are no more: the working data's file goes, and
// the results name no data file there, so that no other file (the saved
// one among them) passes for this session's, and a save removes the saved one.
void RemoveRunDataFile(EngineContext& context, const std::string& profilePath, const std::string& simulationProfile,
                       const std::string& fileName);

struct StoredValue {
  int run = 0;  // the run number the file keeps
  MeasuredValue value;
};

struct StoredTrace {
  int run = 0;
  TraceValue value;
};

// The expression over every run of the data file, in file order; an
// expression that did not parse fails in every run. False with a text when
// the file cannot be read.
bool MeasureStoredRuns(const std::string& dataFile, const PlannedExpression& measurement,
                       std::vector<StoredValue>& values, std::string& error);
bool TraceStoredRuns(const std::string& dataFile, const PlannedExpression& trace, std::vector<StoredTrace>& traces,
                     std::string& error);

}  // namespace corvant::server
