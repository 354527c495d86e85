#pragma once
// The thread, the state and the two callbacks of one controller's runs, the
// part every controller shares.
//
// A run (Start) reports 10103 first, then whatever its job reports, 10104
// when it was stopped, and 10119 last; IsRunning turns false before 10119 is
// called. The run's last line says how it ended: "Analysis complete",
// "Analysis stopped by the user", or "Analysis failed: " and the last error
// the job said. A paused run that waits at its check point does not count as
// running, so the program can offer to resume it. A run that pauses by
// ending (EndForPause) reports 10106 in place of 10104 and no last line, and
// may leave its place for the next run, which then says "Analysis resumed"
// as its first line in place of "Starting ...". A job that is no run of its own
// (RunAndWait: an evaluation, a smoke check) runs on the same thread without
// those codes while its caller waits.
// Only one job runs at a time. The job sees the pause and stop requests
// through CheckPoint and StopRequested; Shutdown clears the callbacks, stops
// the job and joins the thread, so nothing is called after it returns.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/control/CallbackSlot.h"
#include "server/interface/IQXControllers.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

class RunControl {
 public:
  using Job = std::function<int()>;

  // The name goes into the run's first line: "Starting Monte Carlo".
  explicit RunControl(std::string analysisName);
  ~RunControl();
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // The program's side, any thread.
  int Start(Job job);
  int RunAndWait(Job job);
  // Also gives up the place a run that ended for a pause left.
  int Stop();
  // A stop whose run nobody keeps the results of (IQXController::Abandon).
  int Abandon();
  int Pause();
  int Resume();
  // A pause that ends the run at its next safe point, as a stop does: the
  // next run goes on from the place the job keeps (KeepPlace).
  int EndForPause();
  // False while a paused run waits at its check point.
  bool IsRunning() const { return running_ && !parked_; }
  // Whether a job holds the thread, paused or not.
  bool HasJob() const { return running_; }
  void SetProgressCallback(QXProgressCallback callback, void* context) { progress_.Set(callback, context); }
  void SetTextCallback(QXTextCallback callback, void* context) { text_.Set(callback, context); }
  // Says through the text callback, on the caller's thread, why a call
  // refused to start a job, and answers the status.
  int Refuse(int status, std::string_view reason);
  // Clears the callbacks, refuses further jobs and asks the job to stop,
  // without waiting: a server ends all its controllers' jobs at once.
  void RequestShutdown();
  // RequestShutdown, then waits for the job's thread.
  void Shutdown();

  // The job's side, on the controller's thread.
  void Progress(int code, long value) { progress_.Invoke(code, value); }
  void Text(int severity, std::string_view text);
  bool StopRequested() const { return stop_; }
  // The flag a job hands on to what it waits for (the simulator).
  const std::atomic<bool>& StopFlag() const { return stop_; }
  // The stop came as an Abandon: the job may end without storing its results.
  bool AbandonRequested() const { return abandon_; }
  // Set only when the controller shuts down: what a job that finishes its
  // step in progress on a stop hands to the simulator instead.
  const std::atomic<bool>& ShutdownFlag() const { return shutdownFlag_; }
  // Waits while the run is paused (reporting 10106, and 10105 on resuming);
  // false when the run is to stop.
  bool CheckPoint();
  // Whether a pause waits for the next check point: the job may make known
  // what it has done so far before it waits there.
  bool PauseRequested() const;
  // The job has done its work and is about to say so: a stop that comes
  // after this no longer makes the run a stopped one. False when a stop came
  // first, and the job then ends as stopped, so the run has one ending.
  bool ClaimCompletion();
  // Where the run ended, for the next run to go on from: kept only while the
  // run ends for a pause (EndForPause) and no stop came.
  void KeepPlace(Json place);
  // The place the last run kept, handed over once; null when there is none.
  Json TakePlace();

  // The details of the last failure, for the "%s" of its status text.
  void SetMessageArguments(std::vector<std::string> arguments);
  void CompleteMessageText(std::string& text) const;

 private:
  int Launch(Job job, bool framed);
  void Body(Job job, bool framed, bool resuming);
  void Join();
  // Through the text callback, without taking the text for the job's.
  void Say(int severity, std::string_view text);
  // The run's last line, by how its job ended.
  std::string EndLine(bool stopped, int result) const;

  const std::string name_;
  CallbackSlot<QXProgressCallback> progress_;
  CallbackSlot<QXTextCallback> text_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> abandon_{false};
  std::atomic<bool> shutdownFlag_{false};
  // The job waits at its check point for a resume or a stop.
  std::atomic<bool> parked_{false};
  // The job claimed its completion before any stop (under mutex_).
  bool completed_ = false;
  bool paused_ = false;
  // The run ends for a pause, and the place its job kept.
  bool endForPause_ = false;
  Json place_;
  // Counts the resumes, so that a parked job wakes for each one.
  unsigned long resumes_ = 0;
  // The last error line of the job, written on the job's thread only.
  std::string lastError_;
  bool shutDown_ = false;
  int result_ = 0;
  std::thread thread_;
  // Serialises the joins of a waiting caller and of Shutdown.
  std::mutex joinMutex_;

  mutable std::mutex argumentsMutex_;
  std::vector<std::string> arguments_;
};

}  // namespace corvant::server
