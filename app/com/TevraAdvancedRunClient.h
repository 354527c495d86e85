#pragma once
// The automation client of the simulator's advanced-run server (the
// waveform viewer serves it): opens a run in the simulator for
// troubleshooting, shows traces and plots in the waveform viewer, and closes
// what it showed. Every wrapper answers the server's result, 0 for success,
// or 1 when the call failed.

#include <string>

#include "app/com/ClientObject.h"

class CTevraAdvancedRunClient : public CClientObject {
 public:
  static constexpr const char* kProgId = "Kelvo.TevraAdvancedRun.16.6.0";

  // Makes the server object; non-zero on success.
  int Connect();
  // The same with a viewer that runs already; none is started.
  int ConnectToRunning();
  // Why the last Connect failed, as a user is told it.
  const std::string& ConnectProblem() const { return m_connectProblem; }

  // The run's data folder and data file, and the measurement to show.
  long OpenTroubleshoot(const char* dataDirectory, const char* dataFile, const char* measurement);
  // Closes what the server shows for this client.
  long Disconnect();
  // The six texts of a traces request, in the caller's order, and the mode.
  long ShowTraces(const char* text1, const char* text2, const char* text3, const char* text4, const char* text5,
                  const char* text6, short mode);
  long ShowPlot(const char* dataFile, const char* text, short flag, const char* text2);
  // The run the viewer was told to wait for has ended without data for it;
  // the reason is empty for a run that did not fail.
  long RunEnded(const char* reason);
  // Whether the last of the five calls above reached the server (its
  // result is then the server's own).
  bool Reached() const { return m_bReached; }
  // What the server's last request could not show, in its own words; false
  // when the server cannot be asked (it has gone).
  bool LastProblem(std::string& text);

 private:
  template <class... Args>
  long Request(DISPID dispid, const char* paramInfo, Args&&... args) {
    long result = kCallFailed;
    m_bReached = InvokeMethod(dispid, DISPATCH_METHOD, VT_I4, &result, paramInfo, std::forward<Args>(args)...) != 0;
    return m_bReached ? result : kCallFailed;
  }

  std::string m_connectProblem;
  bool m_bReached = false;
};
