#include "app/start/StartPlatform.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/start/CorvantCommandLineInfo.h"
#include "platform/win32/Environment.h"

namespace corvant::app {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

bool g_withoutScreen = false;
// A window start whose platform QT_QPA_PLATFORM names: the platforms named.
std::string g_namedPlatform;
// A window start whose display is named: the toolkit falls back to no
// screen when that display cannot be reached, instead of aborting.
std::string g_namedDisplay;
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

// Whether the platform list (names with their arguments after ':', separated
// by ';') names the offscreen platform.
bool NamesOffscreen(const std::string& platforms) {
  const QStringList entries = QString::fromStdString(platforms).split(u';', Qt::SkipEmptyParts);
  return std::any_of(entries.begin(), entries.end(), [](const QString& entry) {
    return entry.section(u':', 0, 0).trimmed().compare(QLatin1String("offscreen"), Qt::CaseInsensitive) == 0;
  });
}

void QuietDisplayNotes() {
  g_passOn = qInstallMessageHandler(LeaveOutDisplayNotes);
  g_quieting = true;
}

}  // namespace

void ChooseStartPlatform(int argc, char** argv) {
  if (argc < 1) return;
  CCorvantCommandLineInfo info;
  AfxParseCommandLine(info, std::vector<std::string>(argv + 1, argv + argc));
  if (IsSet(kPlatformVariable)) {
    // The platform the user named is tried first; where it cannot start (a
    // name no plugin has, a display that is not there) the toolkit falls
    // back to none instead of aborting, and a start for the window says so.
    const std::string named = platform::GetEnv(kPlatformVariable).value_or("");
    if (NamesOffscreen(named)) return;
    if (!NeedsNoScreen(info)) g_namedPlatform = named;
    platform::SetEnv(kPlatformVariable, named + ";offscreen");
    QuietDisplayNotes();
    return;
  }
  const bool named = IsSet("WAYLAND_DISPLAY") || IsSet("DISPLAY");
  if (!NeedsNoScreen(info) && !named) {
    g_withoutScreen = true;
    platform::SetEnv(kPlatformVariable, "offscreen");
    return;
  }
  if (!NeedsNoScreen(info)) {
    g_namedDisplay = platform::GetEnv(IsSet("WAYLAND_DISPLAY") ? "WAYLAND_DISPLAY" : "DISPLAY").value_or("");
  }
  // The toolkit tries the platforms in turn: the displays the session
  // names, then none.
  std::string platforms;
  if (IsSet("WAYLAND_DISPLAY")) platforms += "wayland;";
  if (IsSet("DISPLAY")) platforms += "xcb;";
  platform::SetEnv(kPlatformVariable, platforms + "offscreen");
  if (named) QuietDisplayNotes();
}

void EndPlatformChoice() {
  if (!g_quieting) return;
  qInstallMessageHandler(g_passOn);
  g_passOn = nullptr;
  g_quieting = false;
}

bool StartsWithoutScreen() {
  return g_withoutScreen || !UnreachedDisplay().empty() || !UnstartedPlatform().empty();
}

std::string UnreachedDisplay() {
  if (g_namedDisplay.empty() || QGuiApplication::platformName() != QLatin1String("offscreen")) return {};
  return g_namedDisplay;
}

std::string UnstartedPlatform() {
  if (g_namedPlatform.empty() || QGuiApplication::platformName() != QLatin1String("offscreen")) return {};
  return g_namedPlatform;
}

}  // namespace corvant::app
