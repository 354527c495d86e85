#include "app/start/StartPlatform.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

#include "app/start/CorvantCommandLineInfo.h"
#include "platform/win32/Environment.h"

namespace corvant::app {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

bool g_withoutScreen = false;
// A start for the window on a display named, which may not be reached.
bool g_reachingForScreen = false;
bool g_quieting = false;
QtMessageHandler g_passOn = nullptr;

bool IsSet(const char* name) {
  const std::optional<std::string> value = platform::GetEnv(name);
  return value && !value->empty();
}

// The platform plugins' notes on a display they could not reach: the start
// goes on offscreen, which is what such a start asks for.
void LeaveOutDisplayNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg && context.category && QString(context.category).startsWith(QLatin1String("qt.qpa."))) return;
  if (g_passOn) {
    g_passOn(type, context, text);
  } else {
    qt_message_output(type, context, text);
  }
}

bool NeedsNoScreen(const CCorvantCommandLineInfo& info) {
  return info.RunsBatch() || info.IsHelp() || info.IsRegServer() || info.IsUnregServer();
}

}  // namespace

void ChooseStartPlatform(int argc, char** argv) {
  if (IsSet(kPlatformVariable) || argc < 1) return;
  CCorvantCommandLineInfo info;
  AfxParseCommandLine(info, std::vector<std::string>(argv + 1, argv + argc));
  const bool named = IsSet("WAYLAND_DISPLAY") || IsSet("DISPLAY");
  if (!NeedsNoScreen(info)) {
    if (!named) {
      g_withoutScreen = true;
      platform::SetEnv(kPlatformVariable, "offscreen");
      return;
    }
    g_reachingForScreen = true;
  }
  // The toolkit tries the platforms in turn: the displays the session
  // names, then none.
  std::string platforms;
  if (IsSet("WAYLAND_DISPLAY")) platforms += "wayland;";
  if (IsSet("DISPLAY")) platforms += "xcb;";
  platform::SetEnv(kPlatformVariable, platforms + "offscreen");
  if (named) {
    g_passOn = qInstallMessageHandler(LeaveOutDisplayNotes);
    g_quieting = true;
  }
}

void EndPlatformChoice() {
  // The display named could not be reached: the window has no screen either.
  if (g_reachingForScreen && QGuiApplication::platformName() == QLatin1String("offscreen")) g_withoutScreen = true;
  if (!g_quieting) return;
  qInstallMessageHandler(g_passOn);
  g_passOn = nullptr;
  g_quieting = false;
}

ScreenLack MissingScreen() {
  if (!g_withoutScreen) return ScreenLack::None;
  return g_reachingForScreen ? ScreenLack::NotReached : ScreenLack::NoneNamed;
}

std::string NamedDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (IsSet(name)) return *platform::GetEnv(name);
  }
  return std::string();
}

}  // namespace corvant::app
