#pragma once
// A private session bus for a test: its own dbus-daemon, whose address the
// test process (and every program it starts) takes as its session bus, and
// dbus-send for calls from another process. Header-only, so that the tests
// of the programs that serve objects on the bus use it too.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <chrono>

#include "platform/testing/GuiApplication.h"
#include "platform/win32/Environment.h"

namespace corvant::com::testing {

struct BusReply {
  bool finished = false;
  int exitCode = -1;
  QString output;  // the reply, or the error with its name
};

class PrivateBus {
 public:
  // Whether the tools are there; a test without them is skipped.
  static bool Available() {
    return !QStandardPaths::findExecutable("dbus-daemon").isEmpty() &&
           !QStandardPaths::findExecutable("dbus-send").isEmpty();
  }
  static constexpr const char* kMissing = "the bus tests need dbus-daemon and dbus-send (Debian package dbus)";

  PrivateBus() = default;
  ~PrivateBus() { Stop(); }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Starts the daemon and makes it the session bus; false when it does not come up.
  bool Start() {
    corvant::testing::TestApplication();
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
    if (!daemon_.waitForStarted(10000)) return false;
    if (!corvant::testing::ProcessUntil([&] { return daemon_.canReadLine(); })) return false;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) return false;
    platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", address_.toStdString());
    return true;
  }
  void Stop() {
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) daemon_.kill();
    daemon_.waitForFinished(5000);
  }
  const QString& Address() const { return address_; }

  // Starts dbus-send with these words after its options; the reply comes in
  // while the test's thread serves its queue.
  void StartSend(QProcess& client, const QStringList& words) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    client.setProcessEnvironment(environment);
    client.start("dbus-send", QStringList{"--session", "--print-reply", "--reply-timeout=20000"} + words);
  }
  static BusReply Collect(QProcess& client) {
    BusReply reply;
    reply.finished = client.state() == QProcess::NotRunning;
    reply.exitCode = client.exitCode();
    reply.output = QString::fromUtf8(client.readAllStandardOutput() + client.readAllStandardError());
    return reply;
  }
  // One call from another process, waited for at most thirty seconds.
  BusReply Send(const QStringList& words) const {
    QProcess client;
    StartSend(client, words);
    corvant::testing::ProcessUntil([&] { return client.state() == QProcess::NotRunning; }, std::chrono::seconds(30));
    return Collect(client);
  }

 private:
  QProcess daemon_;
  QString address_;
};

}  // namespace corvant::com::testing
