/*
 * Carries out the calls the scripting package makes into the running program: opening, choosing,
 * reading and saving the active profile, running an analysis, and writing to the Tcl shell. Open,
 * save and run each keep a ScriptReports alive for the whole call, so the program's error boxes
 * become the returned error text instead of waiting for a click. Open and save write those kept
 * texts to the output window when they succeed. RunAnalysis starts a run and then serves GUI
 * events through ServeEventsUntil until the run ends or its manager is no longer the active one.
 * Failure is signalled by false, or a Saved value other than kYes, with *error filled.
 */
#include "scripting/program/ProgramHost.h"

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/document/CorvantDocTemplate.h"
#include "app/frame/MainFrame.h"
#include "app/frame/QXOutputWnd.h"
#include "app/manager/CorvantManager.h"
#include "app/start/CorvantApp.h"
#include "environment/TclPackageVersion.h"
#include "platform/mfc/GuiLoop.h"
#include "platform/tclhost/ZkTclShellInterface.h"
#include "platform/tclhost/ZkTclShellWindow.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/PathName.h"
#include "scripting/program/ScriptReports.h"

namespace corvanta::program {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProfileFilter = "Corvant Files (*.qxp)|*.qxp; *.drt|All Files (*.*)|*.*||";
constexpr const char* kProfileExtension = ".qxp";
constexpr const char* kSimulationProfileExtension = ".sim";

// How often a waiting script looks at the analysis.
constexpr int kRunPollMs = 50;

// Serves the program's events until the condition holds; false when the
// program is asked to end meanwhile (the request is passed on).
bool ServeEventsUntil(const std::function<bool()>& done) {
  corvant::mfc::GuiLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.Exit();
  });
  poll.start(kRunPollMs);
  // The condition is checked before the first Run, so a condition that already holds returns true
  // without entering the loop; after that it is checked again each time the timer makes Run
  // return.
  while (!done()) {
    if (loop.Run()) {
      PostQuitMessage(loop.QuitCode());
      return false;
    }
  }
  return true;
}

CQXOutputWnd* OutputWindow() {
  // Null when there is no main window or it is not a CMainFrame; callers then skip the output
  // window's error count.
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return frame ? frame->GetOutput() : nullptr;
}

// What went wrong: the boxes the program would have shown, or else the fallback.
std::string Reported(const ScriptReports& reports, const std::string& fallback) {
  const std::string text = reports.Text();
  return text.empty() ? fallback : text;
}

}  // namespace

std::string SimulationProfilesOfDesign(const std::string& designPath) {
  std::vector<std::string> names;
  std::error_code error;
  // A design path with no folder part has an empty parent, so the current directory is listed
  // instead.
  const fs::path folder = fs::path(corvant::platform::ToNativePath(designPath)).parent_path();
  // An error from the iterator ends the listing quietly: the names found so far are kept, and an
  // unreadable folder gives an empty list.
  for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() == kSimulationProfileExtension && entry->is_regular_file(error))
      names.push_back(entry->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string list;
  // For example, step.sim and response.sim give "response.sim|step.sim"; no match gives "".
  for (const std::string& name : names) list += (list.empty() ? "" : "|") + name;
  return list;
}

std::string ProgramHost::TevraQXVersion(Tcl_Interp* interp) { return GetTclPackageVersion(interp); }

void ProgramHost::DisplayLog(const std::string& text) {
  if (!AfxGetMainWnd()) return;
  if (CZkTclShellWindow* shell = CZkTclShellInterface::getTclWindow()) shell->CommandDisplay(text.c_str());
}

bool ProgramHost::OpenProfile(const std::string& path, const std::string& newProfileOfDesign, std::string* error) {
  CCorvantDocTemplate* docTemplate = GetProfileTemplate();
  if (!docTemplate || !AfxGetApp()) {
    *error = "The program has no profile template yet: " + path + " was not opened.";
    return false;
  }
  // Must exist before the open so that its boxes are caught; its destructor restores the previous
  // service on every return.
  ScriptReports reports;
  std::error_code ignored;
  // A new profile is made only when a design is named and the profile file does not exist yet. If
  // the design has no .sim files, the list is empty and the plain open is used.
  const std::string list = newProfileOfDesign.empty() || fs::exists(corvant::platform::ToNativePath(path), ignored)
                               ? std::string()
                               : SimulationProfilesOfDesign(newProfileOfDesign);
  const CDocument* document = list.empty() ? AfxGetApp()->OpenDocumentFile(path.c_str())
                                           : docTemplate->OpenDocumentFileEx(path.c_str(), list.c_str(), TRUE);
  if (!document) {
    *error = Reported(reports, "The profile " + path + " was not opened.");
    return false;
  }
  // The open succeeded, so any kept boxes are passed on rather than lost.
  reports.PassToOutput();
  return true;
}

