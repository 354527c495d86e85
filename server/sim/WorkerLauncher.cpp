/*
 * Starts simulator worker processes on one dedicated thread. Launch queues a Request that lives on
 * its own stack, wakes the thread and waits until Serve marks the request done. Serve takes
 * requests one at a time and runs Start on each with the lock released. Start makes a socket pair
 * and spawns the worker with its end as descriptor 3, standard input and output on /dev/null, and
 * signals reset. It then wraps the pool's non-blocking end and the pid in a WorkerProcess.
 */
#include "server/sim/WorkerLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

// Passed to posix_spawn so that the worker inherits this process's environment.
extern char** environ;

namespace corvant::server {

namespace {

// Room in the worker's socket for a few runs' results, so that a worker goes
// on with its next runs while the pool is busy with the other workers' (the
// kernel may grant less).
constexpr int kResultRoom = 2 << 20;

}  // namespace

// The queue holds only this request's address, which stays valid because Launch returns only after
// done is set.
struct WorkerLauncher::Request {
  const std::string& program;
  bool testHooks;
  std::function<void(pid_t)> reaped;
  std::unique_ptr<WorkerProcess> worker;
  std::string error;
  bool done = false;
};

// thread_ is declared last, so the mutex, queue and flag it uses already exist when Serve starts.
WorkerLauncher::WorkerLauncher() : thread_([this] { Serve(); }) {}

WorkerLauncher::~WorkerLauncher() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::unique_ptr<WorkerProcess> WorkerLauncher::Launch(const std::string& program, bool testHooks,
                                                      std::function<void(pid_t)> reaped, std::string& error) {
  Request request{program, testHooks, std::move(reaped), nullptr, {}, false};
  std::unique_lock<std::mutex> lock(mutex_);
  // A request queued after stopping might never be served, because Serve may already have
  // returned.
  if (stopping_) {
    error = "the simulator is shutting down";
    return nullptr;
  }
  requests_.push_back(&request);
  changed_.notify_all();
  changed_.wait(lock, [&] { return request.done; });
  if (!request.worker) error = request.error;
  return std::move(request.worker);
}

void WorkerLauncher::Serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
    // Only an empty queue ends the loop, so requests queued before stopping are still served and
    // their callers wake.
    if (requests_.empty()) return;
    Request* request = requests_.front();
    requests_.pop_front();
    // Releasing the lock lets other callers queue, and lets the destructor set stopping_, while a
    // process starts.
    lock.unlock();
    Start(*request);
    lock.lock();
    request->done = true;
    changed_.notify_all();
  }
}

void WorkerLauncher::Start(Request& request) {
  int ends[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    request.error = std::string("cannot make a socket for the simulator worker: ") + ::strerrordesc_np(errno);
    return;
  }
  ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &kResultRoom, sizeof kResultRoom);
  // The worker's end must not sit on descriptor 3 already: dup2 onto itself
  // would leave it close-on-exec.
  int workerEnd = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
  ::close(ends[1]);
  // The worker is given this process's pid as --parent.
  std::string parent = std::to_string(::getpid());
  std::vector<char*> argv = {const_cast<char*>(request.program.c_str()), const_cast<char*>("--parent"),
                             parent.data()};
  if (request.testHooks) argv.push_back(const_cast<char*>("--test-hooks"));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawnattr_init(&attributes);
  ::posix_spawn_file_actions_adddup2(&actions, workerEnd, 3);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The worker starts with no signal blocked and every signal at its
  // default, whatever this thread has set up.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setsigdefault(&attributes, &all);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  // posix_spawn returns its error number rather than setting errno.
  int failure = workerEnd < 0 ? errno
                              : ::posix_spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  // The parent drops its copy of the worker's end, so the worker closing its end shows up as end
  // of file on ends[0].
  if (workerEnd >= 0) ::close(workerEnd);
  if (failure != 0) {
    ::close(ends[0]);
    request.error = "cannot start the simulator worker '" + request.program + "': " + ::strerrordesc_np(failure);
    return;
  }
  ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  request.worker = std::make_unique<WorkerProcess>(pid, ends[0], std::move(request.reaped));
}

}  // namespace corvant::server
