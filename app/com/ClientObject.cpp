/*
 * Builds failure texts for automation calls: LastFailureText prefers the server's description,
 * prefixed by its source, else the hexadecimal status; Failed writes one error line naming the
 * DISPID and returns 0, which InvokeMethod passes back as failure.
 */
#include "app/com/ClientObject.h"

#include <cstdio>

#include "app/status/StatusOutput.h"

namespace {

std::string StatusText(HRESULT status) {
  char code[32];
  std::snprintf(code, sizeof code, "error 0x%08X", static_cast<unsigned>(status));
  return code;
}

}  // namespace

std::string CClientObject::LastFailureText() const {
  const corvant::com::DispatchFailure& failure = LastFailure();
  if (failure.status == S_OK) return {};
  if (failure.description.empty()) return StatusText(failure.status);
  return failure.source.empty() ? failure.description : failure.source + ": " + failure.description;
}

int CClientObject::Failed(DISPID dispid, HRESULT status) {
  std::string text = "The automation call " + std::to_string(dispid) + " failed: ";
  if (!m_lpDispatch) text += "the server is not connected";
  else if (LastFailure().status == status) text += LastFailureText();
  else text += StatusText(status);
  corvant::app::PrintOutput(OutputError, text.c_str());
  return 0;
}
