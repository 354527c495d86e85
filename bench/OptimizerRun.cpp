/*
 * Builds a server on a freshly written profile that names the example filter design, then runs
 * that server's optimizer to its end by polling. FilterOptimizerServer comes first; the caller
 * sets specifications, parameters and engine on the returned server before handing it to
 * RunOptimizerToEnd. The only shared state is an EndWaiter flag, set from the progress callback
 * and read by the polling loop.
 */
#include "bench/OptimizerRun.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "server/core/ServerOptions.h"

namespace corvant::bench {

namespace {

// done is atomic because the progress callback writes it while RunOptimizerToEnd's loop reads it;
// progress code 10119 is the one RunOptimizerToEnd takes as the run's end.
struct EndWaiter {
  std::atomic<bool> done{false};
  static void OnProgress(int code, long, void* context) {
    if (code == 10119) static_cast<EndWaiter*>(context)->done = true;
  }
};

}  // namespace

std::unique_ptr<IQXServer> FilterOptimizerServer(const std::string& folderName, std::string& error) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
  std::error_code ignored;
  // Errors are ignored, so a missing filter-data folder on the first run is not a failure;
  // removing it keeps an earlier run's data from reaching the new server.
  std::filesystem::remove_all(folder / "filter-data", ignored);
  std::filesystem::create_directories(folder);
  const std::filesystem::path profile = folder / "filter.qxp";
  const std::filesystem::path design = std::filesystem::path(CORVANT_EXAMPLES_DIR) / "sallen_key" / "sallen_key.cir";
  // The profile is a short JSON text naming the design, rewritten on every call.
  std::ofstream(profile) << "{\"format\": 1, \"design\": \"" << design.string() << "\"}";
  auto server = server::CreateServer(server::DefaultServerOptions());
  if (server->OpenProfileFile(profile.string()) == 0) return server;
  error = "the profile does not open";
  return nullptr;
}

bool RunOptimizerToEnd(IQXServer& server, int minutesLimit, std::string& error) {
  IQXOptimizerController* optimizer = server.GetOptimizerController();
  EndWaiter waiter;
  optimizer->SetProgressCallback(&EndWaiter::OnProgress, &waiter);
  if (optimizer->Start(1, 0) != 0) {
    error = "the optimizer does not start";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(minutesLimit);
  while (!waiter.done && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The waiter lives in this stack frame, so the callback is cleared before returning; a later
  // progress report would otherwise write into an object that no longer exists.
  optimizer->SetProgressCallback(nullptr, nullptr);
  if (waiter.done) return true;
  error = "the run did not end in time";
  return false;
}

}  // namespace corvant::bench
