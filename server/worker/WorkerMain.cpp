// corvant_simworker: one simulator worker of the pool. The pool starts it
// with "--parent <pid>" and its end of a socket as descriptor 3; it hosts the
// ngspice shared library and runs the decks the pool sends, one at a time.

#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/win32/FileContents.h"
#include "server/sim/Protocol.h"
#include "server/worker/WorkerLoop.h"

namespace {

// The allocator's bound for a block from the heap (its own maximum), and
// the free top of the heap the worker keeps.
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kKeptHeapTop = 1 << 30;

}  // namespace

int main(int argc, char** argv) {
  long parent = 0;
  corvant::server::WorkerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--parent" && i + 1 < argc) parent = std::strtol(argv[++i], nullptr, 10);
    else if (argument == "--test-hooks") options.testHooks = true;
  }
  struct stat socketInfo {};
  if (parent <= 0 || ::fstat(options.socket, &socketInfo) != 0 || !S_ISSOCK(socketInfo.st_mode)) {
    std::fputs("corvant_simworker is started by Corvant's simulator pool, not by hand\n", stderr);
    return 2;
  }
  // Die with the pool: the kernel ends the worker when the thread that
  // started it ends. Had the pool already ended before this call, the worker
  // now belongs to another parent and ends at once.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != static_cast<pid_t>(parent)) ::_exit(1);
  // A pool that went away shows as a failed write, not as a signal.
  ::signal(SIGPIPE, SIG_IGN);

  // Each run allocates and frees the same large blocks again: left to
  // itself, the allocator hands the freed top of the heap back to the
  // system and asks for it again at the next run, and each shrink of the
  // heap flushes the address space on every processor. A worker keeps what
  // its largest run needed instead.
  ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  ::mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);

  std::string error;
  auto session = corvant::server::NgspiceSession::Start(error);
  if (!session) {
    // The pool tells the user why no run can be had.
    corvant::platform::WriteAll(options.socket, corvant::server::EncodeStartFailure(error));
    ::_exit(1);
  }
  // _exit: the library's state needs no tidying, and its teardown is no
  // business of the worker's.
  ::_exit(corvant::server::RunWorkerLoop(*session, options));
}
