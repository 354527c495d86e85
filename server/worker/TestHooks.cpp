/*
 * Reads each deck line that starts with the marker, then acts on its first word and an optional
 * number.
 */
#include "server/worker/TestHooks.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/win32/FileContents.h"

namespace corvant::server {

void ApplyTestHooks(const std::string& deck, int socket) {
  constexpr std::string_view kMarker = "*corvant-test ";
  std::istringstream lines(deck);
  std::string line;
  // Matching lines are acted on in order, so a "sleep" line before a "crash" line waits first.
  while (std::getline(lines, line)) {
    if (line.rfind(kMarker, 0) != 0) continue;
    std::istringstream words(line.substr(kMarker.size()));
    std::string what;
    long argument = 0;
    // A missing or non-numeric argument leaves 0.
    words >> what >> argument;
    if (what == "crash") std::abort();
    if (what == "exit") ::_exit(3);
    if (what == "selfkill") ::raise(SIGKILL);
    if (what == "stop") ::raise(SIGSTOP);
    if (what == "hang") {
      // pause returns after a handled signal, so the loop keeps the worker waiting.
      for (;;) ::pause();
    }
    if (what == "garbage") platform::WriteAll(socket, "this is not a frame, not at all");
    if (what == "sleep") std::this_thread::sleep_for(std::chrono::milliseconds(argument));
  }
}

}  // namespace corvant::server
