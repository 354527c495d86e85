#include "server/engines/common/RunKeeper.h"

#include <filesystem>
#include <system_error>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"
#include "server/engines/common/RunData.h"
#include "server/engines/common/WriteFailure.h"
#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {

RunKeeper::RunKeeper(EngineContext& context, const std::string& profilePath, const std::string& simulationProfile,
                     const std::string& fileName, bool keep)
    : context_(context),
      profilePath_(profilePath),
      simulationProfile_(simulationProfile),
      fileName_(fileName),
      writer_(context.FileSteps()) {
  std::string error;
  if (!keep) {
    RemoveRunDataFile(context, profilePath, simulationProfile, fileName);
    return;
  }
  if (!RunDataFilePath(profilePath, simulationProfile, fileName, path_, error)) {
    Fail(GetLastError(), error);
    return;
  }
  keeping_ = writer_.Begin(path_, error, platform::ToNativePath(profilePath));
  if (!keeping_) {
    Fail(GetLastError(), error);
    return;
  }
  try {
    thread_ = std::thread(&RunKeeper::Write, this);
  } catch (const std::system_error& failure) {
    Fail(ERROR_NOT_ENOUGH_MEMORY, "No thread can write " + path_ + ": " + failure.what());
  }
}

RunKeeper::~RunKeeper() { Finish(); }

void RunKeeper::Keep(std::uint64_t run, WaveformSet&& waveforms) {
  if (!keeping_) return;
  const std::size_t bytes = WaveformBytes(waveforms);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queuedBytes_ < kQueuedBytes || !failure_.empty(); });
  if (failure_.empty()) {
    queuedBytes_ += bytes;
    waiting_.push_back({run, bytes, std::move(waveforms)});
    // The thread is woken for a block's worth of runs, not for each run;
    // Commit wakes it for the rest.
    if (queuedBytes_ >= SimDataWriter::kWriteBlock) changed_.notify_all();
    return;
  }
  std::string failure = failure_;
  lock.unlock();
  Fail(failureCode_, failure);
}

bool RunKeeper::ContinueFrom(const std::string& olderFile, std::uint64_t before, std::string& error) {
  continues_ = true;
  if (!keeping_) return true;
  // The thread waits for runs and touches the writer only with some to write.
  std::lock_guard lock(mutex_);
  if (!waiting_.empty() || queuedBytes_ != 0) {
    error = "runs were kept before";
    return false;
  }
  return writer_.CopyRunsBefore(olderFile, static_cast<int>(before), error);
}

bool RunKeeper::Commit() {
  Finish();
  bool kept = false;
  if (keeping_) {
    std::string error;
    // The thread took each run as it came; a failure it met is said here.
    if (!failure_.empty())
      Fail(failureCode_, failure_);
    else if (writer_.Commit(error))
      kept = true;
    else
      Fail(GetLastError(), error);
  }
  if (kept)
    BindRunDataFile(context_, simulationProfile_, fileName_, writer_.Stamp());
  else if (!lost_.empty())
    DropOlderRuns();
  return kept;
}

void RunKeeper::DropOlderRuns() {
  // The runs of an earlier analysis would pass for this one's, in this
  // session and in the save that follows it: a full disk that cut this
  // file short leaves no older file to stand for it. A file the keeping
  // was to continue holds runs the results still name.
  if (continues_) return;
  RemoveRunDataFile(context_, profilePath_, simulationProfile_, fileName_);
}

// Takes every run that waits at once, so that the engine's thread and this
// one meet once per handful of runs rather than once per run.
void RunKeeper::Write() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !waiting_.empty() || finishing_; });
    if (waiting_.empty()) return;
    std::deque<Waiting> taken;
    taken.swap(waiting_);
    lock.unlock();
    std::size_t bytes = 0;
    bool written = true;
    std::string error;
    for (const Waiting& waiting : taken) {
      bytes += waiting.bytes;
      written = written && writer_.Append(static_cast<int>(waiting.run), waiting.waveforms, error);
    }
    taken.clear();
    lock.lock();
    queuedBytes_ -= bytes;
    changed_.notify_all();
    if (!written) {
      failure_ = error;
      failureCode_ = GetLastError();
      waiting_.clear();
      queuedBytes_ = 0;
      return;
    }
  }
}

void RunKeeper::Finish() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RunKeeper::Fail(DWORD code, const std::string& error) {
  keeping_ = false;
  // What stays with the results names where their data would be once
  // saved: the working data, where the file failed, goes with the save.
  std::string saved;
  if (const std::string folder = SimulationDataFolderName(simulationProfile_); !folder.empty()) {
    const std::filesystem::path place = std::filesystem::path(DataFolder(profilePath_)) / folder / fileName_;
    saved = ", which a save keeps as " + place.string();
  }
  lost_ = "the data file " + fileName_ + " of the simulation profile " + simulationProfile_ + saved +
          ", could not be written: " + platform::FileErrorText(code);
  context_.Text(status::kError, WriteFailureText(code, error));
}

}  // namespace corvant::server
