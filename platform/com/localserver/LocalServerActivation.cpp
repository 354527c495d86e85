/*
 * Activates classes served by other programs over the session bus. Activate, installed as the
 * local-server activator, finds or starts the program owning the class's bus name, asks it to
 * create an instance, introspects that instance and wraps it in a bus dispatch proxy. State under
 * one mutex keeps the options, the processes started here and the connection names used, so
 * EndStartedLocalServers can disconnect them and end programs still running. Failures go through
 * Failed, which keeps a per-thread explanation for TakeLocalServerProblem.
 */
#include "platform/com/localserver/LocalServerActivation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QLoggingCategory>
#include <QString>
#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/com/dbus/BusNames.h"
#include "platform/com/localserver/BusDispatchProxy.h"
#include "platform/com/localserver/BusOutgoingCall.h"
#include "platform/com/localserver/OwnSessionBus.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/PathName.h"

namespace corvant::com {

namespace {

Q_LOGGING_CATEGORY(lcActivation, "corvant.com.localserver")

using Clock = std::chrono::steady_clock;

// How long one question to the bus itself may take.
constexpr std::chrono::milliseconds kBusQuestionLimit{2000};
// How often a starting program is looked for.
constexpr std::chrono::milliseconds kStartPoll{20};

struct ActivationState {
  std::mutex mutex;
  LocalServerOptions options;
  // Programs started here that may have ended since: reaped at the next
  // activation, so none lingers as a zombie.
  std::vector<platform::ProcessId> started;
  // The names of the connections made to reach them.
  std::set<QString> connections;
};

// Per thread, so each activating thread reads the explanation of its own last failure.
thread_local std::string t_problem;

// The failure, with the text TakeLocalServerProblem gives for it.
HRESULT Failed(HRESULT status, std::string problem) {
  qCDebug(lcActivation) << QString::fromStdString(problem);
  t_problem = std::move(problem);
  return status;
}

ActivationState& State() {
  // Allocated on first use and never deleted, so the state outlives static destruction.
  static auto* state = new ActivationState;
  return *state;
}

LocalServerOptions Options() {
  // A copy is returned, so one activation works with fixed options even if they are replaced
  // meanwhile.
  std::lock_guard lock(State().mutex);
  return State().options;
}

void ReapEndedPrograms() {
  std::lock_guard lock(State().mutex);
  std::erase_if(State().started, [](platform::ProcessId process) {
    // A zero-length wait answers at once: anything but WAIT_TIMEOUT means the program no longer
    // runs, and it leaves the list.
    return platform::Interaction().WaitForProcess(process, 0, nullptr) != WAIT_TIMEOUT;
  });
}

void Remember(platform::ProcessId process) {
  std::lock_guard lock(State().mutex);
  State().started.push_back(process);
}

// The process's connection to the bus at this address, made again when the
// one it had was lost.
QDBusConnection ClientConnection(const QString& address) {
  // One named connection per bus address, shared by all activations; the name is recorded so
  // EndStartedLocalServers can disconnect it.
  const QString name = QStringLiteral("corvant.localserver:") + address;
  {
    std::lock_guard lock(State().mutex);
    State().connections.insert(name);
  }
  QDBusConnection connection(name);
  if (connection.isConnected()) return connection;
  // A lost connection keeps its name registered, so it is removed before connecting anew under the
  // same name.
  QDBusConnection::disconnectFromBus(name);
  return QDBusConnection::connectToBus(address, name);
}

// The unique name of the program that owns the name now; empty for none.
QString OwnerOf(const QDBusConnection& connection, const QString& name) {
  QDBusMessage question = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
  question << name;
  // A blocking call within kBusQuestionLimit; an error reply, as for a name nobody owns, or a
  // timeout gives an empty string.
  QDBusMessage answer = connection.call(question, QDBus::Block, static_cast<int>(kBusQuestionLimit.count()));
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return QString();
  return answer.arguments().first().toString();
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  // The path must exist, be a regular file and be executable by this process.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Starts the class's program and waits until it offers the class; the
// program's unique bus name, or the failure.
HRESULT StartServer(REFCLSID clsid, const QDBusConnection& connection, const QString& name,
                    const LocalServerOptions& options, QString* owner) {
  auto registered = LocalServerOf(clsid);
  if (!registered) return Failed(CO_E_SERVER_EXEC_FAILURE, "no program is registered to serve the class");
  const std::string program = platform::ToNativePath(*registered);
  if (!IsExecutableFile(program)) return Failed(CO_E_APPNOTFOUND, program + " is not installed");
  const platform::ProcessId process = platform::Interaction().StartProcess({program, {"-Embedding"}, true});
  if (process == 0) return Failed(CO_E_SERVER_EXEC_FAILURE, program + " could not be started");
  // Remembered at once, so it is reaped or ended later however the wait below turns out.
  Remember(process);
  std::shared_ptr<Apartment> self = Apartment::Current();
  const auto deadline = Clock::now() + options.startLimit;
  for (;;) {
    // While waiting, this thread's apartment keeps serving its incoming calls.
    if (self) self->ServeIncomingCalls();
    *owner = OwnerOf(connection, name);
    // The poll ends on the first of: the name gaining an owner, the program ending, or the start
    // limit passing; with the 20 ms poll, a 10 s limit means about 500 checks.
    if (!owner->isEmpty()) return S_OK;
    DWORD exitCode = 0;
    if (platform::Interaction().WaitForProcess(process, 0, &exitCode) != WAIT_TIMEOUT) {
      return Failed(CO_E_SERVER_EXEC_FAILURE,
                    program + " ended before it answered (exit code " + std::to_string(exitCode) + ")");
    }
    if (Clock::now() >= deadline) {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(options.startLimit).count();
      return Failed(CO_E_SERVER_EXEC_FAILURE,
                    program + " did not answer within " + std::to_string(seconds) + " s");
    }
    std::this_thread::sleep_for(kStartPoll);
  }
}

HRESULT Activate(REFCLSID clsid, REFIID riid, LPVOID* object) {
  *object = nullptr;
  t_problem.clear();
  const LocalServerOptions options = Options();
  // The bus library needs an application object; without one no connection works.
  if (!QCoreApplication::instance()) return Failed(CO_E_SERVER_EXEC_FAILURE, "the program has no event loop");
  QString address = bus::SessionBusAddress();
  // Without a session bus, a private one is made only when the options allow it.
  if (address.isEmpty() && options.ownBusWithoutSession) {
    std::string problem;
    address = bus::OwnSessionBusAddress(problem);
    if (address.isEmpty()) return Failed(CO_E_SERVER_EXEC_FAILURE, problem);
  }
  if (address.isEmpty()) return Failed(CO_E_SERVER_EXEC_FAILURE, "there is no session bus");
  QDBusConnection connection = ClientConnection(address);
  if (!connection.isConnected()) {
    return Failed(CO_E_SERVER_EXEC_FAILURE,
                  "the session bus cannot be reached: " + connection.lastError().message().toStdString());
  }
  ReapEndedPrograms();

  const QString name = bus::ClassBusName(clsid);
  QString owner = OwnerOf(connection, name);
  if (owner.isEmpty()) {
    if (HRESULT hr = StartServer(clsid, connection, name, options, &owner); FAILED(hr)) return hr;
  }

  const QString classPath = bus::ClassObjectPath(clsid);
  QDBusMessage reply;
  HRESULT hr = bus::CallOverBus(connection,
                                QDBusMessage::createMethodCall(owner, classPath, QLatin1String(bus::kClassObjectInterface),
                                                               QLatin1String(bus::kCreateInstance)),
                                options.callLimit, &reply);
  if (FAILED(hr)) {
    // A server gone during creation reads as a failed server start rather than a disconnection.
    return Failed(hr == RPC_E_DISCONNECTED ? CO_E_SERVER_EXEC_FAILURE : hr, "the program serving the class did not make an object");
  }
  const QString instancePath =
      reply.arguments().isEmpty() ? QString() : reply.arguments().first().value<QDBusObjectPath>().path();
  // A reply without a path, or one InstanceOfPath gives 0 for, means no instance was made.
  if (bus::InstanceOfPath(classPath, instancePath) == 0) {
    return Failed(CO_E_SERVER_EXEC_FAILURE, "the program serving the class did not make an object");
  }

  bus::RemoteObject remote{connection, owner, instancePath, {}};
  // Made now, the proxy releases the instance however the rest ends.
  RefPtr<IDispatch> proxy;
  hr = bus::CallOverBus(connection,
                        QDBusMessage::createMethodCall(owner, instancePath,
                                                       QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                       QStringLiteral("Introspect")),
                        options.callLimit, &reply);
  QString problem;
  const bool described =
      SUCCEEDED(hr) && !reply.arguments().isEmpty() &&
      bus::ParseIntrospection(reply.arguments().first().toString(), &remote.interface, &problem);
  // The proxy is made even when introspection failed, so that dropping it tells the server to
  // release the instance it just created.
  proxy = RefPtr<IDispatch>::Adopt(bus::NewBusDispatchProxy(remote, options.callLimit));
  if (!described) {
    return Failed(FAILED(hr) ? hr : CO_E_SERVER_EXEC_FAILURE,
                  "the served object cannot be described: " + problem.toStdString());
  }
  // The caller gets its own reference through QueryInterface; proxy's reference goes with it, and
  // on E_NOINTERFACE that releases the instance.
  return proxy->QueryInterface(riid, object);
}

// How long a program told to end has before it is taken to run on.
constexpr std::chrono::milliseconds kTerminateLimit{2000};

// Waits for the programs to end, at most until the deadline; those that run on.
std::vector<platform::ProcessId> Running(const std::vector<platform::ProcessId>& programs, Clock::time_point deadline) {
  std::vector<platform::ProcessId> running;
  for (platform::ProcessId program : programs) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Waits share one deadline: later programs get only what earlier waits left, and zero once it
    // has passed, which merely tests whether they ended.
    const DWORD wait = static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
    if (platform::Interaction().WaitForProcess(program, wait, nullptr) == WAIT_TIMEOUT) running.push_back(program);
  }
  return running;
}

}  // namespace

void EnableLocalServerActivation(const LocalServerOptions& options) {
  {
    std::lock_guard lock(State().mutex);
    State().options = options;
  }
  // Options are stored before the activator is installed, so the first activation sees them.
  SetLocalServerActivator(&Activate);
}

void DisableLocalServerActivation() { SetLocalServerActivator(nullptr); }

std::string TakeLocalServerProblem() { return std::exchange(t_problem, std::string()); }

bool IsLocalServerRunning(REFCLSID clsid) {
  const QString address = bus::SessionBusAddress();
  if (!QCoreApplication::instance() || address.isEmpty()) return false;
  QDBusConnection connection = ClientConnection(address);
  return connection.isConnected() && !OwnerOf(connection, bus::ClassBusName(clsid)).isEmpty();
}

int EndStartedLocalServers(std::chrono::milliseconds limit) {
  std::vector<platform::ProcessId> started;
  std::set<QString> connections;
  {
    std::lock_guard lock(State().mutex);
    // Both lists are taken out under the lock and the waiting happens without it, so activations
    // on other threads are not blocked meanwhile.
    started.swap(State().started);
    connections.swap(State().connections);
  }
  for (const QString& name : connections) QDBusConnection::disconnectFromBus(name);
  std::vector<platform::ProcessId> running = Running(started, Clock::now() + limit);
  // Programs still running after the grace period are told to end, then given kTerminateLimit to
  // do so.
  for (platform::ProcessId program : running) platform::Interaction().EndProcess(program);
  running = Running(running, Clock::now() + kTerminateLimit);
  if (!running.empty()) {
    std::lock_guard lock(State().mutex);
    // Those that survive even that are put back for a later call to try again; their count is
    // returned.
    State().started.insert(State().started.end(), running.begin(), running.end());
  }
  return static_cast<int>(running.size());
}

}  // namespace corvant::com
