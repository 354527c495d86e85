#pragma once
// Starts worker processes from one thread that lives as long as the pool.
// A worker asks the kernel to end it when the thread that started it ends
// (PR_SET_PDEATHSIG follows the starting thread, not the process), so no
// worker may be started from a batch's thread, which may end long before
// the pool does.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/sim/WorkerProcess.h"

namespace corvant::server {

class WorkerLauncher {
 public:
  WorkerLauncher();
  // Joins the thread; workers it started end with it unless already ended.
  ~WorkerLauncher();
  WorkerLauncher(const WorkerLauncher&) = delete;
  WorkerLauncher& operator=(const WorkerLauncher&) = delete;

  // Starts the program as a worker, its socket as descriptor 3, its standard
  // input and output on /dev/null. Null with a text when it cannot start.
  std::unique_ptr<WorkerProcess> Launch(const std::string& program, bool testHooks,
                                        std::function<void(pid_t)> reaped, std::string& error);

 private:
  struct Request;
  void Serve();
  static void Start(Request& request);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Request*> requests_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace corvant::server
