#pragma once
// IUnknown: every object of the model counts its references and answers the
// interfaces it has by their IIDs. RefPtr holds one reference.

#include <utility>

#include "platform/com/types/Guid.h"

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

inline constexpr IID IID_IUnknown = corvant::com::GuidLiteral("{00000000-0000-0000-C000-000000000046}");

namespace corvant::com {

// One reference to an object of the model, released when the holder goes.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  // Adopts a reference the caller already holds.
  static RefPtr Adopt(T* object) {
    RefPtr held;
    held.object_ = object;
    return held;
  }
  // Takes a reference of its own.
  static RefPtr Share(T* object) {
    if (object) object->AddRef();
    return Adopt(object);
  }
  RefPtr(const RefPtr& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~RefPtr() {
    if (object_) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(object_, nullptr); }
  // For functions that return a new reference through an out pointer.
  T** Receive() {
    *this = RefPtr();
    return &object_;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace corvant::com
