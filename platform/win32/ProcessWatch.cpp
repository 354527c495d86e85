// Watching started processes from the watching thread's timers: a process
// that nobody waits for would stay behind as a zombie, and what it ended
// with would never be heard.

#include <map>
#include <utility>

#include "platform/win32/InteractionService.h"
#include "platform/win32/Timer.h"

namespace corvant::platform {

namespace {

// How often a watched process is looked at; a person does not notice less.
constexpr UINT kWatchPeriod = 200;
constexpr DWORD kUnknownExit = 0xFFFFFFFFu;

struct Watch {
  ProcessId process = 0;
  InteractionService::ProcessEnded ended;
};

// A thread's timers are its own, and so are its watches, by timer id.
std::map<UINT_PTR, Watch>& Watches() {
  thread_local std::map<UINT_PTR, Watch> watches;
  return watches;
}

// True when the process has ended (and was reaped), its exit code in `code`.
bool HasEnded(InteractionService& service, ProcessId process, DWORD& code) {
  code = kUnknownExit;
  const DWORD state = service.WaitForProcess(process, 0, &code);
  if (state == WAIT_TIMEOUT) return false;
  if (state != WAIT_OBJECT_0) code = kUnknownExit;
  return true;
}

void CALLBACK LookAgain(HWND, UINT, UINT_PTR timer, DWORD) {
  auto found = Watches().find(timer);
  if (found == Watches().end()) {
    KillTimer(nullptr, timer);
    return;
  }
  DWORD code = kUnknownExit;
  if (!HasEnded(Interaction(), found->second.process, code)) return;
  // The handler may start and watch another process: the entry goes first.
  InteractionService::ProcessEnded ended = std::move(found->second.ended);
  Watches().erase(found);
  KillTimer(nullptr, timer);
  if (ended) ended(code);
}

}  // namespace

void InteractionService::WatchProcess(ProcessId process, ProcessEnded ended) {
  if (process == 0) return;
  DWORD code = kUnknownExit;
  if (HasEnded(*this, process, code)) {
    if (ended) ended(code);
    return;
  }
  const UINT_PTR timer = SetTimer(nullptr, 0, kWatchPeriod, &LookAgain);
  if (timer == 0) return;
  Watches()[timer] = {process, std::move(ended)};
}

}  // namespace corvant::platform
