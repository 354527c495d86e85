#include "server/control/RunControl.h"

#include <exception>
#include <system_error>
#include <utility>

#include "server/control/MessageText.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

namespace {

// "Simulation engine initialization failure.": no thread could be made for the job.
constexpr int kNoThread = 10406;

}  // namespace

RunControl::RunControl(std::string analysisName) : name_(std::move(analysisName)) {}

RunControl::~RunControl() { Shutdown(); }

int RunControl::Start(Job job) { return Launch(std::move(job), true); }

int RunControl::RunAndWait(Job job) {
  int launched = Launch(std::move(job), false);
  if (launched != status::kOk) return launched;
  Join();
  std::lock_guard lock(mutex_);
  return result_;
}

int RunControl::Launch(Job job, bool framed) {
  std::thread finished;
  {
    std::lock_guard lock(mutex_);
    if (running_ || shutDown_) return status::kAlreadyRunning;
    // A job that asks for another from its own last callback cannot wait for itself.
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) return status::kAlreadyRunning;
    finished = std::move(thread_);
  }
  // The last job is past its last use of the state, only finishing its last call.
  if (finished.joinable()) finished.join();
  std::lock_guard lock(mutex_);
  if (running_ || shutDown_ || thread_.joinable()) return status::kAlreadyRunning;
  stop_ = false;
  abandon_ = false;
  paused_ = false;
  parked_ = false;
  completed_ = false;
  endForPause_ = false;
  lastError_.clear();
  running_ = true;
  // Only a run that ended for its pause, with no stop since, left a place.
  const bool resuming = framed && !place_.is_null();
  try {
    thread_ = std::thread(&RunControl::Body, this, std::move(job), framed, resuming);
  } catch (const std::system_error&) {
    running_ = false;
    return kNoThread;
  }
  return status::kOk;
}

void RunControl::Body(Job job, bool framed, bool resuming) {
  if (framed) {
    Progress(status::kStarting, 0);
    const std::string banner = "-------------------- Starting " + name_ + " --------------------";
    Text(status::kInformation, resuming ? std::string("Analysis resumed") : banner);
  }
  int result = status::kOk;
  try {
    result = job();
  } catch (const std::exception& error) {
    Text(status::kError, std::string("The ") + name_ + " analysis failed: " + error.what());
    result = kNoThread;
  }
  bool stopped = false;
  bool pausing = false;
  {
    std::lock_guard lock(mutex_);
    // A stop that came after the job claimed its completion found nothing
    // left to stop: the run ends as the job said it did.
    stopped = stop_ && !completed_;
    pausing = endForPause_;
  }
  if (framed && stopped) Progress(pausing ? status::kPaused : status::kStopped, 0);
  {
    std::lock_guard lock(mutex_);
    result_ = result;
    paused_ = false;
    parked_ = false;
    running_ = false;
  }
  changed_.notify_all();
  if (framed) {
    // A run that ended for a pause is not over: the program says it paused.
    if (!pausing) Say(stopped || result == status::kOk ? status::kInformation : status::kError, EndLine(stopped, result));
    Progress(status::kComplete, 0);
  }
}

std::string RunControl::EndLine(bool stopped, int result) const {
  if (stopped) return "Analysis stopped by the user";
  if (result == status::kOk) return "Analysis complete";
  if (lastError_.empty()) return "Analysis failed (status " + std::to_string(result) + ")";
  return "Analysis failed: " + lastError_;
}

void RunControl::Join() {
  std::lock_guard joinLock(joinMutex_);
  std::thread finished;
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
    finished = std::move(thread_);
  }
  finished.join();
}

int RunControl::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // A parked run counts as running again until it has ended.
    parked_ = false;
    endForPause_ = false;
    place_ = nullptr;
  }
  changed_.notify_all();
  return status::kOk;
}

int RunControl::Abandon() {
  abandon_ = true;
  return Stop();
}

int RunControl::EndForPause() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return status::kStopped;
    stop_ = true;
    endForPause_ = true;
  }
  changed_.notify_all();
  return status::kOk;
}

void RunControl::KeepPlace(Json place) {
  std::lock_guard lock(mutex_);
  if (endForPause_) place_ = std::move(place);
}

Json RunControl::TakePlace() {
  std::lock_guard lock(mutex_);
  return std::exchange(place_, nullptr);
}

int RunControl::Pause() {
  std::lock_guard lock(mutex_);
  if (!running_) return status::kStopped;
  paused_ = true;
  return status::kOk;
}

int RunControl::Resume() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return status::kStopped;
    paused_ = false;
    parked_ = false;
    ++resumes_;
  }
  changed_.notify_all();
  return status::kOk;
}

bool RunControl::CheckPoint() {
  std::unique_lock lock(mutex_);
  if (!paused_ || stop_) return !stop_;
  // Parked before the program hears of the pause, so that by then it can resume.
  parked_ = true;
  // A pause that follows the resume at once is for the next check point: the
  // run goes on and says so, and no longer counts as parked meanwhile.
  const unsigned long resumes = resumes_;
  lock.unlock();
  Progress(status::kPaused, 0);
  Text(status::kInformation, "Analysis paused");
  lock.lock();
  changed_.wait(lock, [&] { return resumes_ != resumes || stop_; });
  parked_ = false;
  if (stop_) return false;
  lock.unlock();
  Progress(status::kResumed, 0);
  Text(status::kInformation, "Analysis resumed");
  return !stop_;
}

bool RunControl::PauseRequested() const {
  std::lock_guard lock(mutex_);
  return paused_ && !stop_;
}

bool RunControl::ClaimCompletion() {
  std::lock_guard lock(mutex_);
  if (stop_) return false;
  completed_ = true;
  return true;
}

void RunControl::Text(int severity, std::string_view text) {
  if (status::IsErrorGroup(severity)) lastError_ = text;
  Say(severity, text);
}

void RunControl::Say(int severity, std::string_view text) {
  std::string terminated(text);
  text_.Invoke(severity, terminated.c_str());
}

int RunControl::Refuse(int status, std::string_view reason) {
  // Not the job's line: a refusal may come while a job runs.
  Say(status::GroupOf(status), reason);
  return status;
}

void RunControl::RequestShutdown() {
  progress_.Set(nullptr, nullptr);
  text_.Set(nullptr, nullptr);
  {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
  }
  shutdownFlag_ = true;
  Stop();
}

void RunControl::Shutdown() {
  RequestShutdown();
  Join();
}

void RunControl::SetMessageArguments(std::vector<std::string> arguments) {
  std::lock_guard lock(argumentsMutex_);
  arguments_ = std::move(arguments);
}

void RunControl::CompleteMessageText(std::string& text) const {
  std::lock_guard lock(argumentsMutex_);
  text = FillPlaceholders(text, arguments_);
}

}  // namespace corvant::server
