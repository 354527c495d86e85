// A session that dies (killed, the power lost) after its runs wrote new
// data leaves its working copy and that data beside it, and the saved data
// as it was saved. The next session opens the profile with the data its
// profile names: the saved run's, unless the dead session's working copy is
// taken as the profile, which takes the data of its runs along; a batch
// that keeps that working copy aside keeps the dead session's data beside it. Each program run is the program as a user
// starts it: a batch in a process of its own, or the window in this process.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/RunDataSupport.h"
#include "platform/mfc/QtInteraction.h"
#include "platform/mfc/WinApp.h"
#include "platform/win32/WinUser.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// Every file of a folder, by its path in it, with its bytes.
using Files = std::map<std::string, std::string>;

Files FilesOf(const fs::path& folder) {
  Files files;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    // The working data's records and seal are no data.
    const std::string name = fs::relative(entry->path(), folder).string();
    if (entry->is_regular_file() && name.front() != '.' && name.find("/.") == std::string::npos)
      files[name] = corvant::testing::ReadFile(entry->path());
  }
  return files;
}

std::string Names(const Files& files) {
  std::string names;
  for (const auto& [file, bytes] : files) names += file + " (" + std::to_string(bytes.size()) + " bytes) ";
  return names;
}

ProgramRun Batch(const ExampleProfile& example, const QStringList& switches, const RunOptions& options = {}) {
  return RunProgram(QStringList{QString::fromStdString(example.Path())} + switches, options);
}

// The session that dies: with another design it runs the Monte Carlo
// analysis again, replacing the saved run's data, then the sensitivity
// analysis (whose start writes the new results into the working copy), and
// is killed while it shows the results, unsaved.
void RunAndDie(const ExampleProfile& example) {
  const fs::path design = example / "sallen_key.cir";
  const std::string saved = corvant::testing::ReadFile(design);
  std::string changed = saved;
  const std::string resistor = "R1 in a 10k";
  ASSERT_NE(changed.find(resistor), std::string::npos);
  changed.replace(changed.find(resistor), resistor.size(), "R1 in a 22k");
  corvant::testing::WriteFile(design, changed);
  RunOptions options;
  options.ready = [](const std::string& errors) {
    return errors.find("Sensitivity analysis completed") != std::string::npos;
  };
  options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGKILL); };
  const ProgramRun run = Batch(example, {"-Run:MonteCarlo", "-Run:Sensitivity"}, options);
  EXPECT_EQ(run.exitCode, -1) << run.errors;
  corvant::testing::WriteFile(design, saved);
}

// The window opens the profile and the question about the working copy is
// answered; the window is then closed, nothing saved.
void OpenInTheWindow(const ExampleProfile& example, int answer) {
  corvant::testing::ScriptedInteraction interaction;
  interaction.QueueMessageBoxAnswer(answer);
  const int code = RunInProcess(
      [&](CWnd&) { EXPECT_NE(AfxGetApp()->OpenDocumentFile(example.Path().c_str()), nullptr); });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(interaction.MessageBoxes()[0].text.find("A modified version of your profile was found."),
            std::string::npos);
}

struct NextSession {
  const char* what;
  std::function<void(const ExampleProfile& example)> open;
  // Whose data the folder holds afterwards.
  bool deadSessions;
  // Where the dead session's working copy is kept aside, with its data beside it.
  const char* keptAside;
};

TEST(DeadSessionData, TheNextSessionOpensWithTheDataOfTheProfileItOpens) {
  const NextSession cases[] = {
      {"a batch that runs and saves",
       [](const ExampleProfile& example) {
         const ProgramRun run = Batch(example, {"-Run:Sensitivity", "-Exit"});
         EXPECT_EQ(run.exitCode, 0) << run.errors;
       },
       false, "filter.recovered.qxp"},
      {"a batch that does not save",
       [](const ExampleProfile& example) {
         const ProgramRun run = Batch(example, {"-Exit:NoSave"});
         EXPECT_EQ(run.exitCode, 0) << run.errors;
       },
       false, "filter.recovered.qxp"},
      {"the window, the working copy declined", [](const ExampleProfile& example) { OpenInTheWindow(example, IDNO); },
       false, nullptr},
      {"the window, the working copy taken", [](const ExampleProfile& example) { OpenInTheWindow(example, IDYES); },
       true, nullptr},
  };
  for (const NextSession& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example(kFilterRunsProfile);
    const ProgramRun first = Batch(example, {"-Run:MonteCarlo", "-Exit"});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const Files saved = FilesOf(example / "filter-data");
    ASSERT_TRUE(saved.count("response/mc.dat")) << Names(saved);

    RunAndDie(example);
    ASSERT_NE(corvant::testing::ReadFile(example / "filter.$xp"), example.Text());
    EXPECT_TRUE(FilesOf(example / "filter-data") == saved) << "only a save writes there";
    const Files dead = FilesOf(example / "filter.$xp-data");
    ASSERT_TRUE(dead.count("response/mc.dat")) << Names(dead);
    ASSERT_NE(dead.at("response/mc.dat"), saved.at("response/mc.dat")) << "the dead session's runs are other runs";
    const std::string deadWorkingCopy = corvant::testing::ReadFile(example / "filter.$xp");

    c.open(example);
    const Files now = FilesOf(example / "filter-data");
    EXPECT_TRUE(now == (c.deadSessions ? dead : saved))
        << "saved: " << Names(saved) << "\ndead: " << Names(dead) << "\nnow: " << Names(now);
    EXPECT_FALSE(fs::exists(example / "filter.$xp-data"));
    if (c.deadSessions) EXPECT_EQ(example.Text(), deadWorkingCopy);
    if (!c.keptAside) {
      EXPECT_FALSE(fs::exists(example / "filter.recovered-data"));
      continue;
    }
    EXPECT_EQ(corvant::testing::ReadFile(example / c.keptAside), deadWorkingCopy);
    // What the dead session's runs made is kept with its profile.
    EXPECT_TRUE(FilesOf(example / "filter.recovered-data") == dead)
        << "dead: " << Names(dead) << "\nkept: " << Names(FilesOf(example / "filter.recovered-data"));
  }
}

