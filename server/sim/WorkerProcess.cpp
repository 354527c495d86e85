#include "server/sim/WorkerProcess.h"

#include <signal.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace corvant::server {

namespace {

pid_t WaitFor(pid_t pid, int& status, int flags) {
  for (;;) {
    pid_t got = ::waitpid(pid, &status, flags);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

std::string SignalText(int signal) {
  const char* name = ::sigdescr_np(signal);
  return "signal " + std::to_string(signal) + " (" + (name ? name : "unknown") + ")";
}

WorkerProcess::WorkerProcess(pid_t pid, int socket, std::function<void(pid_t)> reaped)
    : pid_(pid), socket_(socket), onReaped_(std::move(reaped)) {}

WorkerProcess::~WorkerProcess() {
  if (!reaped_) Kill();
  CloseSocket();
}

void WorkerProcess::CloseSocket() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

bool WorkerProcess::Send(std::string frame) {
  if (!WantsToWrite()) {
    outgoing_.clear();
    sent_ = 0;
  }
  outgoing_ += frame;
  return Flush();
}

bool WorkerProcess::Flush() {
  while (WantsToWrite()) {
    // MSG_NOSIGNAL: a worker that went away must not take the program with
    // it through SIGPIPE.
    ssize_t put = ::send(socket_, outgoing_.data() + sent_, outgoing_.size() - sent_, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (put <= 0) return false;
    sent_ += static_cast<std::size_t>(put);
  }
  return true;
}

bool WorkerProcess::Receive() {
  char block[65536];
  for (;;) {
    ssize_t got = ::recv(socket_, block, sizeof block, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (got <= 0) return false;
    frames_.Feed(block, static_cast<std::size_t>(got));
    // A read that did not fill the block took all there was; the pool's
    // poll says when more comes, so no read is spent to hear "nothing".
    if (static_cast<std::size_t>(got) < sizeof block) return true;
  }
}

void WorkerProcess::MarkReaped() {
  reaped_ = true;
  CloseSocket();
  if (onReaped_) onReaped_(pid_);
}

int WorkerProcess::StopSignal() {
  if (reaped_) return 0;
  siginfo_t info{};
  // WNOWAIT leaves the stop to be seen again, and the process to be reaped.
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_ ||
      info.si_code != CLD_STOPPED) {
    return 0;
  }
  stoppedBy_ = info.si_status;
  return stoppedBy_;
}

WorkerEnd WorkerProcess::Ended(int status) {
  MarkReaped();
  if (WIFSIGNALED(status)) {
    const std::string signal = SignalText(WTERMSIG(status));
    // A stopped process whose process group loses its parent gets SIGHUP
    // from the kernel: the hang-up is not what happened to the run.
    if (stoppedBy_ != 0) {
      return {SimStatus::WorkerStopped,
              "the simulator worker was stopped by " + SignalText(stoppedBy_) + ", then ended by " + signal};
    }
    return {SimStatus::WorkerCrashed, "the simulator worker ended by " + signal};
  }
  return {SimStatus::WorkerExited,
          "the simulator worker exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1)};
}

WorkerEnd WorkerProcess::Kill() {
  int status = 0;
  if (reaped_) return {SimStatus::WorkerExited, "the simulator worker had already ended"};
  ::kill(pid_, SIGKILL);
  if (WaitFor(pid_, status, 0) != pid_) {
    MarkReaped();
    return {SimStatus::WorkerExited, "the simulator worker vanished"};
  }
  return Ended(status);
}

WorkerEnd WorkerProcess::Reap(std::chrono::milliseconds grace) {
  if (reaped_) return {SimStatus::WorkerExited, "the simulator worker had already ended"};
  auto until = std::chrono::steady_clock::now() + grace;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    pid_t got = WaitFor(pid_, status, WNOHANG);
    if (got == pid_) return Ended(status);
    if (got < 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return Kill();
}

}  // namespace corvant::server
