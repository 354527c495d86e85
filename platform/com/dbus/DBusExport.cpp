#include "platform/com/dbus/DBusExport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QLoggingCategory>
#include <QThread>
#include <atomic>
#include <map>
#include <vector>

#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/com/dbus/BusValues.h"
#include "platform/win32/Environment.h"

namespace corvant::com {

namespace {

Q_LOGGING_CATEGORY(lcBus, "corvant.com.bus")

const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString kFailed = QStringLiteral("org.freedesktop.DBus.Error.Failed");
const QString kAccessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

std::atomic<int> g_exports{0};

bool IsNameElement(const std::string& text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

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

// The user's session bus: the address the session gives, else the socket
// the user's runtime folder holds.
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

struct ExportedClass {
  CLSID clsid;
  QString interfaceName;
  std::vector<MemberDescription> members;  // those the bus can carry
};

bool Carried(const MemberDescription& member) {
  if (member.result != VT_EMPTY && bus::SignatureOf(member.result).isEmpty()) return false;
  for (const ParamDescription& param : member.params)
    if (bus::SignatureOf(param.type).isEmpty()) return false;
  return true;
}

QString Escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString Introspection(const ExportedClass& exported) {
  QString xml = QStringLiteral("<interface name=\"%1\">\n").arg(exported.interfaceName);
  for (const MemberDescription& member : exported.members) {
    xml += QStringLiteral("  <method name=\"%1\">\n").arg(Escaped(member.name));
    for (const ParamDescription& param : member.params)
      if (!(param.type & VT_BYREF))
        xml += QStringLiteral("    <arg name=\"%1\" type=\"%2\" direction=\"in\"/>\n")
                   .arg(Escaped(param.name), bus::SignatureOf(param.type));
    if (member.result != VT_EMPTY)
      xml += QStringLiteral("    <arg name=\"result\" type=\"%1\" direction=\"out\"/>\n").arg(bus::SignatureOf(member.result));
    for (const ParamDescription& param : member.params)
      if (param.type & VT_BYREF)
        xml += QStringLiteral("    <arg name=\"%1\" type=\"%2\" direction=\"out\"/>\n")
                   .arg(Escaped(param.name), bus::SignatureOf(param.type));
    xml += QStringLiteral("  </method>\n");
  }
  return xml + QStringLiteral("</interface>\n");
}

// One call from the bus, from its arrival to its reply.
struct BusCall {
  QDBusConnection connection;
  QDBusMessage message;
  QString errorPrefix;
  CLSID clsid;
  MemberDescription member;
  std::vector<Variant> args;

  void ReplyError(const QString& name, const QString& text) const {
    connection.send(message.createErrorReply(name, text));
  }
};

// The bus argument (counted from 1) that the parameter at this position of
// the dispatch arguments stands for.
int BusArgumentOf(const BusCall& call, UINT position, bool withOutSlots) {
  const auto& params = call.member.params;
  const size_t count = withOutSlots ? params.size() : call.args.size();
  if (position >= count) return 0;
  const size_t param = count - 1 - position;
  if (!withOutSlots) return static_cast<int>(param) + 1;
  int number = 0;
  for (size_t i = 0; i <= param; ++i)
    if (!(params[i].type & VT_BYREF)) ++number;
  return number;
}

void ReplyFailure(const BusCall& call, HRESULT hr, const EXCEPINFO& exception, int argument) {
  const QString code = QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QChar('0'));
  switch (hr) {
    case DISP_E_BADPARAMCOUNT:
      call.ReplyError(kInvalidArgs, QStringLiteral("wrong number of arguments"));
      return;
    case DISP_E_TYPEMISMATCH:
      call.ReplyError(kInvalidArgs, QStringLiteral("argument %1 has the wrong type").arg(argument));
      return;
    case DISP_E_OVERFLOW:
      call.ReplyError(kInvalidArgs, QStringLiteral("argument %1 is out of range").arg(argument));
      return;
    case DISP_E_MEMBERNOTFOUND:
      call.ReplyError(kUnknownMethod, QStringLiteral("no such method"));
      return;
    case DISP_E_EXCEPTION:
      call.ReplyError(call.errorPrefix + QStringLiteral("Exception"),
                      QString::fromStdString(BstrText(exception.bstrDescription)));
      return;
    default:
      call.ReplyError(kFailed, QStringLiteral("the call failed (%1)").arg(code));
  }
}

// On the serving apartment's thread.
HRESULT Serve(BusCall& call) {
  RefPtr<IDispatch> object;
  HRESULT hr = CoCreateInstance(call.clsid, nullptr, CLSCTX_ALL, IID_IDispatch,
                                reinterpret_cast<LPVOID*>(object.Receive()));
  if (FAILED(hr)) {
    call.ReplyError(kFailed, QStringLiteral("the object is not available (0x%1)")
                                 .arg(static_cast<quint32>(hr), 8, 16, QChar('0')));
    return hr;
  }
  // The caller's arguments for the in parameters and a slot for each out
  // one; with a count that does not fit, the caller's alone, for the
  // dispatch layer to refuse.
  const auto& params = call.member.params;
  size_t inCount = 0;
  for (const ParamDescription& param : params)
    if (!(param.type & VT_BYREF)) ++inCount;
  const bool withOutSlots = call.args.size() == inCount;
  std::vector<Variant> outValues(params.size());
  std::vector<VARIANT> ordered;
  if (withOutSlots) {
    size_t next = 0;
    for (size_t i = 0; i < params.size(); ++i) {
      if (!(params[i].type & VT_BYREF)) {
        ordered.push_back(*call.args[next++].get());
        continue;
      }
      const VARTYPE base = params[i].type & VT_TYPEMASK;
      VARIANT slot;
      if (base != VT_VARIANT) slot.vt = base;
      *outValues[i].get() = slot;
      VARIANT reference;
      reference.vt = params[i].type;
      reference.byref = base == VT_VARIANT ? static_cast<void*>(outValues[i].get())
                                           : static_cast<void*>(&outValues[i].get()->llVal);
      ordered.push_back(reference);
    }
  } else {
    for (const Variant& arg : call.args) ordered.push_back(*arg.get());
  }
  // The callee reads the values in place and frees none of them.
  std::vector<VARIANT> reversed(ordered.rbegin(), ordered.rend());
  DISPPARAMS dispatchParams{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  Variant result;
  EXCEPINFO exception;
  UINT argError = 0;
  hr = object->Invoke(call.member.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &dispatchParams,
                      result.get(), &exception, &argError);
  if (FAILED(hr)) {
    ReplyFailure(call, hr, exception, BusArgumentOf(call, argError, withOutSlots));
    ClearExcepInfo(&exception);
    return hr;
  }
  QList<QVariant> reply;
  if (call.member.result != VT_EMPTY) reply << bus::FromVariant(*result.get());
  for (size_t i = 0; i < params.size(); ++i) {
    if (!(params[i].type & VT_BYREF)) continue;
    QVariant out = bus::FromVariant(*outValues[i].get());
    reply << ((params[i].type & VT_TYPEMASK) == VT_VARIANT ? QVariant::fromValue(QDBusVariant(out)) : out);
  }
  call.connection.send(call.message.createReply(reply));
  return hr;
}

class Bridge : public QDBusVirtualObject {
 public:
  Bridge(std::shared_ptr<Apartment> target, QString errorPrefix, std::map<QString, ExportedClass> classes)
      : target_(std::move(target)), errorPrefix_(std::move(errorPrefix)), classes_(std::move(classes)) {}

  QString introspect(const QString& path) const override {
    auto found = classes_.find(path);
    return found == classes_.end() ? QString() : Introspection(found->second);
  }

  // On the bridge's own thread.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    auto found = classes_.find(message.path());
    if (found == classes_.end()) return false;
    const ExportedClass& exported = found->second;
    if (!message.interface().isEmpty() && message.interface() != exported.interfaceName) return false;
    const MemberDescription* member = nullptr;
    for (const MemberDescription& candidate : exported.members)
      if (QString::fromStdString(candidate.name) == message.member()) member = &candidate;
    if (!member) {
      // The interface is ours but the method is not; anything else is for Qt.
      if (message.interface().isEmpty()) return false;
      connection.send(message.createErrorReply(kUnknownMethod, QStringLiteral("no method %1 in %2")
                                                                   .arg(message.member(), exported.interfaceName)));
      return true;
    }

    auto call = std::make_shared<BusCall>(BusCall{connection, message, errorPrefix_, exported.clsid, *member, {}});
    if (!FromOwnUser(connection, message.service())) {
      call->ReplyError(kAccessDenied, QStringLiteral("the program serves its own user only"));
      return true;
    }
    const QList<QVariant> arguments = message.arguments();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
      Variant value;
      QString problem;
      if (!bus::ToVariant(arguments[i], &value, &problem)) {
        call->ReplyError(kInvalidArgs, QStringLiteral("argument %1: %2").arg(QString::number(i + 1), problem));
        return true;
      }
      call->args.push_back(std::move(value));
    }
    message.setDelayedReply(true);
    auto finish = [call](CallOutcome outcome, HRESULT) {
      if (outcome == CallOutcome::kRejected)
        call->ReplyError(call->errorPrefix + QStringLiteral("Busy"), QStringLiteral("the program is busy; try again later"));
      if (outcome == CallOutcome::kDisconnected)
        call->ReplyError(kFailed, QStringLiteral("the program no longer serves automation calls"));
    };
    target_->Post(std::make_unique<IncomingCall>(0, [call] { return Serve(*call); }, finish));
    return true;
  }

