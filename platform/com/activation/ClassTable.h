#pragma once
// The running class objects of the process and the creation of objects by
// CLSID. A class object belongs to the apartment that registered it; a
// client in that apartment gets the object itself, a client in another one
// a proxy (see DispatchProxy.h), which needs the object to be an automation
// object. A class that no running class object serves cannot be created:
// the program starts no other programs, so an outside server that is not
// running fails with REGDB_E_CLASSNOTREG when nothing is registered for the
// CLSID and CO_E_SERVER_EXEC_FAILURE when a server is registered but absent.

#include "platform/com/activation/ClassFactory.h"

// CO_E_NOTINITIALIZED on a thread without an apartment.
HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD context, DWORD flags, LPDWORD cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid, LPVOID* object);

namespace corvant::com {
// When an apartment ends: revokes the class objects it registered.
void RevokeClassObjectsOf(DWORD threadId);
}  // namespace corvant::com
