#pragma once
// The base of the program's automation clients (the simulation manager's
// and the simulator's advanced-run server's). It makes the server object by
// ProgID and calls its members by DISPID, and turns every failed call (a
// dispatch exception of the server, a server that has gone, arguments the
// server refused) into a plain failed result with an error line in the
// output window, so that no automation error reaches a caller as anything
// but a status.

#include <string>
#include <utility>

#include "platform/com/client/OleDispatchDriver.h"

class CClientObject : public COleDispatchDriver {
 public:
  CClientObject() = default;
  // Releases the server's dispatch interface.
  ~CClientObject() override = default;

  // The result of a client method whose call failed: 0 means success for
  // every member the program calls, so a failure can never read as one.
  static constexpr long kCallFailed = 1;

  // Makes the server object; false when the class is not registered or its
  // server cannot be started. Nothing is reported: callers say what failed.
  bool CreateDispatch(LPCTSTR lpszProgID) { return COleDispatchDriver::CreateDispatch(lpszProgID) != FALSE; }

  // Calls the member: 1 when the call went through (the result written), 0
  // when it failed (the result untouched, the failure in the output window).
  template <class Ret, class... Args>
  int InvokeMethod(DISPID dispid, WORD flags, VARTYPE vtRet, Ret pvRet, const char* paramInfo, Args&&... args) {
    if (!m_lpDispatch) return Failed(dispid, E_POINTER);
    const HRESULT hr = InvokeHelper(dispid, flags, vtRet, pvRet, paramInfo, std::forward<Args>(args)...);
    return SUCCEEDED(hr) ? 1 : Failed(dispid, hr);
  }

  // A method with a long result, as every client wrapper calls it: the
  // server's result, or kCallFailed when the call failed.
  template <class... Args>
  long CallLongMethod(DISPID dispid, const char* paramInfo, Args&&... args) {
    long result = kCallFailed;
    if (!InvokeMethod(dispid, DISPATCH_METHOD, VT_I4, &result, paramInfo, std::forward<Args>(args)...))
      return kCallFailed;
    return result;
  }

  // The text of the last failure: the server's own account when it raised a
  // dispatch exception, else the status; empty before any failure.
  std::string LastFailureText() const;

 private:
  // Writes the failure to the output window; 0.
  int Failed(DISPID dispid, HRESULT status);
};
