#pragma once
// The running class objects of the process and the creation of objects by
// CLSID. A class object belongs to the apartment that registered it; a
// client in that apartment gets the object itself, a client in another one
// a proxy (see DispatchProxy.h), which needs the object to be an automation
// object. A class that no running class object serves fails with
// REGDB_E_CLASSNOTREG when nothing is registered for the CLSID. When a
// server program is registered for it, the local-server activator (when one
// is installed, see platform/com/localserver) starts that program and makes
// the object there; without one, or for a context without
// CLSCTX_LOCAL_SERVER, the creation fails with CO_E_SERVER_EXEC_FAILURE.

#include "platform/com/activation/ClassFactory.h"

// CO_E_NOTINITIALIZED on a thread without an apartment.
HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD context, DWORD flags, LPDWORD cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid, LPVOID* object);

namespace corvant::com {
// When an apartment ends: revokes the class objects it registered.
void RevokeClassObjectsOf(DWORD threadId);

// Makes an object of a class whose server is a program of its own, on the
// calling thread's behalf; the answer is CoCreateInstance's.
using LocalServerActivator = HRESULT (*)(REFCLSID clsid, REFIID riid, LPVOID* object);
// Installs the activator (null removes it) and returns the one it replaced.
LocalServerActivator SetLocalServerActivator(LocalServerActivator activator);
}  // namespace corvant::com
