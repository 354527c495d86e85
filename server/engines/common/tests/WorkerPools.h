#pragma once
// Worker pools for the tests of analyses whose workers fail: none installed,
// one that exits as soon as it starts, one that never says it is ready.

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/testing/Sandbox.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server::testing {

// Scripts that stand in for the worker program.
inline constexpr const char* kExitingWorker = "#!/bin/sh\nexit 3\n";
inline constexpr const char* kSilentWorker = "#!/bin/sh\nexec sleep 60\n";

// Two workers of the built program when `worker` is empty; "missing": a
// program that is not there; any other text: a shell script of that text in
// the folder, given up after a second when it does not greet.
inline SimulatorPoolOptions WorkerPool(const corvant::testing::TempDir& folder, const std::string& worker) {
  SimulatorPoolOptions pool;
  pool.workers = 2;
  if (worker == "missing") {
    pool.workerProgram = (folder / "gone" / "corvant_simworker").string();
  } else if (!worker.empty()) {
    const std::filesystem::path script = folder.WriteFile("worker.sh", worker);
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    pool.workerProgram = script.string();
    pool.startLimit = std::chrono::seconds(1);
  }
  return pool;
}

}  // namespace corvant::server::testing
