#include "scripting/package/ObjectRegistry.h"

namespace corvanta {

namespace {

// The interpreter's handle, kept with the interpreter.
constexpr const char* kInterpHandleKey = "corvanta::handle";

}  // namespace

ObjectRegistry& ObjectRegistry::Instance() {
  // Never destroyed: object commands of interpreters deleted late in the
  // process's exit still find it. Its objects are freed by FreeAll.
  static auto* registry = new ObjectRegistry;
  return *registry;
}

Handle ObjectRegistry::NextHandle() {
  // 0 is never a handle; after four thousand million handles the count
  // starts again, past the handles still in use.
  do {
    ++m_next;
  } while (m_next == 0 || m_entries.count(m_next) != 0);
  return m_next;
}

Handle ObjectRegistry::Add(Kind kind, std::unique_ptr<HelperObject> object) {
  const Handle handle = NextHandle();
  m_entries.emplace(handle, Entry{kind, std::move(object)});
  return handle;
}

HelperObject* ObjectRegistry::Find(Handle handle, Kind kind) const {
  const auto found = m_entries.find(handle);
  if (found == m_entries.end() || found->second.kind != kind) return nullptr;
  return found->second.object.get();
}

bool ObjectRegistry::Free(Handle handle) {
  const auto found = m_entries.find(handle);
  if (found == m_entries.end() || !found->second.object) return false;
  // Out of the registry before the object goes, so nothing reached from its
  // destructor finds it half freed.
  std::unique_ptr<HelperObject> object = std::move(found->second.object);
  m_entries.erase(found);
  return true;
}

void ObjectRegistry::FreeAll() {
  for (auto entry = m_entries.begin(); entry != m_entries.end();) {
    if (entry->second.object) {
      entry = m_entries.erase(entry);
    } else {
      ++entry;
    }
  }
}

Handle ObjectRegistry::RegisterInterp(Tcl_Interp* interp) {
  if (auto* known = static_cast<Handle*>(Tcl_GetAssocData(interp, kInterpHandleKey, nullptr))) return *known;
  const Handle handle = NextHandle();
  m_entries.emplace(handle, Entry{Kind::kInterp, nullptr, interp, Tcl_GetCurrentThread()});
  Tcl_SetAssocData(interp, kInterpHandleKey, &ObjectRegistry::ForgetInterp, new Handle(handle));
  return handle;
}

void ObjectRegistry::ForgetInterp(ClientData clientData, Tcl_Interp*) {
  auto* handle = static_cast<Handle*>(clientData);
  Instance().m_entries.erase(*handle);
  delete handle;
}

Tcl_Interp* ObjectRegistry::FindInterp(Handle handle) const {
  const auto found = m_entries.find(handle);
  if (found == m_entries.end() || found->second.kind != Kind::kInterp) return nullptr;
  if (found->second.thread != Tcl_GetCurrentThread() || Tcl_InterpDeleted(found->second.interp)) return nullptr;
  return found->second.interp;
}

void ObjectRegistry::SetOwned(Handle handle, bool owned) {
  const auto found = m_entries.find(handle);
  if (found != m_entries.end() && found->second.object) found->second.owned = owned;
}

bool ObjectRegistry::IsOwned(Handle handle) const {
  const auto found = m_entries.find(handle);
  return found != m_entries.end() && found->second.owned;
}

}  // namespace corvanta
