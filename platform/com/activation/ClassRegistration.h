#pragma once
// Classes in the registry (HKEY_CLASSES_ROOT, the merged view of the user's
// and the machine's classes, or the user's alone while the per-user bracket
// is open): a ProgID key names its CLSID, and the CLSID key names the server
// file and the ProgID. What the program registers for its own classes, and
// how ProgIDs are looked up.

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/types/Guid.h"

// CO_E_CLASSSTRING for a ProgID that is not registered (or not a ProgID).
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);

namespace corvant::com {

HRESULT ClsidFromProgId(std::string_view progId, CLSID* clsid);
// Whether anything is registered for the class.
bool IsClassRegistered(REFCLSID clsid);
// The program file the class's LocalServer32 key names, with any double
// quotation marks taken out; nullopt when the class names none.
std::optional<std::string> LocalServerOf(REFCLSID clsid);

// Writes CLSID\{clsid} (its name, the server as LocalServer32 and its
// ProgID) and the ProgID key that leads to it; a class without a ProgID gets
// the CLSID key alone. serverPath is the program file.
bool RegisterServerClass(REFCLSID clsid, const std::string& progId, const std::string& serverPath);
// Removes the CLSID key and the ProgID key when that names this class.
bool UnregisterServerClass(REFCLSID clsid, const std::string& progId);

}  // namespace corvant::com
