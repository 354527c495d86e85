/*
 * Serves the viewer's automation object: each member looks up the current ViewerSession, forwards
 * its arguments to it, and passes the session's answer through Answered, which records what could
 * not be shown for LastProblem. Without a session, the requests that carry data answer
 * kBadRequest, while Disconnect and RunEnded answer kShown. One static dispatch table maps each
 * dispatch id to its member and its parameter names, and the type library lists the class with
 * that same table. Each object holds the application locked from construction to destruction.
 */
#include "waveview/automation/AdvancedRunObject.h"

#include "platform/com/apartment/OleApp.h"
#include "platform/com/dispatch/DispatchMethod.h"
#include "waveview/automation/ViewerSession.h"

namespace corvant::waveview {

// Counts constructions only; it is never decremented.
std::atomic<int> CWaveviewAdvancedRun::s_made{0};

CWaveviewAdvancedRun::CWaveviewAdvancedRun() {
  EnableAutomation();
  // Paired with the unlock in the destructor, so the application stays up while any object lives.
  AfxOleLockApp();
  ++s_made;
}

CWaveviewAdvancedRun::~CWaveviewAdvancedRun() { AfxOleUnlockApp(); }

long CWaveviewAdvancedRun::Answered(long result) {
  const ViewerSession* session = ViewerSession::Current();
  // No session gives the closing text, kShown clears the problem, and any other answer takes the
  // session's own last problem. E.g. OpenTroubleshoot without a session answers kBadRequest with
  // "The viewer is closing.".
  problem_ = !session ? "The viewer is closing." : result == kShown ? "" : session->LastProblem();
  return result;
}

long CWaveviewAdvancedRun::OpenTroubleshoot(const char* dataFolder, const char* dataFile, const char* measurement) {
  ViewerSession* session = ViewerSession::Current();
  return Answered(session ? session->OpenTroubleshoot(dataFolder, dataFile, measurement) : kBadRequest);
}

long CWaveviewAdvancedRun::Disconnect() {
  ViewerSession* session = ViewerSession::Current();
  // Without a session there is nothing to disconnect, so the answer is kShown and the problem is
  // cleared.
  return Answered(session ? session->Disconnect() : kShown);
}

long CWaveviewAdvancedRun::ShowTraces(const char* simulationFiles, const char* traces, const char* sections,
                                      const char* references, const char* referenceWaveforms, const char* dataFiles,
                                      short mode) {
  ViewerSession* session = ViewerSession::Current();
  if (!session) return Answered(kBadRequest);
  // The seven arguments become one request in their parameter order.
  return Answered(
      session->ShowTraces({simulationFiles, traces, sections, references, referenceWaveforms, dataFiles, mode}));
}

long CWaveviewAdvancedRun::ShowPlot(const char* dataFile, const char* trace, short flag, const char* runs) {
  ViewerSession* session = ViewerSession::Current();
  return Answered(session ? session->ShowPlot(dataFile, trace, flag, runs) : kBadRequest);
}

long CWaveviewAdvancedRun::RunEnded(const char* reason) {
  ViewerSession* session = ViewerSession::Current();
  return Answered(session ? session->RunEnded(reason) : kShown);
}

const com::DispatchInterface& CWaveviewAdvancedRun::GetDispatchInterface() const { return AdvancedRunInterface(); }

const com::DispatchInterface& AdvancedRunInterface() {
  using com::DispMethod;
  // Built once on the first call. The names after each dispatch id are the member's parameter
  // names, in order, so they must match the member's signature.
  static const com::DispatchInterface advancedRun(
      "ITevraAdvancedRun", IID_ITevraAdvancedRun,
      {
          DispMethod<&CWaveviewAdvancedRun::OpenTroubleshoot>(kOpenTroubleshoot, "OpenTroubleshoot", "dataFolder",
                                                               "dataFile", "measurement"),
          DispMethod<&CWaveviewAdvancedRun::Disconnect>(kDisconnect, "Disconnect"),
          DispMethod<&CWaveviewAdvancedRun::ShowTraces>(kShowTraces, "ShowTraces", "simulationFiles", "traces",
                                                         "sections", "references", "referenceWaveforms", "dataFiles",
                                                         "mode"),
          DispMethod<&CWaveviewAdvancedRun::ShowPlot>(kShowPlot, "ShowPlot", "dataFile", "trace", "flag", "runs"),
          DispMethod<&CWaveviewAdvancedRun::LastProblem>(kLastProblem, "LastProblem"),
          DispMethod<&CWaveviewAdvancedRun::RunEnded>(kRunEnded, "RunEnded", "reason"),
      });
  return advancedRun;
}

const com::TypeLibrary& WaveviewTypeLibrary() {
  // Refers to the same interface object that GetDispatchInterface returns.
  static const com::TypeLibrary library("CorvantWaveview", LIBID_Waveview,
                                        {{"TevraAdvancedRun", CLSID_TevraAdvancedRun, &AdvancedRunInterface()}});
  return library;
}

}  // namespace corvant::waveview