bool ProgramHost::SelectProfile(std::string* path) {
  corvant::platform::FileDialogRequest request;
  request.open = true;
  request.title = "Open";
  request.filter = kProfileFilter;
  request.owner = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
  if (!corvant::platform::Interaction().ChooseFile(request, path)) return false;
  // A bare name gets .qxp ("picked" becomes "picked.qxp"); a name with any extension is kept as
  // chosen.
  if (fs::path(*path).extension().empty()) *path += kProfileExtension;
  return true;
}

std::string ProgramHost::ActiveProfilePath() {
  const CCorvantDoc* document = GetProfileDocument();
  return document ? document->GetPathName().str() : std::string();
}

std::vector<std::string> ProgramHost::SimulationProfileNames() {
  std::vector<std::string> names;
  if (const auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp())) app->GetSimulationProfileNames(names);
  return names;
}

bool ProgramHost::RunAnalysis(const std::string& analysis, std::string* error) {
  CCorvantManager* manager = GetActiveManager();
  if (!manager) {
    *error = "No profile is open: the " + analysis + " analysis was not run.";
    return false;
  }
  const int type = CCorvantManager::AnalysisTypeFromName(analysis.c_str());
  if (type == AnalysisNone) {
    *error = "\"" + analysis + "\" names no analysis: Optimizer, Sensitivity, MonteCarlo, Smoke or PPlot.";
    return false;
  }
  // A run already going is never joined or restarted.
  if (!manager->IsIdle()) {
    *error = "An analysis is running: the " + analysis + " analysis was not started.";
    return false;
  }
  const std::string name = CCorvantManager::GetAnalysisName(type).str();
  CQXOutputWnd* output = OutputWindow();
  // Counts taken before the start, so only what this run adds is judged.
  const int errorsBefore = output ? output->GetErrorCount() : 0;
  // Idle alone cannot end the wait, because the manager may still look idle just after StartRun.
  // The finished count must also have moved.
  const int finishedBefore = manager->GetFinishedRunCount();
  ScriptReports reports;
  manager->SetCurrentType(type);
  if (!manager->StartRun()) {
    *error = Reported(reports, "The " + name + " analysis could not be started.");
    return false;
  }
  // The profile may close meanwhile (the user closes it, or the program).
  const auto ended = [&] {
    // The pointer comparison comes first, so a manager that is no longer active is never
    // dereferenced.
    return GetActiveManager() != manager || (manager->GetFinishedRunCount() != finishedBefore && manager->IsIdle());
  };
  if (!ServeEventsUntil(ended) || GetActiveManager() != manager) {
    *error = "The profile was closed while the " + name + " analysis ran.";
    return false;
  }
  // A stopped run fails even when it reported nothing.
  if (manager->IsStopRequested()) {
    *error = "The " + name + " analysis was stopped.";
    return false;
  }
  output = OutputWindow();
  // The output window is fetched again, since it may have changed while events were served. Any
  // change in the count, not only a rise, fails the run.
  if (output && output->GetErrorCount() != errorsBefore) {
    *error = "The " + name + " analysis reported an error: " + output->GetLastError();
    return false;
  }
  // Unlike open and save, boxes kept during a run make it fail instead of being passed on.
  if (!reports.Text().empty()) {
    *error = "The " + name + " analysis reported an error: " + reports.Text();
    return false;
  }
  return true;
}

corvanta::CorvantaHost::Saved ProgramHost::SaveActiveProfileAs(const std::string& path, std::string* error) {
  CCorvantDoc* document = GetProfileDocument();
  // With no open profile nothing is written, and the save counts as done.
  if (!document) return Saved::kYes;
  ScriptReports reports;
  switch (document->SaveToPath(path.c_str())) {
    case CCorvantDoc::SaveEnd::kSaved:
      reports.PassToOutput();
      return Saved::kYes;
    // The profile file was written but part of its data waits for the next open. The caller gets
    // both this distinct result and an error text.
    case CCorvantDoc::SaveEnd::kDataAtNextOpen:
      *error = Reported(reports, "The profile was saved to " + path + "; its data is put in place at its next open.");
      return Saved::kDataAtNextOpen;
    // Falls through to the shared failure text below.
    case CCorvantDoc::SaveEnd::kNotSaved:
      break;
  }
  *error = Reported(reports, "The profile was not saved to " + path + ".");
  return Saved::kNo;
}

}  // namespace corvanta::program
