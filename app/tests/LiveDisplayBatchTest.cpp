// A batch run of a curve fit shown live in the waveform viewer, with the
// program and the viewer in processes of their own, on a session bus and
// without one: the viewer it starts is sent the reference, converted where
// the request names it, and the traces, and shows all of them (nothing is
// said against it); the fit succeeds, the batch ends with status 0, no
// viewer it started, nor a bus it started for one, is left running, and a
// run that keeps nothing leaves nothing beside the profile, its converted
// reference neither. A run that saves converts the reference into the data
// of the session's runs, never over a file of the user's beside the
// profile, and the live display shows the session's runs only, never a
// live file the data saved by an earlier opening holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/tests/FilterReference.h"
#include "app/tests/ProgramRuns.h"
#include "platform/com/tests/PrivateBus.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// R1 and C1 fitted to the reference, the fit shown live.
constexpr const char* kLiveProfile = R"json({"format": 1, "design": "sallen_key.cir", "simulationProfiles": ["response.sim"],
 "optimizer": {"engine": 0, "runs": [{"engine": 0, "specifications": [
  {"state": true, "graphState": true, "isCurveFit": true, "dynamic": true, "profileName": "response.sim",
   "name": "DB(V(out))", "specification2": "0.01", "weight": "1", "mdpFileName": "measured/filter.csv",
   "columnName": "gain"}],
  "parameters": [
  {"state": true, "refDes": "R1", "paramName": "r", "min": "1k", "max": "100k", "paramVal": "10k"},
  {"state": true, "refDes": "C1", "paramName": "c", "min": "1n", "max": "100n", "paramVal": "20n"}]}]}}
)json";

// The processes, other than this one, whose environment holds the text:
// the program's and those it started, which inherit it.
std::set<int> ProcessesMarked(const std::string& marker) {
  std::set<int> marked;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == getpid()) continue;
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
    if (text.find(marker) != std::string::npos) marked.insert(std::stoi(name));
  }
  return marked;
}

bool IsViewer(int process) {
  std::ifstream command("/proc/" + std::to_string(process) + "/cmdline", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(command)), std::istreambuf_iterator<char>());
  return text.find("corvant_waveview") != std::string::npos;
}

class LiveDisplayBatch : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!corvant::com::testing::PrivateBus::Available()) GTEST_SKIP() << corvant::com::testing::PrivateBus::kMissing;
    corvant::testing::TestApplication();
    if (GetParam()) {
      ASSERT_TRUE(m_bus.Start());
    } else {
      platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
      platform::SetEnv("XDG_RUNTIME_DIR", m_runtime.Path().string());
    }
    platform::SetEnv("CORVANT_REGISTRY_DIR", (m_runtime / "registry").string());
    // Whatever the program starts inherits it.
    platform::SetEnv("CORVANT_LIVE_DISPLAY_TEST", m_marker);
    corvant::testing::CopyExampleFiles("sallen_key", m_dir.Path(), {"sallen_key.cir", "response.sim", "response.vtl"});
    // The parts that make the reference; the example has R1 = 10k, C1 = 20n.
    m_dir.WriteFile("measured/filter.csv", FilterReferenceText(15e3, 30e-9));
    m_profile = m_dir.WriteFile("filter.qxp", kLiveProfile).string();
  }

  corvant::testing::ScopedEnvironment m_environment;
  corvant::testing::TempDir m_runtime;
  corvant::testing::TempDir m_dir;
  corvant::com::testing::PrivateBus m_bus;
  std::string m_marker = "live-display-" + std::to_string(getpid()) + "-" + m_dir.Path().filename().string();
  std::string m_profile;
};

// The files of a folder and its sub-folders, by their paths from it.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    files.insert(fs::relative(entry.path(), folder).string());
  return files;
}

TEST_P(LiveDisplayBatch, TheViewerShowsTheFitAndEndsWithTheProgram) {
  const fs::path output = m_dir / "batch.txt";
  std::set<std::string> before = FilesIn(m_dir.Path());
  QProcess program;
  StartProgram(program, {QString::fromStdString(m_profile), "-Run:Optimizer", "-Exit:NoSave",
                         QString::fromStdString("-Output:" + output.string())});
  // Looks for the viewer while the program runs.
  bool viewerSeen = false;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (int process : ProcessesMarked(m_marker)) viewerSeen = viewerSeen || IsViewer(process);
  });
  look.start(100);
  QEventLoop loop;
  QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(600000, &loop, &QEventLoop::quit);
  if (program.state() != QProcess::NotRunning) loop.exec();
  look.stop();
  ASSERT_EQ(program.state(), QProcess::NotRunning) << "the program did not end";
  const std::string errors = program.readAllStandardError().toStdString();

  EXPECT_EQ(program.exitCode(), 0) << errors;
  EXPECT_TRUE(viewerSeen) << "the program started its viewer";
  before.insert("batch.txt");
  EXPECT_EQ(FilesIn(m_dir.Path()), before) << "nothing kept beside the profile";
  for (const char* said : {"viewer", "Vistel", "File not found"})
    EXPECT_EQ(errors.find(said), std::string::npos) << "said against the display: " << errors;
  EXPECT_NE(errors.find("Optimization complete"), std::string::npos) << errors;
  EXPECT_EQ(ProcessesMarked(m_marker), std::set<int>{}) << "left running after the program";
}

// Runs the batch as the user starts it; its standard error.
std::string RunBatch(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess program;
  StartProgram(program, list);
  QEventLoop loop;
  QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(600000, &loop, &QEventLoop::quit);
  if (program.state() != QProcess::NotRunning) loop.exec();
  EXPECT_EQ(program.state(), QProcess::NotRunning) << "the program did not end";
  const std::string errors = program.readAllStandardError().toStdString();
  EXPECT_EQ(program.exitCode(), 0) << errors;
  for (const char* said : {"viewer", "Vistel", "File not found", "cannot be converted"})
    EXPECT_EQ(errors.find(said), std::string::npos) << "said against the display: " << errors;
  return errors;
}

TEST_P(LiveDisplayBatch, ASavedRunShowsTheSessionsRunsAndLeavesTheUsersFilesAlone) {
  // Where the reference used to be converted: a file of the user's now.
  const fs::path users = m_dir.WriteFile("filter_csv.csd", "the user's own");
  const fs::path saved = m_dir / "filter-data" / "response";
  RunBatch({m_profile, "-Run:Optimizer", "-Exit"});
  ASSERT_TRUE(fs::is_regular_file(saved / "opt.dat"));
  // What a live file of an earlier opening holds is no run of this one's.
  m_dir.WriteFile("filter-data/response/opt.live.dat", "a run of an earlier opening");
  RunBatch({m_profile, "-Run:Optimizer", "-Exit"});
  EXPECT_EQ(corvant::testing::ReadFile(users), "the user's own");
  EXPECT_FALSE(fs::exists(m_dir / ".filter_csv.csd"));
  EXPECT_FALSE(fs::exists(m_dir / "filter.$xp-data")) << "the session's data goes with it";
  EXPECT_EQ(ProcessesMarked(m_marker), std::set<int>{}) << "left running after the program";
}

INSTANTIATE_TEST_SUITE_P(Bus, LiveDisplayBatch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnTheSessionBus" : "WithoutASessionBus";
                         });

}  // namespace
}  // namespace corvant::app::testing
