#include "app/document/AnalysisDump.h"

#include "platform/win32/Environment.h"

namespace corvant::app {

std::string AnalysisDumpPath(const std::string& profilePath, const char* suffix) {
  if (profilePath.empty()) return {};
  const std::size_t separator = profilePath.find_last_of("\\/");
  const std::size_t nameBegin = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = profilePath.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > nameBegin;
  return (hasExtension ? profilePath.substr(0, dot) : profilePath) + suffix;
}

bool AnalysisDumpOverwrites() { return corvant::platform::GetEnv("TEVRA_DUMP_OVERRIDE").value_or("") == "ON"; }

}  // namespace corvant::app
