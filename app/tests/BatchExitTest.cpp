// Batch runs that end as their command line says, with the program in a
// process of its own: an exit without runs (and one without a profile), a
// working copy an earlier session left behind, which a batch never lets
// replace the profile (it keeps it aside, named, for the user to take), an
// analysis that cannot start, a profile another program holds, where a
// relative output file goes, and a save that fails.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/document/ProfileLock.h"
#include "app/start/CorvantApp.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramRuns.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// The example's profile as another session left it, with more variation.
std::string Newer() {
  std::string text = ExampleProfile::kText;
  text.replace(text.find("\"sensVar\": \"1\""), 14, "\"sensVar\": \"5\"");
  return text;
}

TEST(BatchExit, AnExitWithoutRunsEndsTheProgramSavingOrNotAsAsked) {
  struct Case {
    const char* exitSwitch;
    bool saves;
  };
  for (const Case& c : {Case{"-Exit", true}, Case{"-Exit:NoSave", false}}) {
    SCOPED_TRACE(c.exitSwitch);
    ExampleProfile example;
    const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), c.exitSwitch}, 60000);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string saved = example.Text();
    if (c.saves) {
      // Rewritten by the program, with what it read.
      EXPECT_NE(saved, ExampleProfile::kText);
      EXPECT_NE(saved.find("\"HighCutoff(V(out),3)\""), std::string::npos) << saved;
    } else {
      EXPECT_EQ(saved, ExampleProfile::kText);
    }
    EXPECT_FALSE(fs::exists(example / "filter.$xp"));
    EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
  }
}

TEST(BatchExit, AWorkingCopyLeftBehindIsKeptAsideWhenItCannotOrMayNotReplaceTheProfile) {
  struct Case {
    const char* what;
    const char* exitSwitch;
    std::string workingCopy;
    const char* aside;
    const char* says;
    bool runsAndSaves;
  };
  const Case cases[] = {
      {"cut short, in a batch that saves", "-Exit", Newer().substr(0, 90), "filter.unreadable.qxp",
       "does not read as a profile", true},
      {"newer, in a batch that does not save", "-Exit:NoSave", Newer(), "filter.recovered.qxp",
       "this run does not save, so it does not replace the profile", false},
      {"newer, in a batch that saves", "-Exit", Newer(), "filter.recovered.qxp",
       "nobody can be asked in a batch run whether it replaces the profile, so it does not", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example;
    LeaveWorkingCopy(example.Path(), c.workingCopy);
    const ProgramRun run =
        RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", c.exitSwitch});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("It was kept as " + (example / c.aside).string()), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
    EXPECT_EQ(corvant::testing::ReadFile(example / c.aside), c.workingCopy);
    const std::string saved = example.Text();
    if (c.runsAndSaves) {
      EXPECT_NE(saved.find("\"relSens\""), std::string::npos) << saved;
      EXPECT_NE(saved.find("\"sensVar\": \"1\""), std::string::npos) << saved;
      EXPECT_EQ(corvant::testing::ReadFile(example.Path() + ".bak"), ExampleProfile::kText);
    } else {
      EXPECT_EQ(saved, ExampleProfile::kText);
      EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
    }
    EXPECT_FALSE(fs::exists(example / "filter.$xp"));
  }
}

// A read-only profile is not saved by the batch, and a working copy left
// beside it stays the user's to take: kept aside, and the profile stays
// read-only and as it was. What stays beside it is the batch's own working
// copy, left by the refused save for the next open to offer or keep aside.
TEST(BatchExit, AWorkingCopyLeftBesideAReadOnlyProfileIsKeptAsideAndTheProfileStays) {
  ExampleProfile example;
  example.WriteFile("filter.$xp", Newer());
  ASSERT_EQ(::chmod(example.Path().c_str(), 0444), 0);
  ASSERT_EQ(::chmod((example / "filter.$xp").c_str(), 0444), 0);
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"});
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_NE(run.errors.find("It was kept as " + (example / "filter.recovered.qxp").string()), std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("The batch ends without its results saved in the profile."), std::string::npos)
      << run.errors;
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
  EXPECT_EQ(fs::status(example.Path()).permissions() & fs::perms::all, fs::perms(0444));
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.recovered.qxp"), Newer());
  EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
  EXPECT_NE(corvant::testing::ReadFile(example / "filter.$xp"), Newer());
}

// An analysis that cannot start (Smoke, on a design without a transient
// profile) is said, the next one still runs, and the status says the batch
// failed.
TEST(BatchExit, AnAnalysisThatCannotStartIsSkippedAndTheNextOneRuns) {
  ExampleProfile example;
  const ProgramRun run =
      RunProgram({QString::fromStdString(example.Path()), "-Run:Smoke", "-Run:Sensitivity", "-Exit:NoSave"});
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_NE(run.errors.find("Smoke Analysis: No transient profile available"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("The Smoke analysis could not be started; the batch goes on with the next one."),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
}

TEST(BatchExit, ABatchThatDoesNotSaveLeavesTheProfilesFolderAsItFoundIt) {
  ExampleProfile example(
      "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
      " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"3\", \"seed\": \"1\"}, \"specifications\": [{\"state\": true,\n"
      "  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n");
  const fs::path folder = fs::path(example.Path()).parent_path();
  const auto names = [&folder] {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
    return found;
  };
  const std::set<std::string> before = names();
  const std::string text = example.Text();
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:MonteCarlo", "-Exit:NoSave"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Monte Carlo analysis completed"), std::string::npos) << run.errors;
  EXPECT_EQ(names(), before);
  EXPECT_FALSE(fs::exists(folder / "filter-data"));
  EXPECT_EQ(example.Text(), text);
}

// What a save killed half-way left beside the profile is no part of it: a
// batch that leaves the profile as it found it clears it all the same.
TEST(BatchExit, ABatchThatDoesNotSaveClearsWhatAKilledSaveLeftBehind) {
  ExampleProfile example;
  const char* leftovers[] = {".filter.$xp.Ab3dEf6hIj9L.tmp", ".filter.qxp.bak.000000000000.tmp",
                             ".filter.qxp.zzzzzzzzzzzz.tmp"};
  for (const char* name : leftovers) example.WriteFile(name, "half a sa");
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Exit:NoSave"}, 60000);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(example / name)) << name;
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
}

// A relative output file is where every command-line tool puts it: in the
// folder the program was started in, not the profile's.
TEST(BatchExit, ARelativeOutputFileGoesToTheFolderTheProgramStartedIn) {
  ExampleProfile example;
  const fs::path started = example / "started here";
  fs::create_directories(started / "runs");
  RunOptions options;
  options.folder = started.string();
  const ProgramRun run =
      RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Output:runs/grids.txt", "-Exit:NoSave"},
                 options);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(corvant::testing::ReadFile(started / "runs" / "grids.txt").find("---QXSensitivityParametersView---"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(example / "runs"));
}

// A batch cannot answer a question: a profile another program holds is not
// opened, and the batch says who holds it.
TEST(BatchExit, AProfileAnotherProgramHoldsIsNotOpenedAndNothingIsAsked) {
  ExampleProfile example;
  const std::string lock = "user=someone\nhost=" + ProfileLock::ThisProcess().host + "\nprocess=1\nstarted=0\n";
  example.WriteFile("filter.qxp.lock", lock);
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"});
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_NE(run.errors.find("The profile " + example.Path() + " is open in another program: someone on host " +
                            ProfileLock::ThisProcess().host + ", process 1. A batch run does not open it."),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find("read-only"), std::string::npos) << run.errors;
  EXPECT_EQ(corvant::testing::ReadFile(example.Path() + ".lock"), lock);
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
  EXPECT_FALSE(fs::exists(example / "filter.$xp"));
}

// An exit with nothing to open ends at once, content.
TEST(BatchExit, AnExitAloneEndsAtOnceWithoutAProfile) {
  for (const char* exitSwitch : {"-Exit", "-Exit:NoSave", "/exit:prompt"}) {
    const ProgramRun run = RunProgram({exitSwitch}, 30000);
    EXPECT_EQ(run.exitCode, 0) << exitSwitch << ": " << run.errors;
    EXPECT_EQ(run.errors.find("Usage"), std::string::npos) << run.errors;
  }
}

TEST(BatchExit, AnOutputFileThatCannotBeWrittenMakesTheExitStatusSaySo) {
  struct Case {
    const char* what;
    std::string output;
    int exitCode;
    const char* says;
  };
  ExampleProfile folder;
  const std::string fifo = (folder / "out.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Case cases[] = {
      {"in a folder that does not exist", (folder / "no-such-folder" / "out.txt").string(), CCorvantApp::kExitFailed,
       "could not be created"},
      {"on a full device", "/dev/full", CCorvantApp::kExitFailed, "could not be written: the output is incomplete"},
      {"a FIFO nobody reads", fifo, CCorvantApp::kExitUsage, "is no regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example;
    const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity",
                                       QString::fromStdString("-Output:" + c.output), "-Exit:NoSave"});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(example.Text(), ExampleProfile::kText);
  }
}

