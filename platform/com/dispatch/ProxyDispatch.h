#pragma once
// The IUnknown and type-information half of a dispatch proxy: a client's
// stand-in for an object that lives elsewhere (another apartment, another
// process). It answers for IUnknown, IDispatch and the object's own
// interface, counts references from any thread and, on the last release,
// gives the remote reference back before it deletes itself. Proxies carry no
// type information: clients bind members by name.

#include <atomic>

#include "platform/com/types/Dispatch.h"

namespace corvant::com {

class ProxyDispatch : public IDispatch {
 public:
  explicit ProxyDispatch(const IID& iid) : iid_(iid) {}

  HRESULT QueryInterface(REFIID riid, void** object) final {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != iid_) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  ULONG AddRef() final { return references_.fetch_add(1) + 1; }
  ULONG Release() final {
    const ULONG remaining = references_.fetch_sub(1) - 1;
    if (remaining == 0) {
      GiveBack();
      delete this;
    }
    return remaining;
  }
  HRESULT GetTypeInfoCount(UINT* count) final {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) final {
    if (typeInfo) *typeInfo = nullptr;
    return DISP_E_BADINDEX;
  }

 protected:
  virtual ~ProxyDispatch() = default;
  // Releases the object's reference where it lives.
  virtual void GiveBack() = 0;

 private:
  IID iid_;
  std::atomic<ULONG> references_{1};
};

}  // namespace corvant::com
