// corvant_bench_ngloop <deck>: the control-language loop that an engineer
// would write instead of a Monte Carlo analysis, run by ngspice itself in a
// process of its own: the deck's .control block alters the parsed circuit,
// runs the analyses and measures, once per run. Prints the number of
// measurement lines ngspice wrote, so that the benchmark can tell that every
// run measured.

#include <ngspice/sharedspice.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

long g_measured = 0;
bool g_failed = false;

int OnText(char* text, int, void*) {
  if (text == nullptr) return 0;
  if (std::strstr(text, " = ") != nullptr && std::strncmp(text, "stdout ", 7) == 0) ++g_measured;
  if (std::strncmp(text, "stderr Error", 12) == 0) {
    g_failed = true;
    std::fprintf(stderr, "%s\n", text + 7);
  }
  return 0;
}
int OnStatus(char*, int, void*) { return 0; }
int OnExit(int, bool, bool, int, void*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: corvant_bench_ngloop <deck with a .control loop>\n", stderr);
    return 2;
  }
  if (ngSpice_Init(OnText, OnStatus, OnExit, nullptr, nullptr, nullptr, nullptr) != 0) return 1;
  std::string command = std::string("source ") + argv[1];
  ngSpice_Command(command.data());
  std::printf("%ld\n", g_measured);
  return g_failed ? 1 : 0;
}
