/*
 * Keeps a process-wide list of COleObjectFactory objects; each factory joins it in its constructor
 * and leaves it in its destructor. The static *All functions walk a copy taken under the mutex, so
 * factory code runs without the lock held. Register offers the embedded XClassFactory to the class
 * table as a local-server class object and keeps the cookie. UpdateRegistry writes or removes the
 * registry entries naming the running module's file. XClassFactory makes objects through
 * OnCreateObject and ties LockServer to the application's lock count.
 */
#include "platform/com/activation/OleObjectFactory.h"

#include <algorithm>
#include <utility>
#include <mutex>
#include <vector>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/win32/FileSystem.h"

namespace {

struct FactoryList {
  std::mutex mutex;
  std::vector<COleObjectFactory*> factories;
};

// Factories are global objects; the list outlives them all.
FactoryList& Factories() {
  static auto* list = new FactoryList;
  return *list;
}

// Returns a copy, so a factory built or destroyed during a walk cannot invalidate the loop.
std::vector<COleObjectFactory*> Snapshot() {
  FactoryList& list = Factories();
  std::lock_guard lock(list.mutex);
  return list.factories;
}

void Enlist(COleObjectFactory* factory) {
  FactoryList& list = Factories();
  std::lock_guard lock(list.mutex);
  list.factories.push_back(factory);
}

}  // namespace

COleObjectFactory::COleObjectFactory() { Enlist(this); }

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CreateFunction create, BOOL bMultiInstance, LPCTSTR lpszProgID)
    : m_clsid(clsid), m_pfnCreate(create), m_bMultiInstance(bMultiInstance), m_strProgID(lpszProgID ? lpszProgID : "") {
  Enlist(this);
}

COleObjectFactory::~COleObjectFactory() {
  // Revoke runs first, so the class table drops its pointer to m_xClassFactory before this object
  // goes.
  Revoke();
  FactoryList& list = Factories();
  std::lock_guard lock(list.mutex);
  std::erase(list.factories, this);
}

BOOL COleObjectFactory::Register() {
  // A factory without a class cannot register. Calling again while registered succeeds without
  // registering twice.
  if (m_clsid == CLSID_NULL) return FALSE;
  if (IsRegistered()) return TRUE;
  DWORD cookie = 0;
  // A multi-instance factory registers as single-use, so the class table serves one creation and
  // then drops the entry.
  if (FAILED(CoRegisterClassObject(m_clsid, &m_xClassFactory, CLSCTX_LOCAL_SERVER,
                                   m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE, &cookie)))
    return FALSE;
  // A nonzero cookie is what IsRegistered checks.
  m_dwRegister = cookie;
  return TRUE;
}

void COleObjectFactory::Revoke() {
  if (!IsRegistered()) return;
  // The cookie is cleared before the call. This holds even when the table no longer has the entry,
  // as with a single-use one already taken by its creation.
  CoRevokeClassObject(std::exchange(m_dwRegister, 0));
}

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister) {
  if (m_clsid == CLSID_NULL) return FALSE;
  if (!bRegister) return corvant::com::UnregisterServerClass(m_clsid, m_strProgID);
  return corvant::com::RegisterServerClass(m_clsid, m_strProgID, corvant::platform::ModuleFileName());
}

corvant::com::AutomationObject* COleObjectFactory::OnCreateObject() { return m_pfnCreate ? m_pfnCreate() : nullptr; }

BOOL COleObjectFactory::RegisterAll() {
  BOOL all = TRUE;
  for (COleObjectFactory* factory : Snapshot())
    if (factory->m_clsid != CLSID_NULL && !factory->Register()) all = FALSE;
  return all;
}

void COleObjectFactory::RevokeAll() {
  for (COleObjectFactory* factory : Snapshot()) factory->Revoke();
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
  BOOL all = TRUE;
  for (COleObjectFactory* factory : Snapshot())
    if (factory->m_clsid != CLSID_NULL && !factory->UpdateRegistry(bRegister)) all = FALSE;
  return all;
}

BOOL COleObjectFactory::UnregisterAll() { return UpdateRegistryAll(FALSE); }

HRESULT COleObjectFactory::XClassFactory::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  return S_OK;
}

HRESULT COleObjectFactory::XClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // OnCreateObject returns an object with one reference, or null, which is reported as
  // E_OUTOFMEMORY.
  corvant::com::AutomationObject* made = owner_.OnCreateObject();
  if (!made) return E_OUTOFMEMORY;
  HRESULT hr = made->ExternalQueryInterface(riid, object);
  // The creator's reference goes; the client's (if any) keeps the object.
  made->InternalRelease();
  return hr;
}

HRESULT COleObjectFactory::XClassFactory::LockServer(BOOL lock) {
  if (lock) {
    // Forwards to the application's lock count, so a client can keep the server running without
    // holding an object.
    AfxOleLockApp();
  } else {
    AfxOleUnlockApp();
  }
  return S_OK;
}
