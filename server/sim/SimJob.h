#pragma once
// One simulation to run and what came of it.

#include <chrono>
#include <string>
#include <vector>

#include "server/waveform/WaveformSet.h"

namespace corvant::server {

struct SimJob {
  std::string deck;                  // a whole deck: title, statements, analysis line, ".end"
  std::vector<std::string> vectors;  // lower case ("v(out)", "i(v1)", "@r1[p]"); empty: every vector
  AnalysisKind kind = AnalysisKind::Transient;
  std::string scaleName;             // what the scale is called in the result; empty: the simulator's name
  std::chrono::milliseconds timeLimit{0};  // 0: the simulator's own limit
};

enum class SimStatus {
  Ok,
  SimulationFailed,   // the simulator ran the deck and reported an error
  TimedOut,           // the run passed its time limit and its worker was ended
  WorkerCrashed,      // the worker died from a signal during the run
  WorkerExited,       // the worker ended on its own during the run
  ProtocolError,      // the worker answered with something unreadable and was ended
  WorkerUnavailable,  // no worker could be started for the run
};

// A short English name of the status ("timed out"), for logs and tests.
const char* SimStatusName(SimStatus status);

struct SimOutcome {
  SimStatus status = SimStatus::Ok;
  WaveformSet waveforms;              // complete only when Ok
  std::string error;                  // why the run failed; empty when Ok
  std::vector<std::string> messages;  // what the simulator said during the run

  bool Ok() const { return status == SimStatus::Ok; }
};

}  // namespace corvant::server
