#include "platform/com/dbus/DBusExport.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QHash>
#include <QLoggingCategory>
#include <QThread>
#include <atomic>
#include <map>
#include <vector>

#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/com/dbus/BusCall.h"
#include "platform/com/dbus/BusDescription.h"
#include "platform/com/dbus/BusNames.h"
#include "platform/com/dbus/ServedInstances.h"

namespace corvant::com {

namespace {

Q_LOGGING_CATEGORY(lcBus, "corvant.com.bus")

using bus::BusCall;
using bus::kAccessDenied;
using bus::kFailed;
using bus::kInvalidArgs;
using bus::kUnknownMethod;
using bus::kUnknownObject;

std::atomic<int> g_exports{0};

struct ExportedClass {
  CLSID clsid;
  IID iid;
  QString interfaceName;
  std::vector<MemberDescription> members;  // those the bus can carry

  const MemberDescription* Find(const QString& name) const {
    for (const MemberDescription& candidate : members)
      if (QString::fromStdString(candidate.name) == name) return &candidate;
    return nullptr;
  }
  QString Introspection() const { return bus::Introspection(interfaceName, iid, members); }
};

QString ClassObjectIntrospection() {
  return QStringLiteral(
             "<interface name=\"%1\">\n  <method name=\"%2\">\n"
             "    <arg name=\"instance\" type=\"o\" direction=\"out\"/>\n  </method>\n</interface>\n")
      .arg(QLatin1String(bus::kClassObjectInterface), QLatin1String(bus::kCreateInstance));
}

QString InstanceIntrospection() {
  return QStringLiteral("<interface name=\"%1\">\n  <method name=\"%2\"/>\n</interface>\n")
      .arg(QLatin1String(bus::kInstanceInterface), QLatin1String(bus::kRelease));
}

QString HexStatus(HRESULT hr) { return QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QChar('0')); }

class Bridge : public QDBusVirtualObject {
 public:
  Bridge(std::shared_ptr<Apartment> target, QString errorPrefix, std::map<QString, ExportedClass> classes,
         std::map<QString, ExportedClass> classObjects, const QDBusConnection& connection)
      : target_(std::move(target)),
        errorPrefix_(std::move(errorPrefix)),
        classes_(std::move(classes)),
        classObjects_(std::move(classObjects)),
        instances_(std::make_shared<bus::ServedInstances>()),
        clients_(new QDBusServiceWatcher(QString(), connection, QDBusServiceWatcher::WatchForUnregistration, this)) {
    QObject::connect(clients_, &QDBusServiceWatcher::serviceUnregistered, this,
                     [this](const QString& client) { ClientLeft(client); });
  }

  const std::shared_ptr<bus::ServedInstances>& Instances() const { return instances_; }
  int ClientsOnBus() const { return clientsOnBus_.load(); }

  QString introspect(const QString& path) const override {
    if (auto found = classes_.find(path); found != classes_.end()) return found->second.Introspection();
    if (classObjects_.count(path)) return ClassObjectIntrospection();
    for (const auto& [classPath, exported] : classObjects_)
      if (bus::InstanceOfPath(classPath, path) != 0) return exported.Introspection() + InstanceIntrospection();
    return QString();
  }

  // On the bridge's own thread.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (auto found = classes_.find(message.path()); found != classes_.end())
      return HandleClassCall(found->second, message, connection);
    for (const auto& [classPath, exported] : classObjects_) {
      if (message.path() == classPath) return HandleClassObjectCall(exported, message, connection);
      if (const quint32 instance = bus::InstanceOfPath(classPath, message.path()))
        return HandleInstanceCall(exported, instance, message, connection);
    }
    return false;
  }

 private:
  // A call of the plain export: a new object serves it.
  bool HandleClassCall(const ExportedClass& exported, const QDBusMessage& message, const QDBusConnection& connection) {
    const MemberDescription* member = nullptr;
    if (!ForInterface(exported, message, connection, &member)) return false;
    if (!member) return true;
    auto call = MakeCall(exported, *member, message, connection);
    if (call) Post(call, [call] { return bus::ServeOnNewObject(*call); });
    return true;
  }

