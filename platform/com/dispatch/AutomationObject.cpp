#include "platform/com/dispatch/AutomationObject.h"

namespace corvant::com {

LPDISPATCH AutomationObject::GetIDispatch(BOOL bAddRef) {
  if (!automation_) return nullptr;
  if (bAddRef) InternalAddRef();
  return &dispatch_;
}

ULONG AutomationObject::InternalAddRef() { return references_.fetch_add(1) + 1; }

ULONG AutomationObject::InternalRelease() {
  const ULONG remaining = references_.fetch_sub(1) - 1;
  if (remaining == 0) OnFinalRelease();
  return remaining;
}

HRESULT AutomationObject::ExternalQueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const IID& own = GetDispatchInterface().Iid();
  const bool answered = riid == IID_IUnknown || riid == IID_IDispatch || (own != IID_NULL && riid == own);
  if (!automation_ || !answered) return E_NOINTERFACE;
  *object = GetIDispatch(TRUE);
  return S_OK;
}

const DispatchInterface& AutomationObject::GetDispatchInterface() const { return EmptyDispatchInterface(); }

void AutomationObject::OnFinalRelease() { delete this; }

HRESULT AutomationObject::Dispatch::QueryInterface(REFIID riid, void** object) {
  return owner_.ExternalQueryInterface(riid, object);
}

ULONG AutomationObject::Dispatch::AddRef() { return owner_.ExternalAddRef(); }

ULONG AutomationObject::Dispatch::Release() { return owner_.ExternalRelease(); }

HRESULT AutomationObject::Dispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  // The interface is described by the type library the program carries, not
  // through type-information objects.
  *count = 0;
  return S_OK;
}

HRESULT AutomationObject::Dispatch::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) {
  if (typeInfo) *typeInfo = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT AutomationObject::Dispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return owner_.GetDispatchInterface().GetIDsOfNames(names, count, ids);
}

HRESULT AutomationObject::Dispatch::Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                           VARIANT* result, EXCEPINFO* exception, UINT* argError) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  // A member may let go of the caller's last reference; the object stays
  // until the call is over.
  owner_.InternalAddRef();
  HRESULT hr = owner_.GetDispatchInterface().Invoke(owner_, member, flags, params, result, exception, argError);
  owner_.InternalRelease();
  return hr;
}

}  // namespace corvant::com
