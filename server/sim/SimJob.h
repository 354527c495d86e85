#pragma once
// One simulation to run and what came of it.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "server/waveform/WaveformSet.h"

namespace corvant::server {

// A value one run sets in the circuit its deck describes, so that a worker
// that has the deck loaded already changes the value rather than loading
// the deck again.
struct CircuitChange {
  enum class Target : std::uint8_t {
    Device,     // a device parameter: `name` the device, `parameter` its parameter ("resistance")
    Parameter,  // a .param of the deck: `name` the parameter
  };
  Target target = Target::Device;
  std::string name;       // lower case
  std::string parameter;  // for a device
  std::string value;      // a number as the simulator reads it
  // The number that sets it back to what the deck says; empty when only
  // loading the deck again does (the deck gives an expression).
  std::string restore;

  bool operator==(const CircuitChange&) const = default;
};

struct SimJob {
  std::string deck;                  // a whole deck: title, statements, analysis line, ".end"
  // Set after the deck is loaded; a run's deck with its changes simulates
  // as a deck with the changed values written in would.
  std::vector<CircuitChange> changes;
  std::vector<std::string> vectors;  // lower case ("v(out)", "i(v1)", "@r1[p]"); empty: every vector
  AnalysisKind kind = AnalysisKind::Transient;
  std::string scaleName;             // what the scale is called in the result; empty: the simulator's name
  std::chrono::milliseconds timeLimit{0};  // 0: the simulator's own limit
  // Measurement expressions (macros expanded) that the simulator evaluates
  // over the run, one value each in the outcome; an empty text gets none.
  std::vector<std::string> measurements;
  // False: only the values of the measurements come back, not the vectors
  // (nor the messages of a run that worked).
  bool returnWaveforms = true;
};

// One measurement's value in one run, or why it has none.
struct MeasuredValue {
  bool ok = false;
  double value = 0;   // when ok
  std::string error;  // when not
};

enum class SimStatus {
  Ok,
  SimulationFailed,   // the simulator ran the deck and reported an error
  TimedOut,           // the run passed its time limit and its worker was ended
  WorkerCrashed,      // the worker died from a signal during the run
  WorkerStopped,      // the worker was stopped (SIGSTOP, a debugger) during the run and was ended
  WorkerExited,       // the worker ended on its own during the run
  ProtocolError,      // the worker answered with something unreadable and was ended
  WorkerUnavailable,  // no worker could be started for the run
};

// A short English name of the status ("timed out"), for logs and tests.
const char* SimStatusName(SimStatus status);

struct SimOutcome {
  SimStatus status = SimStatus::Ok;
  WaveformSet waveforms;              // when Ok and the job asked for them
  std::string error;                  // why the run failed; empty when Ok
  std::vector<std::string> messages;  // what the simulator said during the run
  // Parallel to the job's measurements when Ok; empty otherwise.
  std::vector<MeasuredValue> values;

  bool Ok() const { return status == SimStatus::Ok; }
};

}  // namespace corvant::server