 private:
  bool FromOwnUser(const QDBusConnection& connection, const QString& sender) {
    auto known = senders_.find(sender);
    if (known != senders_.end()) return known.value();
    QDBusReply<uint> uid = connection.interface()->serviceUid(sender);
    const bool own = uid.isValid() && uid.value() == getuid();
    senders_.insert(sender, own);
    return own;
  }

  std::shared_ptr<Apartment> target_;
  QString errorPrefix_;
  std::map<QString, ExportedClass> classes_;
  QHash<QString, bool> senders_;
};

}  // namespace

BusLocation LocateOnBus(const std::string& serviceName, const CoclassDescription& coclass) {
  std::string root = "/" + serviceName;
  for (char& c : root)
    if (c == '.') c = '/';
  const std::string interface = coclass.defaultInterface ? coclass.defaultInterface->Name() : std::string();
  return {root + "/" + coclass.name, serviceName + "." + interface};
}

struct DBusExport::State {
  QString connectionName;
  QString serviceName;
  QStringList paths;
  QThread worker;
  std::unique_ptr<Bridge> bridge;

  ~State() {
    QDBusConnection connection(connectionName);
    if (connection.isConnected()) {
      connection.unregisterService(serviceName);
      for (const QString& path : paths) connection.unregisterObject(path);
    }
    QDBusConnection::disconnectFromBus(connectionName);
    worker.quit();
    worker.wait();
  }
};

