#pragma once
// Keeps the runs of one simulation profile in its data file ("mc.dat",
// "pp.dat", "opt.dat") while a series of runs is made, for the engines that measure
// kept runs later (RunData.h). The runs are written by a thread of the
// keeper's own, so that the engine's thread, which also hands the simulator
// its decks, does not wait for the file: it waits only while the runs not
// yet written hold kQueuedBytes, which a writer that keeps up with the
// simulator never reaches. A file that cannot be written (a link or a FIFO
// in its place or its folder's, a full disk) is said through the text
// callback (on the engine's thread) as an error, and the analysis goes on
// without it, to end failed: its runs were asked to be kept and are lost.
// A Commit that keeps the runs binds the results to the file written
// (BindRunDataFile). Not keeping, and keeping that fails (at Commit), remove
// the profile's old file (in the working data, and for the save, the saved
// one: RemoveRunDataFile), whose runs would otherwise pass for the new
// analysis's; only a file the keeping continues (ContinueFrom) stays as it
// was, its earlier runs still named by the results.
//
//   RunKeeper keeper(context, profilePath, plan.Profile().name, "mc.dat", keep);
//   ... in the run consumer:
//   if (result.waveforms) keeper.Keep(runNumber, std::move(*result.waveforms));
//   bool kept = keeper.Commit();  // else keeper.Lost() says why

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win32/WinDef.h"
#include "server/control/EngineContext.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

class RunKeeper {
 public:
  static constexpr std::size_t kQueuedBytes = std::size_t{64} << 20;

  RunKeeper(EngineContext& context, const std::string& profilePath, const std::string& simulationProfile,
            const std::string& fileName, bool keep);
  // Without Commit the old file stays.
  ~RunKeeper();
  RunKeeper(const RunKeeper&) = delete;
  RunKeeper& operator=(const RunKeeper&) = delete;

  // Keeps a run's vectors that the caller no longer needs (a run consumer
  // moves them out of RunMeasurements::waveforms): they are written as they
  // came, never copied.
  void Keep(std::uint64_t run, WaveformSet&& waveforms);
  // Before the first Keep: the file starts with the runs of the older file
  // numbered below `before`, copied as they are. False, with the reason,
  // when they cannot be (the keeping goes on without them).
  bool ContinueFrom(const std::string& olderFile, std::uint64_t before, std::string& error);
  // Writes what waits and replaces the file with the runs kept; true when it
  // now holds every one.
  bool Commit();
  // Why the runs asked to be kept were not, for the results' notes: the
  // file, its simulation profile, where a save keeps it and the reason
  // (the line said names the file that failed, in the working data);
  // empty while they are, and when none were to be kept.
  const std::string& Lost() const { return lost_; }

 private:
  struct Waiting {
    std::uint64_t run;
    std::size_t bytes;
    WaveformSet waveforms;
  };

  void Write();
  // Ends the writing thread after the runs waiting are written.
  void Finish();
  // Stops keeping and says why, by the Win32 code of the failure.
  void Fail(DWORD code, const std::string& error);
  // After a failure: the older file of the profile goes.
  void DropOlderRuns();

  EngineContext& context_;
  std::string profilePath_;
  std::string simulationProfile_;
  std::string fileName_;
  // The keeping continues the older file (ContinueFrom): it holds runs the
  // results still name, and a failure leaves it.
  bool continues_ = false;
  std::string path_;
  SimDataWriter writer_;
  bool keeping_ = false;
  std::string lost_;

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Waiting> waiting_;
  std::size_t queuedBytes_ = 0;  // of the runs waiting and those being written
  bool finishing_ = false;
  std::string failure_;  // why the thread stopped writing
  DWORD failureCode_ = ERROR_SUCCESS;
};

}  // namespace corvant::server
