// The values the main window's layout is restored from (its placement, its
// docking state and six bars' visibility), read from a workspace file that
// also holds the sections of 100,000 bars the program does not make: read
// once, keeping only the sections the window has, against the reference of
// one read of the whole file per value, which took seconds before the
// window showed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/Profile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOtherBars = 100'000;
const char* const kOwnBars[] = {"Workspace.Bar59393", "Workspace.Bar59392", "Workspace.Bar59397",
                                "Workspace.Bar59398", "Workspace.Bar3857",  "Workspace.Bar100"};
const char* const kPlacementKeys[] = {"Left", "Top", "Width", "Height", "ShowCmd", "DockState"};

class WorkspaceFile {
 public:
  WorkspaceFile() : path_(fs::temp_directory_path() / ("workspace-bench-" + std::to_string(::getpid()) + ".wsp")) {
    std::ofstream out(path_);
    out << "[Workspace.MainFrame]\nLeft=147\nTop=92\nWidth=1306\nHeight=816\nShowCmd=1\nDockState=AAAA/wAAAAD9\n";
    for (const char* bar : kOwnBars) out << "[" << bar << "]\nVisible=1\n";
    for (int id = 0; id < kOtherBars; ++id) out << "[Workspace.Bar" << 200000 + id << "]\nVisible=1\n";
  }
  ~WorkspaceFile() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

const WorkspaceFile& File() {
  static const WorkspaceFile file;
  return file;
}

void BM_ReadTheWindowsSectionsOnce(benchmark::State& state) {
  const std::string path = File().Path();
  std::vector<std::string> sections = {"Workspace.MainFrame"};
  sections.insert(sections.end(), std::begin(kOwnBars), std::end(kOwnBars));
  for (auto _ : state) {
    const corvant::platform::ProfileSections stored(path.c_str(), sections);
    for (const char* key : kPlacementKeys) benchmark::DoNotOptimize(stored.Text("Workspace.MainFrame", key, ""));
    for (const char* bar : kOwnBars) benchmark::DoNotOptimize(stored.Text(bar, "Visible", ""));
  }
}
BENCHMARK(BM_ReadTheWindowsSectionsOnce)->Unit(benchmark::kMillisecond);

// The reference: the whole file read again for each value.
void BM_ReadTheFileForEachValue(benchmark::State& state) {
  const std::string path = File().Path();
  for (auto _ : state) {
    for (const char* key : kPlacementKeys)
      benchmark::DoNotOptimize(corvant::platform::GetPrivateProfileText("Workspace.MainFrame", key, "", path.c_str()));
    for (const char* bar : kOwnBars)
      benchmark::DoNotOptimize(corvant::platform::GetPrivateProfileText(bar, "Visible", "", path.c_str()));
  }
}
BENCHMARK(BM_ReadTheFileForEachValue)->Unit(benchmark::kMillisecond);

}  // namespace
