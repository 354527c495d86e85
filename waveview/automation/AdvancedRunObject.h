#pragma once
// The advanced-run object the viewer serves to the program: made through its
// class factory (ProgID "Kelvo.TevraAdvancedRun.16.6.0") for each client
// that connects, it carries the client's requests to the viewer's session.
// Each member answers 0 when done, else a ViewerResult code.
//
//   DISPID 3  OpenTroubleshoot(data folder, data file, measurement)
//   DISPID 4  Disconnect()
//   DISPID 5  ShowTraces(simulation files, traces, sections, reference files,
//                        reference waveforms, data files, mode)
//   DISPID 6  ShowPlot(data file, trace, flag, runs)
//   DISPID 7  LastProblem(): what the object's last request could not show,
//             in the viewer's own words; empty after one that showed all
//   DISPID 8  RunEnded(reason): the run the viewer was told to wait for has
//             ended without data to show; the reason is empty for a run
//             that did not fail
//
// Every object holds the application while it lives, so a viewer started
// for automation ends once no client holds an object and no window is shown.

#include <atomic>
#include <string>

#include "platform/com/dispatch/AutomationObject.h"
#include "platform/com/dispatch/TypeLibrary.h"
#include "waveview/automation/AdvancedRunDispids.h"

namespace corvant::waveview {

inline constexpr CLSID CLSID_TevraAdvancedRun = com::GuidLiteral("{C1722A0A-9155-4914-A855-A0E3CBA37200}");
inline constexpr IID IID_ITevraAdvancedRun = com::GuidLiteral("{3E5B7A61-0C2D-4F8B-9A17-5D42C8E6B903}");
inline constexpr GUID LIBID_Waveview = com::GuidLiteral("{8F2C4D19-6B3E-4A75-B0C8-E1D7A9F45236}");
inline constexpr const char* kAdvancedRunProgId = "Kelvo.TevraAdvancedRun.16.6.0";
// The viewer's own name on the session bus.
inline constexpr const char* kViewerBusName = "org.corvant.Waveview";

class CWaveviewAdvancedRun : public com::AutomationObject {
 public:
  CWaveviewAdvancedRun();
  ~CWaveviewAdvancedRun() override;

  long OpenTroubleshoot(const char* dataFolder, const char* dataFile, const char* measurement);
  long Disconnect();
  long ShowTraces(const char* simulationFiles, const char* traces, const char* sections, const char* references,
                  const char* referenceWaveforms, const char* dataFiles, short mode);
  long ShowPlot(const char* dataFile, const char* trace, short flag, const char* runs);
  std::string LastProblem() const { return problem_; }
  long RunEnded(const char* reason);

  // How many objects were ever made in this process.
  static int MadeCount() { return s_made.load(); }

 protected:
  const com::DispatchInterface& GetDispatchInterface() const override;

 private:
  // The session's answer to a request, keeping what it could not show.
  long Answered(long result);

  static std::atomic<int> s_made;
  std::string problem_;
};

const com::DispatchInterface& AdvancedRunInterface();
const com::TypeLibrary& WaveviewTypeLibrary();

}  // namespace corvant::waveview
