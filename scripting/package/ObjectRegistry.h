#pragma once
// The registry of the package's live objects, shared by every interpreter of
// the process: the helper objects that scripts make (cells, vectors, maps)
// and the interpreters that the package entered. Each gets a handle that is
// never handed out again while the process lives, so the text of an object
// that is gone, or a text that no object had, finds nothing and never
// reaches memory.
//
// The registry also keeps which objects an object command owns (the
// ownership registry): such an object is freed when its owning command is
// deleted, unless a delete command freed it first. Freeing takes the object
// out of the registry, so no object is freed twice.
//
// Every interpreter that uses it belongs to the thread that entered the
// package into it; the registry takes no lock.

#include <tcl.h>

#include <memory>
#include <unordered_map>

#include "scripting/package/ObjectText.h"

namespace corvanta {

// A helper object; Boxed<T> holds one value of a helper type.
class HelperObject {
 public:
  virtual ~HelperObject() = default;
};

template <class T>
class Boxed : public HelperObject {
 public:
  Boxed() = default;
  explicit Boxed(T initial) : value(std::move(initial)) {}
  T value{};
};

class ObjectRegistry {
 public:
  static ObjectRegistry& Instance();

  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // Takes the object in under a new handle; kind is a cell, vector or map kind.
  Handle Add(Kind kind, std::unique_ptr<HelperObject> object);
  // The object of the handle when it is of the kind; null otherwise.
  HelperObject* Find(Handle handle, Kind kind) const;
  // Frees the object; false when the handle names no helper object.
  bool Free(Handle handle);
  // Frees every helper object (at the process's exit).
  void FreeAll();

  // The handle of the interpreter, registered on first use; it leaves the
  // registry when the interpreter is deleted.
  Handle RegisterInterp(Tcl_Interp* interp);
  // The interpreter of the handle, when it is alive and belongs to the
  // calling thread; null otherwise.
  Tcl_Interp* FindInterp(Handle handle) const;

  // Ownership: only a live helper object can be owned.
  void SetOwned(Handle handle, bool owned);
  bool IsOwned(Handle handle) const;

 private:
  ObjectRegistry() = default;
  struct Entry {
    Kind kind;
    std::unique_ptr<HelperObject> object;
    Tcl_Interp* interp = nullptr;
    Tcl_ThreadId thread = nullptr;
    bool owned = false;
  };
  Handle NextHandle();
  static void ForgetInterp(ClientData clientData, Tcl_Interp* interp);

  std::unordered_map<Handle, Entry> m_entries;
  Handle m_next = 0;
};

}  // namespace corvanta
