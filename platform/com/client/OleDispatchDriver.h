#pragma once
// The framework's dispatch driver: the client side of an automation server.
// It holds the server object's IDispatch and calls its members by DISPID.
// Nothing is thrown: a call answers with its status, and when the server
// raised a dispatch exception its account stays in LastFailure().
//
//   COleDispatchDriver driver;
//   if (!driver.CreateDispatch("Maker.Server.1")) ...   // not installed: FALSE
//   long state = 0, result = 0;
//   static const BYTE params[] = VTS_PI4 VTS_BSTR;
//   HRESULT hr = driver.InvokeHelper(3, DISPATCH_METHOD, VT_I4, &result, params, &state, "text");

#include <string>
#include <utility>
#include <vector>

#include "platform/com/client/DriverArgument.h"

// Parameter-info bytes: one per argument, the argument's VARTYPE, with 0x40
// for a reference (an out argument).
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_PI4 "\x43"
#define VTS_PBSTR "\x48"
#define VTS_NONE ""

namespace corvant::com {
// What the last failed call of a driver reported.
struct DispatchFailure {
  HRESULT status = S_OK;
  // From the server's dispatch exception (DISP_E_EXCEPTION).
  SCODE scode = S_OK;
  WORD code = 0;
  std::string source;
  std::string description;
  // The argument the server refused (DISP_E_TYPEMISMATCH and the like),
  // counted from the first.
  UINT argument = 0;
};
}  // namespace corvant::com

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE)
      : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease) {}
  virtual ~COleDispatchDriver() { ReleaseDispatch(); }
  COleDispatchDriver(const COleDispatchDriver&) = delete;
  COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

  // Creates the server object; FALSE when the class is not registered, its
  // server cannot be reached, or it has no IDispatch. pError gets the status.
  BOOL CreateDispatch(REFCLSID clsid, SCODE* pError = nullptr);
  BOOL CreateDispatch(LPCTSTR lpszProgID, SCODE* pError = nullptr);
  void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
  LPDISPATCH DetachDispatch();
  void ReleaseDispatch();

  // Calls the member: vtRet and pvRet give the result (VT_EMPTY and nullptr
  // for none; LONG* or long* for VT_I4 (or VT_BOOL), SHORT* for VT_I2,
  // double* for VT_R8, bool* for VT_BOOL, std::string* for VT_BSTR), the
  // parameter-info bytes one type per argument, then the arguments in order:
  // numbers, bools and texts by value (converted to the byte's type), a
  // VARIANT for VTS_VARIANT, LONG*/long* for VTS_PI4 and std::string* for
  // VTS_PBSTR.
  // Out arguments and the result are written only when the call succeeded.
  template <class Ret, class... Args>
  HRESULT InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, Ret pvRet, const BYTE* pbParamInfo,
                       Args&&... args);
  template <class Ret, class... Args>
  HRESULT InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, Ret pvRet, const char* pbParamInfo,
                       Args&&... args) {
    return InvokeHelper(dwDispID, wFlags, vtRet, pvRet, reinterpret_cast<const BYTE*>(pbParamInfo),
                        std::forward<Args>(args)...);
  }

  const corvant::com::DispatchFailure& LastFailure() const { return m_lastFailure; }

  LPDISPATCH m_lpDispatch = nullptr;
  BOOL m_bAutoRelease = TRUE;

 private:
  HRESULT Fail(HRESULT status, UINT argument = 0);
  // The argument types the bytes name; false for a byte that names none.
  static bool DecodeParamInfo(const BYTE* info, std::vector<VARTYPE>* types);
  // Makes the call with the prepared arguments; on success result holds
  // the result converted to vtRet.
  HRESULT Call(DISPID id, WORD flags, VARTYPE vtRet, corvant::com::driver::Argument* args, size_t count,
               VARIANT* result);

  corvant::com::DispatchFailure m_lastFailure;
};

template <class Ret, class... Args>
HRESULT COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, Ret pvRet,
                                         const BYTE* pbParamInfo, Args&&... args) {
  std::vector<VARTYPE> types;
  if (!DecodeParamInfo(pbParamInfo, &types)) return Fail(DISP_E_BADVARTYPE);
  if (types.size() != sizeof...(Args)) return Fail(DISP_E_BADPARAMCOUNT);
  if (!corvant::com::driver::ResultFits<Ret>(vtRet) || (pvRet == nullptr) != (vtRet == VT_EMPTY))
    return Fail(DISP_E_TYPEMISMATCH);
  corvant::com::driver::Argument prepared[sizeof...(Args) + 1];
  HRESULT hr = S_OK;
  UINT index = 0;
  ((SUCCEEDED(hr) ? (hr = prepared[index].Prepare(types[index], std::forward<Args>(args)), ++index) : index), ...);
  if (FAILED(hr)) return Fail(hr, index - 1);
  corvant::com::Variant result;
  hr = Call(dwDispID, wFlags, vtRet, prepared, sizeof...(Args), result.get());
  if (FAILED(hr)) return hr;
  corvant::com::driver::StoreResult(*result.get(), pvRet);
  return hr;
}
