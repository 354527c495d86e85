// Arbitrary text as the workspace file, which the program reads at every
// start and which users edit or damage. Opened on a shown main window with
// two docking bars, whatever it holds must leave a layout that saves, opens
// and saves again to the same file; and the sections that are not the
// workspace manager's must read as they did before the save.

#include <QByteArray>
#include <QDockWidget>
#include <QMainWindow>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/mfc/MDIFrameWnd.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/toolkit/SECControlBar.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/win32/IniDocument.h"
#include "platform/win32/TextBuffer.h"

namespace {

using corvant::platform::IniDocument;

// The program's bars: the output window docked below, the shell beside it.
struct BarPlace {
  const char* title;
  UINT id;
};
constexpr BarPlace kBars[] = {{"Output Window", 100}, {"Shell", 101}};

QDockWidget* Dock(SECControlBar& bar) { return qobject_cast<QDockWidget*>(bar.GetWidget()); }

// The main window as the program makes it, placed and shown with its bars;
// every input starts from this layout.
struct Workspace {
  Workspace() {
    file = (corvant::testing::PrepareFuzzProcess() / "fuzz.wsp").string();
    corvant::testing::TestApplication();
    frame = new CMDIFrameWnd;
    CORVANT_FUZZ_REQUIRE(frame->LoadFrame(1));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    for (std::size_t i = 0; i < std::size(kBars); ++i) {
      CORVANT_FUZZ_REQUIRE(bars[i].Create(frame, kBars[i].title, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0, kBars[i].id));
      bars[i].EnableDocking(CBRS_ALIGN_ANY);
      frame->DockControlBar(&bars[i], AFX_IDW_DOCKBAR_BOTTOM);
    }
    frame->GetMainWindow()->splitDockWidget(Dock(bars[0]), Dock(bars[1]), Qt::Horizontal);
    frame->ShowWindow(SW_SHOW);
    Reset();
    initialState = frame->GetMainWindow()->saveState();
    manager.SetFrame(frame);
  }

  void Reset() {
    frame->MoveWindow(10, 20, 800, 600);
    for (SECControlBar& bar : bars) frame->ShowControlBar(&bar, TRUE, FALSE);
    if (!initialState.isEmpty()) frame->GetMainWindow()->restoreState(initialState);
    corvant::testing::ProcessPending();
  }

  std::string file;
  CMDIFrameWnd* frame = nullptr;
  SECControlBar bars[std::size(kBars)];
  SECWorkspaceManagerEx manager;
  QByteArray initialState;
};

Workspace& TheWorkspace() {
  // Lives as long as the process: the fuzzer ends it without unwinding.
  static Workspace* workspace = new Workspace;
  return *workspace;
}

// The values of every section that is not the workspace manager's own.
std::vector<std::tuple<std::string, std::string, std::string>> OthersValues(const std::string& text) {
  const IniDocument document(text);
  std::vector<std::tuple<std::string, std::string, std::string>> values;
  for (const std::string& section : document.SectionNames()) {
    if (corvant::platform::EqualsNoCase(std::string_view(section).substr(0, 10), "Workspace.")) continue;
    for (const std::string& key : document.KeyNames(section).value_or(std::vector<std::string>()))
      values.emplace_back(section, key, *document.Value(section, key));
  }
  return values;
}

// Opens the file on the window and saves the layout back into it.
std::string OpenAndSave(Workspace& workspace) {
  // Without an application no document window reopens, which fails the
  // open; the placement and bars are restored all the same.
  workspace.manager.OpenWorkspace(workspace.file.c_str(), TRUE);
  corvant::testing::ProcessPending();
  CORVANT_FUZZ_REQUIRE(workspace.manager.SaveWorkspace(workspace.file.c_str()));
  return corvant::testing::ReadFile(workspace.file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Workspace& workspace = TheWorkspace();
  workspace.Reset();
  const std::string text(reinterpret_cast<const char*>(data), size);
  corvant::testing::WriteFile(workspace.file, text);
  const std::string saved = OpenAndSave(workspace);
  CORVANT_FUZZ_REQUIRE(OthersValues(saved) == OthersValues(text));
  CORVANT_FUZZ_REQUIRE(OpenAndSave(workspace) == saved);
  // What the layout left for later (deferred deletions, posted messages)
  // ends with the input, so that no input looks like a leak to the fuzzer.
  corvant::testing::ProcessPending();
  return 0;
}
