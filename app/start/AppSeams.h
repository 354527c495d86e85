#pragma once
// What start-up, the main frame and the application's commands ask of parts
// of the program that live in other folders and are wired in by the
// program's main: the splash window, the COM message filter, the served
// automation objects, the scripting package, the profile settings sheet,
// printing and the design cross-highlighting. Each seam is empty until its
// part fills it; the callers then do what the program does without that
// part (no splash, the default message filter, no served objects, a bare
// interpreter, a line in the output window that says the command is not
// available).
//
//   corvant::app::Seams().showSplash = [](CWnd* frame) { CSplashWnd::ShowSplash(frame); };

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/WinDef.h"

class CCorvantManager;
class CView;
class CWnd;
class CZWCommandLineInfo;
class CZWStatusBar;
class COleMessageFilter;
struct Tcl_Interp;

namespace corvant::app {

struct AppSeams {
  // The splash window: enabled at start-up unless COM started the program,
  // then shown over the main frame while the frame is made.
  std::function<void()> enableSplash;
  std::function<void(CWnd* mainFrame)> showSplash;

  // The program's COM message filter over the main frame's status bar; it
  // replaces the default filter of the user-interface thread.
  std::function<std::unique_ptr<COleMessageFilter>(CZWStatusBar* statusBar)> makeMessageFilter;

  // The served automation objects: started once the main frame exists (the
  // command line tells whether COM started the program), stopped before the
  // main frame goes.
  std::function<void(const CZWCommandLineInfo& commandLine)> startAutomation;
  std::function<void()> stopAutomation;

  // The scripting package's initialisation of the program's interpreter
  // (a Tcl status, 0 for success).
  int (*tclPackageInit)(Tcl_Interp* interp) = nullptr;

  // The profile settings sheet over the manager, starting on the page, and
  // remembering the page it ends on; IDOK when the settings were changed.
  std::function<int(CCorvantManager& manager, int activePage, int& lastPage)> profileSettings;

  // Printing and print preview of the profile through its generic view.
  std::function<void(CView* genericView)> print;
  std::function<void(CView* genericView)> printPreview;

  // Highlights the components in the design editor of the session.
  std::function<void(const std::string& session, const std::vector<std::string>& names)> findInDesign;
};

// The program's one set of seams.
AppSeams& Seams();

}  // namespace corvant::app
