/*
 * Starts and keeps a private dbus-daemon for a process whose session has no bus, and hands out
 * that bus's address. One process-wide OwnBus, built on first use and never freed, holds the
 * daemon and its address behind a single mutex. OwnSessionBusAddress starts a daemon through
 * StartDaemon when none exists or the last one has ended, then exports the address on every call.
 * StartDaemon runs the daemon in the foreground and takes the first line it prints as the address.
 * EndOwnSessionBus stops the daemon and withdraws the address, so the next request starts a fresh
 * daemon.
 */
#include "platform/com/localserver/OwnSessionBus.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <mutex>
#include <utility>

#include "platform/win32/Environment.h"

namespace corvant::com::bus {

namespace {

constexpr const char* kDaemon = "dbus-daemon";
// Bounds the daemon's start and first line together, and bounds each of the two waits in
// EndOwnSessionBus separately, so ending can take up to twice this limit.
constexpr int kStartLimitMs = 10000;

struct OwnBus {
  std::mutex mutex;
  // Never deleted: the daemon lives as long as the process.
  QProcess* daemon = nullptr;
  QString address;
};

// Allocated once and never destroyed, so the struct stays valid even in code that runs during
// static destruction; the function-local static is initialised thread-safely.
OwnBus& Bus() {
  static auto* bus = new OwnBus;
  return *bus;
}

QString StartDaemon(std::string& problem) {
  const QString program = QStandardPaths::findExecutable(QLatin1String(kDaemon));
  if (program.isEmpty()) {
    problem = "there is no session bus, and dbus-daemon (Debian package dbus-daemon) is not installed to start one";
    return QString();
  }
  auto* daemon = new QProcess;
  // The daemon ends with this process, also when it is killed.
  daemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // --nofork keeps the daemon as this QProcess's own child, so its state can be watched and the
  // death signal applies. --print-address writes the address as one line on standard output.
  daemon->start(program, {"--session", "--nofork", "--nopidfile", "--print-address"});
  // Created before waitForStarted, so the start itself also counts against the same limit.
  const QDeadlineTimer deadline(kStartLimitMs);
  bool started = daemon->waitForStarted(kStartLimitMs);
  // Keeps waiting while only part of a line has arrived. For example, after 4 s have passed, the
  // next wait lasts at most 6 s. The loop stops early if the daemon exits.
  while (started && !daemon->canReadLine() && daemon->state() == QProcess::Running && !deadline.hasExpired())
    daemon->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  // trimmed drops the line end. Without a complete line the address stays empty, and that counts
  // as failure.
  const QString address = daemon->canReadLine() ? QString::fromUtf8(daemon->readLine()).trimmed() : QString();
  if (address.isEmpty()) {
    problem = "there is no session bus, and dbus-daemon did not start one: " +
              QString::fromUtf8(daemon->readAllStandardError()).trimmed().toStdString();
    // The daemon is killed and waited for before its QProcess is deleted, so no daemon is left
    // running without an owner.
    daemon->kill();
    daemon->waitForFinished(kStartLimitMs);
    delete daemon;
    return QString();
  }
  Bus().daemon = daemon;
  return address;
}

}  // namespace

QString OwnSessionBusAddress(std::string& problem) {
  OwnBus& bus = Bus();
  std::lock_guard lock(bus.mutex);
  // Also restarts a daemon that has ended. Deleting the exchanged null pointer does nothing.
  if (!bus.daemon || bus.daemon->state() != QProcess::Running) {
    delete std::exchange(bus.daemon, nullptr);
    // On failure the stored address becomes empty, so the next call tries to start a daemon again.
    bus.address = StartDaemon(problem);
  }
  // Set at each use, so that a program started now finds the bus also
  // where the environment was changed since the daemon started.
  if (!bus.address.isEmpty()) platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", bus.address.toStdString());
  return bus.address;
}

void EndOwnSessionBus() {
  OwnBus& bus = Bus();
  std::lock_guard lock(bus.mutex);
  QProcess* daemon = std::exchange(bus.daemon, nullptr);
  if (!daemon) return;
  daemon->terminate();
  if (!daemon->waitForFinished(kStartLimitMs)) {
    daemon->kill();
    daemon->waitForFinished(kStartLimitMs);
  }
  delete daemon;
  // Clears the variable only while it still holds this daemon's address, so an address set by
  // other code in the meantime is kept.
  if (platform::GetEnv("DBUS_SESSION_BUS_ADDRESS").value_or("") == bus.address.toStdString()) {
    platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
  }
  bus.address.clear();
}

}  // namespace corvant::com::bus
