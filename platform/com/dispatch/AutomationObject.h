#pragma once
// The automation part of an object the program serves: its reference count
// and its IDispatch, which calls the members of the object's dispatch
// interface. A served class derives from its framework base (CCmdTarget,
// CDocument) and from this, enables automation in its constructor and names
// its interface by overriding GetDispatchInterface:
//
//   class CLink : public CCmdTarget, public corvant::com::AutomationObject {
//    public:
//     CLink() { EnableAutomation(); }
//     long Stop();
//    protected:
//     const corvant::com::DispatchInterface& GetDispatchInterface() const override;
//   };
//
// The count starts at 1, the creator's reference. When the last reference
// goes, OnFinalRelease deletes the object. The object answers IUnknown,
// IDispatch and its interface's own IID, all with the same IDispatch.

#include <atomic>

#include "platform/com/dispatch/DispatchInterface.h"

namespace corvant::com {

class AutomationObject {
 public:
  AutomationObject() : dispatch_(*this) {}
  AutomationObject(const AutomationObject&) = delete;
  AutomationObject& operator=(const AutomationObject&) = delete;
  virtual ~AutomationObject() = default;

  void EnableAutomation() { automation_ = true; }
  // The object's IDispatch; null until automation is enabled.
  LPDISPATCH GetIDispatch(BOOL bAddRef);

  // Thread-safe. A release that takes the count to 0 calls OnFinalRelease.
  ULONG InternalAddRef();
  ULONG InternalRelease();
  ULONG ExternalAddRef() { return InternalAddRef(); }
  ULONG ExternalRelease() { return InternalRelease(); }
  HRESULT ExternalQueryInterface(REFIID riid, void** object);
  ULONG ReferenceCount() const { return references_.load(); }

 protected:
  // The members the object answers; the base has none.
  virtual const DispatchInterface& GetDispatchInterface() const;
  virtual void OnFinalRelease();

 private:
  class Dispatch final : public IDispatch {
   public:
    explicit Dispatch(AutomationObject& owner) : owner_(owner) {}
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override;

   private:
    AutomationObject& owner_;
  };

  Dispatch dispatch_;
  std::atomic<ULONG> references_{1};
  bool automation_ = false;
};

}  // namespace corvant::com
