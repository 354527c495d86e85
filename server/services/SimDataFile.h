#pragma once
// A simulation data file: the waveforms of the runs of one analysis of one
// simulation profile ("opt.dat", "mc.dat", "pp.dat" in the profile's data
// folder), which the engines write when the analysis keeps its run data and
// read again to evaluate a new measurement without simulating. JSON lines:
//   {"format": 1}
//   {"run": 0, "kind": "tran", "scale": {"name": "time", "real": [...]},
//    "vectors": [{"name": "v(out)", "real": [...], "imag": [...]}]}
//   ... one line per run, in the order written.
// A file is written whole by a writer and replaces the old one only when the
// writer commits, by the safe-save steps.

#include <string>
#include <vector>

#include "platform/win32/FileContents.h"
#include "server/waveform/WaveformSet.h"

namespace corvant::server {

constexpr int kSimDataFormat = 1;

struct SimDataRun {
  int run = 0;
  WaveformSet waveforms;
};

class SimDataWriter {
 public:
  SimDataWriter() = default;
  // A writer that was not committed leaves the old file as it was.
  ~SimDataWriter();
  SimDataWriter(const SimDataWriter&) = delete;
  SimDataWriter& operator=(const SimDataWriter&) = delete;

  bool Begin(const std::string& nativePath, std::string& error);
  bool Append(int run, const WaveformSet& waveforms, std::string& error);
  bool Commit(std::string& error);

 private:
  bool Put(const std::string& line, std::string& error);
  void Abandon();

  platform::ReplaceSteps steps_;
  int fd_ = -1;
  std::string target_;
  std::string temporary_;
};

// Every run of the file, in file order; false with a text naming the line at fault.
bool ReadSimData(const std::string& nativePath, std::vector<SimDataRun>& runs, std::string& error);

}  // namespace corvant::server
