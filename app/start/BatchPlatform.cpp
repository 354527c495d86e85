/*
 * Sets QT_QPA_PLATFORM only for a batch run, and only when it is unset or empty: the named
 * displays' platforms first, then offscreen.
 */
#include "app/start/BatchPlatform.h"

#include <optional>
#include <string>
#include <vector>

#include "app/start/CorvantCommandLineInfo.h"
#include "platform/win32/Environment.h"

namespace corvant::app {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

bool IsSet(const char* name) {
  const std::optional<std::string> value = platform::GetEnv(name);
  return value && !value->empty();
}

}  // namespace

void ChooseBatchPlatform(int argc, char** argv) {
  if (IsSet(kPlatformVariable) || argc < 1) return;
  CCorvantCommandLineInfo info;
  // Skips argv[0], the program's name.
  AfxParseCommandLine(info, std::vector<std::string>(argv + 1, argv + argc));
  if (!info.RunsBatch()) return;
  // The toolkit tries the platforms in turn: the displays the session
  // names, then none.
  std::string platforms;
  if (IsSet("WAYLAND_DISPLAY")) platforms += "wayland;";
  if (IsSet("DISPLAY")) platforms += "xcb;";
  // With only DISPLAY set, for example, this gives "xcb;offscreen".
  platform::SetEnv(kPlatformVariable, platforms + "offscreen");
}

}  // namespace corvant::app
