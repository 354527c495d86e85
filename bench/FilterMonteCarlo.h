#pragma once
// The example filter's Monte Carlo cases that the benchmarks measure, and the
// loop an engineer would write instead in ngspice's control language: it
// alters the parsed circuit, runs the analyses and measures, once per run.
//   0: 2,000 runs of the frequency response and the step response,
//      measured for the corner frequency, overshoot and rise time;
//   1: 10,000 runs of the frequency response alone, for the corner.

#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace corvant::bench {

struct FilterMeasurement {
  const char* profile;
  const char* name;
};

struct FilterCase {
  std::size_t runs;
  std::vector<FilterMeasurement> measurements;
  // The step response too, not the frequency response alone.
  bool Step() const { return measurements.size() > 1; }
};

const FilterCase& FilterCaseOf(std::int64_t index);

// The example's folder in the source tree: copy it before running on it.
const std::filesystem::path& FilterFolder();

// The filter's deck with a .control loop of the case's runs: each draws the
// toleranced values as the engine does (Gaussian, the tolerance at three
// standard deviations), runs the case's analyses and measures what the
// engine's measurements measure; the corner shows as "corner = <value>". With
// `quit` the control block ends ngspice, as `ngspice -b` needs; the shared
// library's `source` takes it without.
std::string ControlLoopDeck(const FilterCase& measured, bool quit = false);

// Ends the benchmark with the text.
[[noreturn]] void Fail(const std::string& text);

// The end of an analysis a controller runs: its progress callback is
// OnProgress with the object as context; Wait returns the runs it said it
// made (10120) once it has ended (10119).
class AnalysisEnd {
 public:
  static void OnProgress(int code, long value, void* context);
  // Before each Start.
  void Reset();
  long Wait();

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool complete_ = false;
  long done_ = 0;
};

// A folder of the benchmark's own, removed at its end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace corvant::bench
