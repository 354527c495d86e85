/*
 * Wraps one IDispatch pointer. Create, Attach, Detach and Release manage it, and m_bAutoRelease
 * decides whether releasing it calls Release. Call packs prepared Arguments into DISPPARAMS,
 * invokes, converts the result to the declared type and writes out arguments back, recording any
 * failure in m_lastFailure and clearing it on success.
 */
#include "platform/com/client/OleDispatchDriver.h"

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/activation/ClassTable.h"

namespace {
// The bit of a parameter-info byte that marks a by-reference parameter; the other bits are its
// VARTYPE.
constexpr BYTE kByReference = 0x40;
}  // namespace

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, SCODE* pError) {
  ReleaseDispatch();
  LPDISPATCH dispatch = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL & ~CLSCTX_REMOTE_SERVER, IID_IDispatch,
                                reinterpret_cast<LPVOID*>(&dispatch));
  // pError receives the status on success as well.
  if (pError) *pError = hr;
  if (FAILED(hr)) return FALSE;
  AttachDispatch(dispatch, TRUE);
  return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR lpszProgID, SCODE* pError) {
  CLSID clsid;
  HRESULT hr = lpszProgID ? corvant::com::ClsidFromProgId(lpszProgID, &clsid) : E_INVALIDARG;
  if (FAILED(hr)) {
    if (pError) *pError = hr;
    return FALSE;
  }
  return CreateDispatch(clsid, pError);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease) {
  ReleaseDispatch();
  m_lpDispatch = lpDispatch;
  m_bAutoRelease = bAutoRelease;
}

// Releases nothing; the caller now holds the reference.
LPDISPATCH COleDispatchDriver::DetachDispatch() { return std::exchange(m_lpDispatch, nullptr); }

void COleDispatchDriver::ReleaseDispatch() {
  // Cleared before Release, so the driver never holds a released pointer.
  LPDISPATCH dispatch = std::exchange(m_lpDispatch, nullptr);
  if (dispatch && m_bAutoRelease) dispatch->Release();
}

HRESULT COleDispatchDriver::Fail(HRESULT status, UINT argument) {
  m_lastFailure = corvant::com::DispatchFailure();
  m_lastFailure.status = status;
  m_lastFailure.argument = argument;
  return status;
}

bool COleDispatchDriver::DecodeParamInfo(const BYTE* info, std::vector<VARTYPE>* types) {
  // info is a zero-terminated byte string, and null means no parameters; a byte of 0x40 | VT_I4
  // decodes to VT_BYREF | VT_I4.
  for (const BYTE* byte = info; byte && *byte; ++byte) {
    const VARTYPE base = *byte & ~kByReference;
    const VARTYPE type = (*byte & kByReference) ? (VT_BYREF | base) : base;
    // A by-value VARIANT parameter takes any value.
    const bool known = type == VT_VARIANT || corvant::com::IsKnownVarType(type);
    // An empty or null base is refused, by reference too.
    if (!known || base == VT_EMPTY || base == VT_NULL) return false;
    types->push_back(type);
  }
  return true;
}

HRESULT COleDispatchDriver::Call(DISPID id, WORD flags, VARTYPE vtRet, corvant::com::driver::Argument* args,
                                 size_t count, VARIANT* result) {
  if (!m_lpDispatch) return Fail(E_POINTER);
  // The callee takes its arguments last one first.
  std::vector<VARIANT> reversed(count);
  // args[0] lands last, where the callee expects the first argument.
  for (size_t i = 0; i < count; ++i) reversed[count - 1 - i] = args[i].Value();
  DISPID putId = DISPID_PROPERTYPUT;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  // A property put passes its value as the one named argument DISPID_PROPERTYPUT.
  DISPPARAMS params{reversed.data(), put ? &putId : nullptr, static_cast<UINT>(count), put ? 1u : 0u};
  EXCEPINFO exception;
  UINT argError = 0;
  HRESULT hr = m_lpDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                    vtRet == VT_EMPTY ? nullptr : result, &exception, &argError);
  if (FAILED(hr)) {
    // argError counts in the reversed array, so it is mapped back to the caller's order: with
    // three arguments, argError 0 is argument 2; an index out of range reports 0.
    Fail(hr, argError < count ? static_cast<UINT>(count) - 1 - argError : 0);
    if (hr == DISP_E_EXCEPTION) {
      m_lastFailure.scode = exception.scode;
      m_lastFailure.code = exception.wCode;
      m_lastFailure.source = corvant::com::BstrText(exception.bstrSource);
      m_lastFailure.description = corvant::com::BstrText(exception.bstrDescription);
    }
    corvant::com::ClearExcepInfo(&exception);
    return hr;
  }
  corvant::com::ClearExcepInfo(&exception);
  if (vtRet != VT_EMPTY && vtRet != VT_VARIANT) {
    // The result is converted in place; VT_VARIANT keeps whatever type came back.
    if (HRESULT converted = VariantChangeType(result, result, 0, vtRet); FAILED(converted)) return Fail(converted);
  }
  // Out values reach the caller's variables only after the call and the conversion succeeded.
  for (size_t i = 0; i < count; ++i) args[i].WriteBack();
  m_lastFailure = corvant::com::DispatchFailure();
  return hr;
}