DBusExport::DBusExport() = default;

DBusExport::~DBusExport() { Stop(); }

void DBusExport::Stop() { state_.reset(); }

bool DBusExport::Start(const TypeLibrary& library, const std::string& serviceName) {
  Stop();
  std::shared_ptr<Apartment> target = Apartment::Current();
  if (!target || !QCoreApplication::instance()) {
    qCDebug(lcBus) << "automation objects are not exported: the thread has no apartment or no application";
    return false;
  }
  const QString address = SessionBusAddress();
  if (address.isEmpty()) {
    qCDebug(lcBus) << "no session bus: automation objects are not exported";
    return false;
  }
  auto state = std::make_unique<State>();
  state->connectionName = QStringLiteral("corvant.automation.%1").arg(g_exports.fetch_add(1));
  state->serviceName = QString::fromStdString(serviceName);
  QDBusConnection connection = QDBusConnection::connectToBus(address, state->connectionName);
  if (!connection.isConnected()) {
    qCDebug(lcBus) << "the session bus cannot be reached:" << connection.lastError().message();
    return false;
  }
  std::map<QString, ExportedClass> classes;
  for (const CoclassDescription& coclass : library.Coclasses()) {
    if (!coclass.defaultInterface || !IsNameElement(coclass.name) || !IsNameElement(coclass.defaultInterface->Name())) {
      qCDebug(lcBus) << "not exported, its names do not suit the bus:" << QString::fromStdString(coclass.name);
      continue;
    }
    const BusLocation location = LocateOnBus(serviceName, coclass);
    ExportedClass exported{coclass.clsid, QString::fromStdString(location.interfaceName), {}};
    for (const DispatchMember& member : coclass.defaultInterface->Members()) {
      if (Carried(member.description)) {
        exported.members.push_back(member.description);
      } else {
        qCDebug(lcBus) << "not exported, its types do not suit the bus:" << QString::fromStdString(member.description.name);
      }
    }
    classes.emplace(QString::fromStdString(location.objectPath), std::move(exported));
  }
  state->bridge = std::make_unique<Bridge>(target, state->serviceName + QStringLiteral(".Error."), classes);
  state->worker.setObjectName(QStringLiteral("corvant.automation.bus"));
  state->worker.start();
  state->bridge->moveToThread(&state->worker);
  for (const auto& [path, exported] : classes) {
    if (!connection.registerVirtualObject(path, state->bridge.get(), QDBusConnection::SingleNode)) {
      qCDebug(lcBus) << "the path is taken, automation objects are not exported:" << path;
      return false;
    }
    state->paths << path;
  }
  if (!connection.registerService(state->serviceName)) {
    qCDebug(lcBus) << "the service name is taken, automation objects are not exported:" << state->serviceName;
    return false;
  }
  state_ = std::move(state);
  return true;
}

}  // namespace corvant::com
