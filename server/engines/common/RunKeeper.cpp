#include "server/engines/common/RunKeeper.h"

#include <filesystem>
#include <system_error>

#include "server/engines/common/RunData.h"

namespace corvant::server {

namespace {

constexpr int kWarning = 2;

}  // namespace

RunKeeper::RunKeeper(EngineContext& context, const std::string& profilePath, const std::string& simulationProfile,
                     const std::string& fileName, bool keep)
    : context_(context) {
  std::string error;
  if (!RunDataFilePath(profilePath, simulationProfile, fileName, path_, error)) {
    if (keep) Stop(error);
    return;
  }
  if (!keep) {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    return;
  }
  keeping_ = writer_.Begin(path_, error);
  if (!keeping_) Stop(error);
}

void RunKeeper::Keep(std::uint64_t run, const WaveformSet* waveforms) {
  std::string error;
  if (keeping_ && waveforms != nullptr && !writer_.Append(static_cast<int>(run), *waveforms, error)) Stop(error);
}

bool RunKeeper::Commit() {
  std::string error;
  if (keeping_ && !writer_.Commit(error)) Stop(error);
  return keeping_;
}

void RunKeeper::Stop(const std::string& error) {
  keeping_ = false;
  context_.Text(kWarning, "Error writing data to file.  Check available disk space. " + error);
}

}  // namespace corvant::server
