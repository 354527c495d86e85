/*
 * Connect creates the dispatch object from kProgId and, on failure, keeps a reason to show the
 * user. Every request goes through Request with a VTS type string that must match its arguments in
 * order, and answers kCallFailed when the invoke did not reach the server. LastProblem asks the
 * server for its own text without arguments.
 */
#include "app/com/TevraAdvancedRunClient.h"

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/localserver/LocalServerActivation.h"
#include "waveview/automation/AdvancedRunDispids.h"

using namespace corvant::waveview;

int CTevraAdvancedRunClient::Connect() {
  SCODE status = S_OK;
  if (COleDispatchDriver::CreateDispatch(kProgId, &status)) {
    m_connectProblem.clear();
    return 1;
  }
  // CO_E_CLASSSTRING means the ProgId has no registration; any other failure takes the problem the
  // local-server activation left behind, which may be empty.
  m_connectProblem = status == CO_E_CLASSSTRING ? std::string("the waveform viewer is not registered")
                                                : corvant::com::TakeLocalServerProblem();
  // The fallback keeps ConnectProblem non-empty after every failed Connect.
  if (m_connectProblem.empty()) m_connectProblem = "the waveform viewer could not be started";
  return 0;
}

int CTevraAdvancedRunClient::ConnectToRunning() {
  CLSID clsid;
  // With no CLSID for the ProgId, or no server running, this answers 0 without calling Connect, so
  // the previous connect problem text stays.
  if (FAILED(corvant::com::ClsidFromProgId(kProgId, &clsid)) || !corvant::com::IsLocalServerRunning(clsid)) return 0;
  return Connect();
}

long CTevraAdvancedRunClient::OpenTroubleshoot(const char* dataDirectory, const char* dataFile,
                                               const char* measurement) {
  return Request(kOpenTroubleshoot, VTS_BSTR VTS_BSTR VTS_BSTR, dataDirectory, dataFile, measurement);
}

long CTevraAdvancedRunClient::Disconnect() { return Request(kDisconnect, VTS_NONE); }

long CTevraAdvancedRunClient::ShowTraces(const char* text1, const char* text2, const char* text3, const char* text4,
                                         const char* text5, const char* text6, short mode) {
  // Six BSTRs then one I2, in the same order as the arguments after it; changing one side without
  // the other mismatches the call.
  return Request(kShowTraces, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_I2, text1, text2, text3,
                        text4, text5, text6, mode);
}

long CTevraAdvancedRunClient::ShowPlot(const char* dataFile, const char* text, short flag, const char* text2) {
  return Request(kShowPlot, VTS_BSTR VTS_BSTR VTS_I2 VTS_BSTR, dataFile, text, flag, text2);
}

long CTevraAdvancedRunClient::RunEnded(const char* reason) { return Request(kRunEnded, VTS_BSTR, reason); }

bool CTevraAdvancedRunClient::LastProblem(std::string& text) {
  return InvokeMethod(kLastProblem, DISPATCH_METHOD, VT_BSTR, &text, VTS_NONE) != 0;
}
