/*
 * Runs the smoke check of one named profile as an engine job, waits for its status, and copies its
 * error text into the caller's buffer; GetResults hands out fresh copies of the profile's smoke
 * records.
 */
#include "server/control/SmokeController.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/PathName.h"

namespace corvant::server {

SmokeController::SmokeController(EngineServices services, std::unique_ptr<SmokeEngine> engine)
    : ControllerBase(Analysis::Smoke, "Smoke", services, std::move(engine), status::kNoSimulator) {}

int SmokeController::Run(const char* profileName, char* errorText, std::size_t errorTextSize,
                         const char* derateFile) {
  if (profileName == nullptr) return status::kBadArguments;
  std::string derate = derateFile == nullptr ? std::string() : platform::ToNativePath(derateFile);
  std::string error;
  int result = RunEngineJob([&](SmokeEngine& engine, EngineContext& context) {
    return engine.Check(context, profileName, derate, error);
  });
  // A failure the engine gave no text for still gets a line, as in status 7: "The smoke check
  // could not run (status 7)."
  if (result != status::kOk && error.empty()) {
    error = "The smoke check could not run (status " + std::to_string(result) + ").";
  }
  if (errorText != nullptr && errorTextSize > 0) {
    // Truncates to leave room for the terminator: ten bytes hold at most nine characters.
    std::size_t length = std::min(error.size(), errorTextSize - 1);
    std::memcpy(errorText, error.data(), length);
    errorText[length] = '\0';
  }
  return result;
}

int SmokeController::GetResults(std::vector<CSmokeResultsData*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) {
    list = NewCopies(profile->smoke.results);
    return status::kOk;
  });
}

}  // namespace corvant::server
