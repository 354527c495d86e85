#include "platform/com/dbus/BusNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include "platform/win32/Environment.h"

namespace corvant::com::bus {

namespace {

// A value in a D-Bus address, escaped where the address syntax needs it.
QString AddressValue(const std::string& text) {
  QString escaped;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
    escaped += plain ? QString(QChar(c)) : QStringLiteral("%%1").arg(c, 2, 16, QChar('0'));
  }
  return escaped;
}

// "C" and the CLSID's digits: a name element that starts with a letter.
QString ClassElement(REFCLSID clsid) {
  QString digits = QString::fromStdString(GuidToString(clsid, false));
  digits.remove(QChar('-'));
  return QStringLiteral("C") + digits.toUpper();
}

constexpr const char* kInstancePrefix = "/O";

}  // namespace

QString SessionBusAddress() {
  if (auto address = platform::GetEnv("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty())
    return QString::fromStdString(*address);
  auto runtime = platform::GetEnv("XDG_RUNTIME_DIR");
  if (!runtime || runtime->empty()) return QString();
  const std::string socket = *runtime + "/bus";
  struct stat info;
  if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid()) return QString();
  return QStringLiteral("unix:path=") + AddressValue(socket);
}

void KeepTheToolkitFromLaunchingABus() {
  if (!SessionBusAddress().isEmpty()) return;
  // The bridge asks the session bus where the accessibility bus is unless
  // told; an address of a kind libdbus does not know leads nowhere, at once.
  if (!platform::GetEnv("AT_SPI_BUS_ADDRESS")) platform::SetEnv("AT_SPI_BUS_ADDRESS", "disabled:");
  // The menus stay in the window, as they would with no desktop menu bar found.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

bool IsNameElement(const std::string& text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

QString ClassBusName(REFCLSID clsid) { return QStringLiteral("org.corvant.Class.") + ClassElement(clsid); }

QString ClassObjectPath(REFCLSID clsid) { return QStringLiteral("/org/corvant/Class/") + ClassElement(clsid); }

quint32 InstanceOfPath(const QString& classPath, const QString& path) {
  const QString prefix = classPath + QLatin1String(kInstancePrefix);
  if (!path.startsWith(prefix)) return 0;
  bool ok = false;
  const quint32 instance = path.mid(prefix.size()).toUInt(&ok, 10);
  // One spelling per number: no sign, no leading zero.
  return ok && QString::number(instance) == path.mid(prefix.size()) ? instance : 0;
}

QString InstancePath(const QString& classPath, quint32 instance) {
  return classPath + QLatin1String(kInstancePrefix) + QString::number(instance);
}

}  // namespace corvant::com::bus
