// The clocks ngspice reads for its own statistics, defined in the worker
// program so that they take the library's calls in place of the C library's.
//
// ngspice times every load, solve and step of an analysis: a run of the
// example filter reads the wall clock (ftime) some 15,000 times and the
// processor clock (clock) some 1,200 times, and only its "rusage" command
// and its analysis statistics, which the worker never reports, use what
// they read. The processor clock is a system call each time, the wall clock
// a read of the machine's clock source; together they cost more than a
// third of a short run. The kernel's coarse clocks, kept at each timer tick
// and read from memory, serve the statistics as well.
//
// Both keep their contracts at the tick's resolution: ftime the time of
// day, clock the processor time approximated by the time since the worker's
// first reading (the worker runs one thread, busy while a run lasts).

#include <sys/timeb.h>
#include <time.h>

namespace {

timespec Coarse(clockid_t id) {
  timespec now{};
  ::clock_gettime(id, &now);
  return now;
}

}  // namespace

extern "C" clock_t clock() noexcept {
  static const timespec start = Coarse(CLOCK_MONOTONIC_COARSE);
  const timespec now = Coarse(CLOCK_MONOTONIC_COARSE);
  const double seconds = static_cast<double>(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9;
  return static_cast<clock_t>(seconds * CLOCKS_PER_SEC);
}

// glibc declares ftime without an exception specification, unlike clock.
extern "C" int ftime(timeb* now) {
  const timespec time = Coarse(CLOCK_REALTIME_COARSE);
  now->time = time.tv_sec;
  now->millitm = static_cast<unsigned short>(time.tv_nsec / 1000000);
  now->timezone = 0;
  now->dstflag = 0;
  return 0;
}