  bool HandleClassObjectCall(const ExportedClass& exported, const QDBusMessage& message,
                             const QDBusConnection& connection) {
    if (!message.interface().isEmpty() && message.interface() != QLatin1String(bus::kClassObjectInterface)) return false;
    if (message.member() != QLatin1String(bus::kCreateInstance)) {
      if (message.interface().isEmpty()) return false;
      connection.send(message.createErrorReply(kUnknownMethod, QStringLiteral("no such method")));
      return true;
    }
    auto call = MakeCall(exported, MemberDescription(), message, connection);
    if (!call) return true;
    if (!call->args.empty()) {
      call->ReplyError(kInvalidArgs, QStringLiteral("wrong number of arguments"));
      return true;
    }
    const QString owner = message.service();
    if (!clients_->watchedServices().contains(owner)) {
      clients_->addWatchedService(owner);
      ++clientsOnBus_;
    }
    Post(call, [call, owner, instances = instances_, classPath = message.path()] {
      RefPtr<IDispatch> object;
      HRESULT hr = CoCreateInstance(call->clsid, nullptr, CLSCTX_ALL, IID_IDispatch,
                                    reinterpret_cast<LPVOID*>(object.Receive()));
      const quint32 instance = SUCCEEDED(hr) ? instances->Add(owner, object.get()) : 0;
      if (instance == 0) {
        call->ReplyError(kFailed, QStringLiteral("the object is not available (%1)").arg(HexStatus(hr)));
        return FAILED(hr) ? hr : RPC_E_DISCONNECTED;
      }
      object.Detach();
      call->Reply({QVariant::fromValue(QDBusObjectPath(bus::InstancePath(classPath, instance)))});
      return S_OK;
    });
    return true;
  }

  bool HandleInstanceCall(const ExportedClass& exported, quint32 instance, const QDBusMessage& message,
                          const QDBusConnection& connection) {
    const bool release = message.interface() == QLatin1String(bus::kInstanceInterface) ||
                         (message.interface().isEmpty() && message.member() == QLatin1String(bus::kRelease));
    const MemberDescription* member = nullptr;
    if (!release && !ForInterface(exported, message, connection, &member)) return false;
    if (!release && !member) return true;
    if (release && message.member() != QLatin1String(bus::kRelease)) {
      connection.send(message.createErrorReply(kUnknownMethod, QStringLiteral("no such method")));
      return true;
    }
    auto call = MakeCall(exported, member ? *member : MemberDescription(), message, connection);
    if (!call) return true;
    // An instance answers only the client it was made for.
    if (instances_->OwnerOf(instance) != message.service()) {
      call->ReplyError(kUnknownObject, QStringLiteral("no such object"));
      return true;
    }
    auto instances = instances_;
    if (release) {
      Post(call, [call, instances, instance] {
        if (IDispatch* object = instances->Take(instance)) object->Release();
        call->Reply({});
        return S_OK;
      });
      return true;
    }
    Post(call, [call, instances, instance] {
      RefPtr<IDispatch> object = RefPtr<IDispatch>::Adopt(instances->Find(instance));
      if (!object) {
        call->ReplyError(kUnknownObject, QStringLiteral("no such object"));
        return RPC_E_DISCONNECTED;
      }
      return bus::InvokeFromBus(object.get(), *call);
    });
    return true;
  }

  // Whether the message is for the class's interface; *member is then the
  // member it names, or null once an unknown method has been answered.
  static bool ForInterface(const ExportedClass& exported, const QDBusMessage& message,
                           const QDBusConnection& connection, const MemberDescription** member) {
    *member = nullptr;
    if (!message.interface().isEmpty() && message.interface() != exported.interfaceName) return false;
    *member = exported.Find(message.member());
    if (*member) return true;
    // Without an interface the method may be one of Qt's own interfaces.
    if (message.interface().isEmpty()) return false;
    connection.send(message.createErrorReply(kUnknownMethod, QStringLiteral("no method %1 in %2")
                                                                 .arg(message.member(), exported.interfaceName)));
    return true;
  }

  // The call with its arguments taken; null (after replying) when the sender
  // is another user's or an argument cannot be passed.
  std::shared_ptr<BusCall> MakeCall(const ExportedClass& exported, const MemberDescription& member,
                                    const QDBusMessage& message, const QDBusConnection& connection) {
    auto call = std::make_shared<BusCall>(BusCall{connection, message, errorPrefix_, exported.clsid, member, {}});
    if (!FromOwnUser(connection, message.service())) {
      call->ReplyError(kAccessDenied, QStringLiteral("the program serves its own user only"));
      return nullptr;
    }
    return call->TakeArguments() ? call : nullptr;
  }

  void Post(const std::shared_ptr<BusCall>& call, IncomingCall::Work work) {
    call->message.setDelayedReply(true);
    auto finish = [call](CallOutcome outcome, HRESULT) {
      if (outcome == CallOutcome::kRejected)
        call->ReplyError(call->errorPrefix + bus::kBusyError, QStringLiteral("the program is busy; try again later"));
      if (outcome == CallOutcome::kDisconnected)
        call->ReplyError(kFailed, QStringLiteral("the program no longer serves automation calls"));
    };
    target_->Post(std::make_unique<IncomingCall>(0, std::move(work), finish));
  }

