/*
 * Keeps the process-wide table of running class objects and uses it to create objects by CLSID.
 * Registration stores one reference and the registering apartment under a mutex. Revocation, or
 * the end of that apartment, takes entries out under the lock and releases them after it is
 * dropped. CoCreateInstance asks a matching factory directly when it lives in the caller's
 * apartment. Otherwise it runs the creation on the owner's thread and returns a dispatch proxy.
 * With no entry it falls back to the registry and the local-server activator.
 */
#include "platform/com/activation/ClassTable.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/apartment/DispatchProxy.h"
#include "platform/com/apartment/OutgoingCall.h"
#include "platform/win32/Thread.h"

namespace {

using corvant::com::Apartment;
using corvant::com::RefPtr;

// The cookie is the nonzero handle given back to the registering caller. The context holds CLSCTX
// bits, matched against a creation's context with a bitwise AND.
struct RunningClass {
  DWORD cookie = 0;
  CLSID clsid;
  IUnknown* classObject = nullptr;  // one reference
  DWORD context = 0;
  bool singleUse = false;
  std::shared_ptr<Apartment> owner;
};

// Atomic, so one thread can swap it while another thread's creation reads it.
std::atomic<corvant::com::LocalServerActivator> g_localServerActivator{nullptr};

struct ClassTable {
  std::mutex mutex;
  std::vector<RunningClass> entries;
  DWORD nextCookie = 1;
};

// Outlives every thread, which may revoke its classes as it ends.
ClassTable& Table() {
  // Allocated once and never deleted. Initialising a function-local static is thread-safe.
  static auto* table = new ClassTable;
  return *table;
}

// Takes the entries that match out of the table; their references go to the caller.
std::vector<RunningClass> TakeEntries(const std::function<bool(const RunningClass&)>& matches) {
  ClassTable& table = Table();
  std::vector<RunningClass> taken;
  // The predicate runs under the lock, so it must not re-enter the table. Releasing is left to the
  // caller, so class-object code never runs while the mutex is held.
  std::lock_guard lock(table.mutex);
  for (auto it = table.entries.begin(); it != table.entries.end();) {
    if (matches(*it)) {
      taken.push_back(std::move(*it));
      it = table.entries.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

void ReleaseEntries(std::vector<RunningClass>& entries) {
  // Each taken entry holds exactly one reference, released here once the lock is no longer held.
  for (RunningClass& entry : entries) entry.classObject->Release();
}

// The class object for a creation, with its owner; a single-use one is
// taken off the table.
bool FindClassObject(REFCLSID clsid, DWORD context, RefPtr<IUnknown>* classObject, std::shared_ptr<Apartment>* owner) {
  ClassTable& table = Table();
  std::lock_guard lock(table.mutex);
  for (auto it = table.entries.begin(); it != table.entries.end(); ++it) {
    // The earliest registered entry for the CLSID whose context shares any bit with the request
    // wins. For example, CLSCTX_LOCAL_SERVER matches a request for CLSCTX_ALL.
    if (it->clsid != clsid || !(it->context & context)) continue;
    *owner = it->owner;
    // A single-use entry is erased, so the next creation for the class finds nothing here.
    if (it->singleUse) {
      *classObject = RefPtr<IUnknown>::Adopt(it->classObject);
      table.entries.erase(it);
    } else {
      *classObject = RefPtr<IUnknown>::Share(it->classObject);
    }
    return true;
  }
  return false;
}

HRESULT CreateHere(IUnknown* classObject, REFIID riid, LPVOID* object) {
  RefPtr<IClassFactory> factory;
  // Any QueryInterface failure is reported as E_NOINTERFACE. The outer pointer is null because
  // aggregation is refused before this point.
  if (FAILED(classObject->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(factory.Receive()))))
    return E_NOINTERFACE;
  return factory->CreateInstance(nullptr, riid, object);
}

// Runs on the owner's thread: makes the object there and lends it to the
// client's apartment. Only an object that answers riid with its IDispatch can
// be reached from elsewhere.
HRESULT CreateForClient(IUnknown* classObject, const IID& riid, DWORD clientThread, RefPtr<IDispatch>* proxy) {
  RefPtr<IUnknown> made;
  if (HRESULT hr = CreateHere(classObject, IID_IUnknown, reinterpret_cast<LPVOID*>(made.Receive())); FAILED(hr))
    return hr;
  RefPtr<IDispatch> dispatch;
  RefPtr<IUnknown> answered;
  // Unless riid is IUnknown, the pointer answered for riid must be the one answered for IDispatch.
  // The proxy forwards only IDispatch calls, so it could not stand for a different interface.
  if (FAILED(made->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Receive()))) ||
      FAILED(made->QueryInterface(riid, reinterpret_cast<void**>(answered.Receive()))) ||
      (riid != IID_IUnknown && answered.get() != static_cast<IUnknown*>(dispatch.get())))
    return E_NOINTERFACE;
  return corvant::com::LendDispatch(dispatch.get(), riid, clientThread, proxy->Receive());
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD context, DWORD flags, LPDWORD cookie) {
  if (!classObject || !cookie) return E_INVALIDARG;
  *cookie = 0;
  // *cookie is already zero, so every failure from here on leaves it at zero.
  std::shared_ptr<Apartment> owner = Apartment::Current();
  if (!owner) return CO_E_NOTINITIALIZED;
  // This is the table's reference. CoRevokeClassObject or RevokeClassObjectsOf releases it.
  classObject->AddRef();
  ClassTable& table = Table();
  std::lock_guard lock(table.mutex);
  *cookie = table.nextCookie++;
  table.entries.push_back({*cookie, clsid, classObject, context, flags == REGCLS_SINGLEUSE, std::move(owner)});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  std::vector<RunningClass> taken = TakeEntries([cookie](const RunningClass& entry) { return entry.cookie == cookie; });
  ReleaseEntries(taken);
  // Cookies are unique, so at most one entry matches. An unknown or already-taken cookie gives
  // E_INVALIDARG.
  return taken.empty() ? E_INVALIDARG : S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  std::shared_ptr<Apartment> self = Apartment::Current();
  if (!self) return CO_E_NOTINITIALIZED;
  if (outer) return CLASS_E_NOAGGREGATION;
  RefPtr<IUnknown> classObject;
  std::shared_ptr<Apartment> owner;
  if (!FindClassObject(clsid, context, &classObject, &owner)) {
    // Without a running class object, the order is: registry check, then the activator, and that
    // only for contexts that include CLSCTX_LOCAL_SERVER.
    if (!corvant::com::IsClassRegistered(clsid)) return REGDB_E_CLASSNOTREG;
    corvant::com::LocalServerActivator activator = g_localServerActivator.load();
    if (!activator || !(context & CLSCTX_LOCAL_SERVER)) return CO_E_SERVER_EXEC_FAILURE;
    return activator(clsid, riid, object);
  }
  // In the owner's apartment the client gets the object itself, not a proxy.
  if (owner == self) return CreateHere(classObject.get(), riid, object);
  // What the owner makes outlives a caller that stops waiting; it is released then.
  auto proxy = std::make_shared<RefPtr<IDispatch>>();
  // riid is copied into the closure so the work never reads through the caller's reference.
  const IID requested = riid;
  const DWORD client = self->ThreadId();
  HRESULT hr = corvant::com::CallAcrossApartments(owner, [classObject, requested, client, proxy] {
    return CreateForClient(classObject.get(), requested, client, proxy.get());
  });
  if (FAILED(hr)) return hr;
  *object = proxy->Detach();
  return S_OK;
}

namespace corvant::com {

LocalServerActivator SetLocalServerActivator(LocalServerActivator activator) {
  // Returns the previous activator so the caller can restore it.
  return g_localServerActivator.exchange(activator);
}

void RevokeClassObjectsOf(DWORD threadId) {
  // Matches by the owner's thread id. Apartment::Close calls this first when the apartment ends.
  std::vector<RunningClass> taken =
      TakeEntries([threadId](const RunningClass& entry) { return entry.owner->ThreadId() == threadId; });
  ReleaseEntries(taken);
}

}  // namespace corvant::com
