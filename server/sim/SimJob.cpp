/*
 * Maps each SimStatus to the short English text used in logs and tests.
 */
#include "server/sim/SimJob.h"

namespace corvant::server {

const char* SimStatusName(SimStatus status) {
  switch (status) {
    case SimStatus::Ok: return "ok";
    case SimStatus::SimulationFailed: return "simulation failed";
    case SimStatus::TimedOut: return "timed out";
    case SimStatus::WorkerCrashed: return "worker crashed";
    case SimStatus::WorkerStopped: return "worker stopped";
    case SimStatus::WorkerExited: return "worker exited";
    case SimStatus::ProtocolError: return "protocol error";
    case SimStatus::WorkerUnavailable: return "worker unavailable";
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer.
  return "unknown";
}

}  // namespace corvant::server