  // The instances of a client that left the bus are released in the
  // apartment, past its filter.
  void ClientLeft(const QString& client) {
    if (clients_->removeWatchedService(client)) --clientsOnBus_;
    auto instances = instances_;
    target_->Post(std::make_unique<IncomingCall>(
        0,
        [instances, client] {
          bus::ReleaseAll(instances->TakeOwnedBy(client));
          return S_OK;
        },
        nullptr, true));
  }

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
  std::map<QString, ExportedClass> classObjects_;  // by the class object's path
  std::shared_ptr<bus::ServedInstances> instances_;
  QDBusServiceWatcher* clients_;  // a child of the bridge
  std::atomic<int> clientsOnBus_{0};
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
  QStringList serviceNames;
  QStringList paths;
  QThread worker;
  std::unique_ptr<Bridge> bridge;

  ~State() {
    QDBusConnection connection(connectionName);
    if (connection.isConnected()) {
      for (const QString& name : serviceNames) connection.unregisterService(name);
      for (const QString& path : paths) connection.unregisterObject(path);
    }
    QDBusConnection::disconnectFromBus(connectionName);
    worker.quit();
    worker.wait();
    if (bridge) bus::ReleaseAll(bridge->Instances()->Close());
  }
};

DBusExport::DBusExport() = default;

DBusExport::~DBusExport() { Stop(); }

void DBusExport::Stop() { state_.reset(); }

bool DBusExport::IsConnected() const { return state_ && QDBusConnection(state_->connectionName).isConnected(); }

int DBusExport::ClientsOnBus() const { return state_ && state_->bridge ? state_->bridge->ClientsOnBus() : 0; }

bool DBusExport::Start(const TypeLibrary& library, const std::string& serviceName, bool classObjects) {
  Stop();
  std::shared_ptr<Apartment> target = Apartment::Current();
  if (!target || !QCoreApplication::instance()) {
    qCDebug(lcBus) << "automation objects are not exported: the thread has no apartment or no application";
    return false;
  }
  const QString address = bus::SessionBusAddress();
  if (address.isEmpty()) {
    qCDebug(lcBus) << "no session bus: automation objects are not exported";
    return false;
  }
  auto state = std::make_unique<State>();
  state->connectionName = QStringLiteral("corvant.automation.%1").arg(g_exports.fetch_add(1));
  QDBusConnection connection = QDBusConnection::connectToBus(address, state->connectionName);
  if (!connection.isConnected()) {
    qCDebug(lcBus) << "the session bus cannot be reached:" << connection.lastError().message();
    return false;
  }
  std::map<QString, ExportedClass> classes;
  std::map<QString, ExportedClass> servedClassObjects;
  for (const CoclassDescription& coclass : library.Coclasses()) {
    if (!coclass.defaultInterface || !bus::IsNameElement(coclass.name) ||
        !bus::IsNameElement(coclass.defaultInterface->Name())) {
      qCDebug(lcBus) << "not exported, its names do not suit the bus:" << QString::fromStdString(coclass.name);
      continue;
    }
    const BusLocation location = LocateOnBus(serviceName, coclass);
    ExportedClass exported{coclass.clsid, coclass.defaultInterface->Iid(),
                           QString::fromStdString(location.interfaceName), {}};
    for (const DispatchMember& member : coclass.defaultInterface->Members()) {
      if (bus::Carried(member.description)) {
        exported.members.push_back(member.description);
      } else {
        qCDebug(lcBus) << "not exported, its types do not suit the bus:" << QString::fromStdString(member.description.name);
      }
    }
    if (classObjects) servedClassObjects.emplace(bus::ClassObjectPath(coclass.clsid), exported);
    classes.emplace(QString::fromStdString(location.objectPath), std::move(exported));
  }
  state->bridge = std::make_unique<Bridge>(target, QString::fromStdString(serviceName) + QStringLiteral(".Error."),
                                           classes, servedClassObjects, connection);
  auto registerPaths = [&](const std::map<QString, ExportedClass>& objects, QDBusConnection::VirtualObjectRegisterOption option) {
    for (const auto& [path, exported] : objects) {
      if (!connection.registerVirtualObject(path, state->bridge.get(), option)) {
        qCDebug(lcBus) << "the path is taken, automation objects are not exported:" << path;
        return false;
      }
      state->paths << path;
    }
    return true;
  };
  if (!registerPaths(classes, QDBusConnection::SingleNode) || !registerPaths(servedClassObjects, QDBusConnection::SubPath))
    return false;
  // Registering may give the bridge children of its own; they move with it.
  state->worker.setObjectName(QStringLiteral("corvant.automation.bus"));
  state->worker.start();
  state->bridge->moveToThread(&state->worker);
  QStringList names{QString::fromStdString(serviceName)};
  for (const auto& [path, exported] : servedClassObjects) names << bus::ClassBusName(exported.clsid);
  for (const QString& name : names) {
    if (!connection.registerService(name)) {
      qCDebug(lcBus) << "the service name is taken, automation objects are not exported:" << name;
      return false;
    }
    state->serviceNames << name;
  }
  state_ = std::move(state);
  return true;
}

}  // namespace corvant::com