// The analysis log is a file of the program's own beside the profile: a
// folder, a FIFO or a planted link in its place is never written to nor
// waited on. The run goes on, the output says once why it has no log, and
// the batch ends with the failure status, as for an output file.
TEST(BatchExit, ALogThatCannotBeWrittenIsSaidAndFailsTheBatch) {
  struct Case {
    const char* what;
    void (*plant)(const fs::path& log, const fs::path& notes);
    const char* why;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }, "it is a folder"},
      {"a FIFO", [](const fs::path& log, const fs::path&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); },
       "it is no regular file (a FIFO, a device or a socket)"},
      {"a link to the user's notes", [](const fs::path& log, const fs::path& notes) { fs::create_symlink(notes, log); },
       "it is a symbolic link, which Corvant does not write through"},
      {"a link to a full device", [](const fs::path& log, const fs::path&) { fs::create_symlink("/dev/full", log); },
       "it is a symbolic link, which Corvant does not write through"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example;
    const fs::path notes = example.WriteFile("elsewhere/notes.txt", "notes\n");
    const fs::path log = example / "filter.sens.log";
    c.plant(log, notes);
    // A batch that saves works beside the profile; one that does not, apart.
    const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"});
    EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
    const std::string said = "The log file " + log.string() + " cannot be written: " + c.why + ".";
    const std::size_t first = run.errors.find(said);
    EXPECT_NE(first, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(said, first + 1), std::string::npos) << "said once: " << run.errors;
    EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
    EXPECT_EQ(corvant::testing::ReadFile(notes), "notes\n");
  }
}

// The results a batch was to keep are lost when its save fails: the batch
// says so and fails, and the user's file where the backup goes is kept.
TEST(BatchExit, ASaveThatFailsFailsTheBatch) {
  ExampleProfile example;
  const fs::path notes = example.WriteFile("elsewhere/notes.txt", "notes\n");
  fs::create_symlink(notes, example.Path() + ".bak");
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"});
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("The batch ends without its results saved in the profile."), std::string::npos)
      << run.errors;
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
  EXPECT_EQ(corvant::testing::ReadFile(notes), "notes\n");
  EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
}

}  // namespace
}  // namespace corvant::app::testing
