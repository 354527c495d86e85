#pragma once
// One running worker as the pool sees it: its process and its end of the
// socket, with the bytes waiting to go out and the frames coming in.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include "server/sim/Protocol.h"
#include "server/sim/SimJob.h"

namespace corvant::server {

// How a worker's process ended, as a run's status and text.
struct WorkerEnd {
  SimStatus status = SimStatus::WorkerExited;
  std::string text;
};

// "signal 19 (Stopped (signal))": a signal by its number and its name.
std::string SignalText(int signal);

class WorkerProcess {
 public:
  // Takes over a started process and its socket (non-blocking); `reaped`
  // hears of the process once it is gone for good.
  WorkerProcess(pid_t pid, int socket, std::function<void(pid_t)> reaped = {});
  // Ends the process if it still runs, and reaps it.
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  pid_t Pid() const { return pid_; }
  int Socket() const { return socket_; }

  // Queues a frame and sends what the socket takes now.
  bool Send(std::string frame);
  bool WantsToWrite() const { return sent_ < outgoing_.size(); }
  // Sends more of what is queued; false when the worker no longer listens.
  bool Flush();
  // Reads what has arrived into the frame reader; false once the worker has
  // closed its end (or the socket failed). Frames read before stay readable.
  bool Receive();
  FrameReader& Frames() { return frames_; }

  bool HelloSeen() const { return helloSeen_; }
  void SetHelloSeen() { helloSeen_ = true; }

  // The signal that holds the process stopped now (SIGSTOP, SIGTSTP, a
  // debugger's), 0 while it runs; the process is not reaped. A worker seen
  // stopped says so when it ends.
  int StopSignal();

  // Ends the process at once and reaps it.
  WorkerEnd Kill();
  // For a worker that closed its end: lets it finish exiting for a moment,
  // then ends it, and reaps it.
  WorkerEnd Reap(std::chrono::milliseconds grace);

 private:
  WorkerEnd Ended(int status);
  void MarkReaped();
  void CloseSocket();

  pid_t pid_;
  int socket_;
  std::function<void(pid_t)> onReaped_;
  bool reaped_ = false;
  bool helloSeen_ = false;
  int stoppedBy_ = 0;  // the signal it was last seen stopped by
  std::string outgoing_;
  std::size_t sent_ = 0;
  FrameReader frames_{kMaxResultPayload};
};

}  // namespace corvant::server
