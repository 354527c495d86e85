/*
 * Wraps the simulation manager's dispatch members. Each wrapper calls CallLongMethod with the
 * member's dispatch id and a VTS list naming its parameter types, and passes back the long that
 * comes of the call. IsInstalled and Connect find and create the object by its ProgId.
 */
#include "app/run/QXSimMgrClient.h"

#include "platform/com/activation/ClassRegistration.h"

namespace {
// Each id has to match the member's id in the server's dispatch interface.
enum SimMgrDispid : DISPID {
  kGetSimulationState = 3,
  kShowSimulationList = 6,
  kStopSimulation = 10,
  kPauseSimulation = 11,
  kGetRunPromptChoice = 13,
  kSetRunPromptChoice = 14,
  kRegister = 21,
  kUnregister = 22,
  kSetRunStatus = 23,
};
}  // namespace

long CSimMgrClient::GetSimulationState(long* first, long* second, long* third, long* fourth) {
  // VTS_PI4 passes each long by address, so the server writes the four state values into the
  // caller's variables.
  return CallLongMethod(kGetSimulationState, VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4, first, second, third, fourth);
}

long CSimMgrClient::ShowSimulationList() { return CallLongMethod(kShowSimulationList, VTS_NONE); }

long CSimMgrClient::StopSimulation() { return CallLongMethod(kStopSimulation, VTS_NONE); }

long CSimMgrClient::PauseSimulation() { return CallLongMethod(kPauseSimulation, VTS_NONE); }

long CSimMgrClient::GetRunPromptChoice(long* promptFlag, long* choice) {
  return CallLongMethod(kGetRunPromptChoice, VTS_PI4 VTS_PI4, promptFlag, choice);
}

long CSimMgrClient::SetRunPromptChoice(long promptFlag, long choice) {
  return CallLongMethod(kSetRunPromptChoice, VTS_I4 VTS_I4, promptFlag, choice);
}

long CSimMgrClient::Register(const char* profilePath, const char* statusText) {
  return CallLongMethod(kRegister, VTS_BSTR VTS_BSTR, profilePath, statusText);
}

long CSimMgrClient::Unregister() { return CallLongMethod(kUnregister, VTS_NONE); }

long CSimMgrClient::SetRunStatus(long state, const char* statusText) {
  return CallLongMethod(kSetRunStatus, VTS_I4 VTS_BSTR, state, statusText);
}

bool CQXSimMgrClient::IsInstalled() {
  CLSID clsid;
  // Only looks the ProgId up in the class registration; no object is created.
  return SUCCEEDED(corvant::com::ClsidFromProgId(kProgId, &clsid));
}

int CQXSimMgrClient::Connect() { return CreateDispatch(kProgId) ? 1 : 0; }