// A session that died with changes it had not saved, as the next open
// finds it: its working copy and the data of its runs beside it.
std::string LeaveADeadSession(const ExampleProfile& example) {
  RunAndDie(example);
  EXPECT_TRUE(fs::exists(example / "filter.$xp-data/response/mc.dat"));
  return corvant::testing::ReadFile(example / "filter.$xp-data/response/mc.dat");
}

// Where nobody can be asked whether the working copy replaces the profile
// (a window without a screen answers its boxes with their defaults), it is
// kept aside as a batch keeps it, with the data of its runs: no default
// answer replaces the profile or deletes the copy.
TEST(DeadSessionData, AWindowWithoutAScreenKeepsTheWorkingCopyAsideAsABatchDoes) {
  ExampleProfile example(kFilterRunsProfile);
  const std::string deadRuns = LeaveADeadSession(example);
  const std::string deadCopy = corvant::testing::ReadFile(example / "filter.$xp");
  const std::string profile = example.Text();
  RunOptions options;
  options.ready = [](const std::string& errors) { return errors.find("was not recovered") != std::string::npos; };
  options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGTERM); };
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path())}, options);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + SIGTERM) << run.errors;
  EXPECT_NE(run.errors.find("nobody can be asked without a screen whether it replaces the profile"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(example.Text(), profile);
  EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.recovered.qxp"), deadCopy);
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.recovered-data/response/mc.dat"), deadRuns);
}

// A signal while the window asks whether the working copy replaces the
// profile ends the program without waiting for an answer, and answers
// nothing: the profile, the working copy and its data stay as they were, to
// be offered at the next open.
TEST(DeadSessionData, ASignalWhileTheWindowAsksEndsItAndAnswersNothing) {
  ExampleProfile example(kFilterRunsProfile);
  const std::string deadRuns = LeaveADeadSession(example);
  const std::string deadCopy = corvant::testing::ReadFile(example / "filter.$xp");
  const std::string profile = example.Text();
  // The boxes a person answers, on the test's screen.
  corvant::mfc::QtInteraction desktop;
  platform::InteractionService* previous = platform::SetInteractionService(&desktop);
  QTimer asked;
  QObject::connect(&asked, &QTimer::timeout, [&asked] {
    if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
    asked.stop();
    std::raise(SIGTERM);
  });
  asked.start(20);
  const int code = RunInProcess([&](CWnd&) { AfxGetApp()->OpenDocumentFile(example.Path().c_str()); });
  asked.stop();
  platform::SetInteractionService(previous);
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + SIGTERM);
  EXPECT_EQ(example.Text(), profile);
  EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.$xp"), deadCopy);
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.$xp-data/response/mc.dat"), deadRuns);
  EXPECT_FALSE(fs::exists(example / "filter.recovered.qxp"));
}

// A working copy kept aside takes a name that nothing uses, its data's name
// included: an older kept copy's data and a link of such a name are left as
// they are, and nothing is written through the link.
TEST(DeadSessionData, AKeptCopyNeverReusesNorWritesThroughAnExistingName) {
  ExampleProfile example(kFilterRunsProfile);
  const std::string deadRuns = LeaveADeadSession(example);
  example.WriteFile("filter.recovered-data/response/mc.dat", "an older kept copy's runs");
  fs::create_directories(example / "elsewhere");
  fs::create_directory_symlink(example / "elsewhere", example / "filter.recovered-2-data");
  const ProgramRun run = Batch(example, {"-Exit:NoSave"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("filter.recovered-3.qxp"), std::string::npos) << run.errors;
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.recovered-3-data/response/mc.dat"), deadRuns);
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.recovered-data/response/mc.dat"), "an older kept copy's runs");
  EXPECT_FALSE(fs::exists(example / "filter.recovered.qxp"));
  EXPECT_TRUE(fs::is_symlink(example / "filter.recovered-2-data"));
  EXPECT_TRUE(fs::is_empty(example / "elsewhere"));
  EXPECT_FALSE(fs::exists(example / "filter.$xp-data"));
}

}  // namespace
}  // namespace corvant::app::testing
