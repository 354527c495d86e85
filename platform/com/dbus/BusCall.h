#pragma once
// One automation call that arrived over the bus, from its arrival to its
// reply: the member called, the caller's arguments as automation values, and
// the dispatch call on the serving apartment's thread that answers it.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <vector>

#include "platform/com/dispatch/DispatchInterface.h"

namespace corvant::com::bus {

inline const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
inline const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
inline const QString kUnknownObject = QStringLiteral("org.freedesktop.DBus.Error.UnknownObject");
inline const QString kFailed = QStringLiteral("org.freedesktop.DBus.Error.Failed");
inline const QString kAccessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
// Appended to the service's error prefix: the names of the errors the
// served side gives for a dispatch exception and for a busy program.
inline const QString kExceptionError = QStringLiteral("Exception");
inline const QString kBusyError = QStringLiteral("Busy");

struct BusCall {
  QDBusConnection connection;
  QDBusMessage message;
  QString errorPrefix;  // "<service>.Error."
  CLSID clsid;
  MemberDescription member;
  std::vector<Variant> args;

  void ReplyError(const QString& name, const QString& text) const {
    connection.send(message.createErrorReply(name, text));
  }
  void Reply(const QList<QVariant>& values) const { connection.send(message.createReply(values)); }
  // Converts the message's arguments; false (after replying) when one has no
  // automation counterpart.
  bool TakeArguments();
};

// On the serving apartment's thread: calls the member on the object and
// replies with its result and out parameters, or with the failure.
HRESULT InvokeFromBus(IDispatch* object, BusCall& call);
// The same on a new object of the call's class, released after the call.
HRESULT ServeOnNewObject(BusCall& call);

}  // namespace corvant::com::bus
