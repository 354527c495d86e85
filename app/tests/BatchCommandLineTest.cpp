// Batch starts with the program in a process of its own: an output file the
// installation, the user's settings, the simulator's start-up or a kept
// working copy need is refused before anything opens, however it is named; a batch runs without any display; a
// workspace file that is a FIFO or a link neither holds a start up nor is
// written through.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "foundation/ReleaseVersion.h"
#include "foundation/ini/InstallRoot.h"
#include "platform/win32/Profile.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A batch output may not replace what the installation or the user's
// settings hold: each such file, named directly, through a link or through
// "..", is refused before the batch opens anything, and stays as it was.
class SettingsOutputBatch : public ::testing::Test {
 protected:
  SettingsOutputBatch() {
    // An installation, a home, a registry and a state folder of the test's
    // own, so that an output the program failed to refuse hurts nobody.
    // The installation's tools folder is a copy; the rest is only read.
    const fs::path installed = QueryInstallRoot().value_or("");
    fs::copy(installed / "tools", m_root / "tools", fs::copy_options::recursive);
    for (const char* folder : {"bin", "lib", "share"}) fs::create_directory_symlink(installed / folder, m_root / folder);
    for (const char* folder : {"home", "registry", "windows"}) fs::create_directory(m_dir / folder);
    m_environment = [this](QProcessEnvironment& environment) {
      environment.insert("CORVANT_INSTALL_ROOT", QString::fromStdString(m_root.Path().string()));
      environment.insert("HOME", QString::fromStdString((m_dir / "home").string()));
      environment.insert("CORVANT_REGISTRY_DIR", QString::fromStdString((m_dir / "registry").string()));
      environment.insert("CORVANT_WINDOWS_DIR", QString::fromStdString((m_dir / "windows").string()));
    };
    // A first start makes the user's settings, then the user's copy of the
    // simulator's ini file names a library folder with a discrete table.
    RunOptions first;
    first.environment = m_environment;
    const ProgramRun made = RunProgram({QString::fromStdString(m_example.Path()), "-Exit:NoSave"}, first);
    EXPECT_EQ(made.exitCode, 0) << made.errors;
    m_setup = m_dir / "home/nvssetup/Kelvo_Tevra" / CORVANT_RELEASE;
    const std::string ini = (m_setup / "Tevra.ini").string();
    m_dir.WriteFile("library/parts.tbl", "R\n1k\n2k\n");
    WritePrivateProfileString("TEVRA", "LIBPATH", ("\"" + (m_dir / "library").string() + "\"").c_str(), ini.c_str());
    WritePrivateProfileString("TEVRA CORVANT", "DISCRETE_TABLE_COUNT", "1", ini.c_str());
    WritePrivateProfileString("TEVRA CORVANT", "DISCRETE_TABLE_FILE1", "parts.tbl", ini.c_str());
    fs::create_directory_symlink(m_root / "tools/tevra", m_dir / "installed");
    fs::create_directory_symlink(m_setup, m_dir / "setup");
  }

  corvant::testing::TempDir m_root;
  corvant::testing::TempDir m_dir;
  ExampleProfile m_example;
  EnvironmentChange m_environment;
  fs::path m_setup;
};

TEST_F(SettingsOutputBatch, AnOutputOverTheInstallationOrTheSettingsIsRefusedAndTheFileKept) {
  constexpr const char* kInstallation = "a file of Corvant's installation";
  constexpr const char* kSimulator = "a file of the simulator's settings";
  constexpr const char* kLibrary = "a library file of the simulator";
  struct Case {
    fs::path file;    // the file the output would replace
    fs::path output;  // how the command line names it
    const char* role;
  };
  const fs::path installed = m_root / "tools/tevra";
  const Case cases[] = {
      {installed / "lib/standard.drt", installed / "lib/standard.drt", kInstallation},
      {installed / "Global.vtl", m_dir / "installed/Global.vtl", kInstallation},
      {installed / "Tevra.ini", installed / "lib/../Tevra.ini", kInstallation},
      {m_setup / "Tevra.ini", m_dir / "setup/Tevra.ini", kSimulator},
      {m_setup / "corvant.wsp", m_setup / ".." / CORVANT_RELEASE / "corvant.wsp", kSimulator},
      {m_dir / "home/.config/corvant/Corvant.ini", m_dir / "home/.config/corvant/Corvant.ini",
       "a file of Corvant's settings"},
      {m_dir / "registry/machine.reg", m_dir / "setup/../../../../registry/machine.reg",
       "a file of Corvant's registry"},
      {m_dir / "library/parts.tbl", m_dir / "library/parts.tbl", kLibrary},
      {m_dir / "library/standard.drt", m_dir / "setup/../../../../library/standard.drt", kLibrary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.string());
    const bool existed = fs::exists(c.file);
    const std::string before = existed ? corvant::testing::ReadFile(c.file) : std::string();
    RunOptions options;
    options.environment = m_environment;
    const ProgramRun run = RunProgram({QString::fromStdString(m_example.Path()), "-Run:Sensitivity", "-Exit:NoSave",
                                       QString::fromStdString("-Output:" + c.output.string())},
                                      options);
    EXPECT_EQ(run.exitCode, CCorvantApp::kExitUsage) << run.errors;
    EXPECT_TRUE(Contains(run.errors, " is " + std::string(c.role) + ": a batch run does not write its output over it."))
        << run.errors;
    EXPECT_FALSE(Contains(run.errors, "Sensitivity analysis")) << run.errors;
    EXPECT_EQ(fs::exists(c.file), existed);
    if (existed) {
      EXPECT_EQ(corvant::testing::ReadFile(c.file), before);
    }
  }
}

// The files that keep a user's changes to the profile (its working copies
// kept aside, with their data) and the simulator's start-up file (in the profile's folder,
// the folder the program starts in and the home folder), which every
// simulator start runs: an output over any of them, by whatever spelling,
// is refused before anything opens, and the file stays as it was.
TEST_F(SettingsOutputBatch, AnOutputOverAKeptWorkingCopyOrTheSimulatorsStartUpFileIsRefused) {
  constexpr const char* kKeptAside = "a working copy of the profile kept aside or its data";
  constexpr const char* kStartup = "the simulator's start-up file";
  const fs::path folder = fs::path(m_example.Path()).parent_path();
  const fs::path started = m_dir / "started";
  fs::create_directories(started);
  fs::create_directory(folder / "sub");
  fs::create_directory_symlink(folder, m_dir / "linked");
  struct Case {
    fs::path file;         // the file the output would replace
    std::string output;    // how the command line names it
    const char* role;
    bool there;            // whether the file is there already
  };
  const Case cases[] = {
      {folder / "filter.recovered.qxp", (folder / "filter.recovered.qxp").string(), kKeptAside, true},
      {folder / "filter.unsaved.qxp", (m_dir / "linked/filter.unsaved.qxp").string(), kKeptAside, true},
      {folder / "filter.unreadable-2.qxp", (folder / "sub/../filter.unreadable-2.qxp").string(), kKeptAside, false},
      {started / "filter.recovered.qxp", "filter.recovered.qxp", nullptr, false},
      {folder / "filter.unsaved-3.qxp", "../filter.unsaved-3.qxp", kKeptAside, false},
      {folder / "filter.recovered-data/response/mc.dat", (m_dir / "linked/filter.recovered-data/response/mc.dat").string(),
       kKeptAside, true},
      {folder / "filter.unsaved-2-data/response/pp.dat", "../filter.unsaved-2-data/response/pp.dat", kKeptAside, false},
      {folder / ".spiceinit", (m_dir / "linked/.spiceinit").string(), kStartup, true},
      {started / ".spiceinit", "/proc/self/cwd/.spiceinit", kStartup, false},
      {m_dir / "home/.spiceinit", (m_dir / "home/../home/.spiceinit").string(), kStartup, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    if (c.there) {
      fs::create_directories(c.file.parent_path());
      corvant::testing::WriteFile(c.file, "keep\n");
    }
    // A working copy an earlier session left behind, which a batch that
    // does not save keeps aside under one of those names.
    m_example.WriteFile("filter.$xp", ExampleProfile::kText);
    RunOptions options;
    options.environment = m_environment;
    // The relative spellings count from where the program starts.
    options.folder = c.output.starts_with("../") ? (folder / "sub").string() : started.string();
    const ProgramRun run = RunProgram({QString::fromStdString(m_example.Path()), "-Run:Sensitivity",
                                       "-Exit:NoSave", QString::fromStdString("-Output:" + c.output)},
                                      options);
    if (!c.role) {
      // Beside no profile, the name is any file's.
      EXPECT_EQ(run.exitCode, 0) << run.errors;
      EXPECT_TRUE(fs::exists(c.file));
      continue;
    }
    EXPECT_EQ(run.exitCode, CCorvantApp::kExitUsage) << run.errors;
    EXPECT_TRUE(Contains(run.errors, " is " + std::string(c.role) + ": a batch run does not write its output over it."))
        << run.errors;
    EXPECT_FALSE(Contains(run.errors, "Sensitivity analysis")) << run.errors;
    EXPECT_EQ(fs::exists(c.file), c.there);
    if (c.there) {
      EXPECT_EQ(corvant::testing::ReadFile(c.file), "keep\n");
    }
    EXPECT_EQ(corvant::testing::ReadFile(m_example / "filter.$xp"), ExampleProfile::kText);
    EXPECT_EQ(m_example.Text(), ExampleProfile::kText);
  }
}

// Without a display, and without anything naming a platform, a batch runs
// as it does headless; so it does where the display it names is not there,
// without the toolkit's notes on the display it could not reach.
TEST(BatchCommandLine, ABatchRunsWithoutAnyDisplay) {
  struct Case {
    const char* what;
    const char* display;  // null: none named
  };
  for (const Case& c : {Case{"no display named", nullptr}, Case{"a display that is not there", ":4242"}}) {
    SCOPED_TRACE(c.what);
    ExampleProfile example;
    RunOptions options;
    options.environment = [&c](QProcessEnvironment& environment) {
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
      if (c.display) environment.insert("DISPLAY", c.display);
    };
    const ProgramRun run =
        RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit:NoSave"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "Sensitivity analysis completed")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "qt.qpa")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "could not connect")) << run.errors;
    EXPECT_EQ(example.Text(), ExampleProfile::kText);
  }
}

// Without any display, with one named that cannot be reached, or with a
// platform named in QT_QPA_PLATFORM that cannot start, the starts that need
// no window say what they say with one, and a start for the window says
// why it has none and how to run a batch instead; none ends in the
// toolkit's abort or prints its notes on the displays it tried.
TEST(BatchCommandLine, StartsWithoutAnyDisplaySayWhatTheyHaveToSay) {
  // A display named that nobody serves.
  constexpr const char* kUnreachable = ":3917";
  struct Case {
    const char* what;
    QStringList arguments;      // "$p" the profile
    const char* display;        // none named when null
    int exitCode;
    const char* says;
    const char* platform = nullptr;  // QT_QPA_PLATFORM, unset when null
  };
  const Case cases[] = {
      {"help", {"-Help"}, nullptr, 0, "Usage: corvant"},
      {"a refused command line", {"$p", "-Bogus"}, nullptr, CCorvantApp::kExitUsage,
       "The switch -Bogus is not one of Corvant's.\n\nUsage: corvant"},
      {"a missing profile", {"/nowhere/filter.qxp"}, nullptr, CCorvantApp::kExitUsage, "does not exist"},
      {"registration", {"-RegServer"}, nullptr, 0, ""},
      {"the window", {"$p"}, nullptr, CCorvantApp::kExitFailed,
       "Corvant needs a display to show its window, and none is named (DISPLAY is not set). A batch run needs none: "
       "corvant profile.qxp -Run -Exit"},
      {"help, the display unreachable", {"-Help"}, kUnreachable, 0, "Usage: corvant"},
      {"a refused command line, the display unreachable", {"$p", "-Bogus"}, kUnreachable, CCorvantApp::kExitUsage,
       "The switch -Bogus is not one of Corvant's.\n\nUsage: corvant"},
      {"the window, its display unreachable", {"$p"}, kUnreachable, CCorvantApp::kExitFailed,
       "Corvant needs a display to show its window, and the display :3917 cannot be reached. A batch run needs none: "
       "corvant profile.qxp -Run -Exit"},
      {"help, the platform named needs a display", {"-Help"}, nullptr, 0, "Usage: corvant", "xcb"},
      {"help, a platform that does not exist", {"-Help"}, kUnreachable, 0, "Usage: corvant", "bogus"},
      {"registration, the platform named needs a display", {"-RegServer"}, nullptr, 0, "", "xcb"},
      {"a refused command line, a platform that does not exist", {"$p", "-Bogus"}, nullptr, CCorvantApp::kExitUsage,
       "The switch -Bogus is not one of Corvant's.\n\nUsage: corvant", "bogus"},
      {"a batch, the platform named needs a display", {"$p", "-Exit:NoSave"}, nullptr, 0, "", "xcb"},
      {"the window, the platform named needs a display", {"$p"}, nullptr, CCorvantApp::kExitFailed,
       "Corvant needs a display to show its window, and the platform xcb that QT_QPA_PLATFORM names cannot start. A "
       "batch run needs none: corvant profile.qxp -Run -Exit",
       "xcb"},
      {"the window, a platform that does not exist", {"$p"}, kUnreachable, CCorvantApp::kExitFailed,
       "Corvant needs a display to show its window, and the platform bogus that QT_QPA_PLATFORM names cannot start.",
       "bogus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example;
    QStringList arguments;
    for (const QString& word : c.arguments) arguments << (word == "$p" ? QString::fromStdString(example.Path()) : word);
    RunOptions options;
    options.environment = [&c](QProcessEnvironment& environment) {
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
      if (c.display) environment.insert("DISPLAY", c.display);
      if (c.platform) environment.insert("QT_QPA_PLATFORM", c.platform);
    };
    const ProgramRun run = RunProgram(arguments, options);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_TRUE(Contains(run.errors, c.says)) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "Reinstalling")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "qt.qpa")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "could not connect")) << run.errors;
    EXPECT_EQ(example.Text(), ExampleProfile::kText);
    EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
  }
}

// A profile whose name holds what a terminal obeys (an escape sequence
// that sets its title, a bell) is named on standard error with those
// characters shown, whichever way the message goes there: a refused
// command line, the output window's lines, a box a batch answers.
TEST(BatchCommandLine, AProfileNameIsShownOnTheTerminalNeverObeyed) {
  const std::string name = "sal\x1b]0;TITLE\x07.qxp";
  const std::string shown = "sal\\x1B]0;TITLE\\x07.qxp";
  struct Case {
    const char* what;
    const char* profileText;  // null: there is no profile
    QStringList switches;
    const char* says;
    bool workingCopyLeft = false;  // a working copy an ended session left beside it
  };
  const Case cases[] = {
      {"a missing profile", nullptr, {}, " does not exist."},
      {"a profile that does not read", "garbage", {"-Run", "-Exit"}, ": line 1, column 1: unexpected garbage"},
      {"a working copy left behind", ExampleProfile::kText, {"-Run:Sensitivity", "-Exit:NoSave"},
       "; the profile was not replaced.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example;
    const fs::path profile = example / name;
    if (c.profileText) example.WriteFile(name, c.profileText);
    if (c.workingCopyLeft) example.WriteFile("sal\x1b]0;TITLE\x07.$xp", ExampleProfile::kLongMonteCarlo);
    const ProgramRun run = RunProgram(QStringList{QString::fromStdString(profile.string())} + c.switches);
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find('\x07'), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.workingCopyLeft ? "sal\\x1B]0;TITLE\\x07.recovered.qxp" + std::string(c.says)
                                                : shown + c.says),
              std::string::npos)
        << run.errors;
  }
}

// The workspace file is the program's own, in the simulator's settings
// folder: a FIFO there is not waited on (every start would hang), a link is
// not written through (the file it names is someone else's). The start
// goes on without the workspace, says why, and leaves both as they are.
TEST(BatchCommandLine, AWorkspaceFileThatIsAFifoOrALinkIsLeftAloneAndTheStartGoesOn) {
  struct Case {
    const char* what;
    bool fifo;
    const char* why;
  };
  const Case cases[] = {
      {"a FIFO", true, "it is no regular file (a FIFO, a device or a socket)"},
      {"a link to the user's notes", false, "it is a symbolic link, which Corvant does not write through"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir home;
    const fs::path workspace = home / "nvssetup/Kelvo_Tevra" / CORVANT_RELEASE / "corvant.wsp";
    fs::create_directories(workspace.parent_path());
    const fs::path notes = home.WriteFile("notes.txt", "my notes\n");
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(workspace.c_str(), 0600), 0);
    } else {
      fs::create_symlink(notes, workspace);
    }
    ExampleProfile example;
    RunOptions options;
    options.environment = [&home](QProcessEnvironment& environment) {
      environment.insert("HOME", QString::fromStdString(home.Path().string()));
    };
    options.limitMs = 60000;
    const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Exit:NoSave"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "The workspace file " + workspace.string() + " is not used: " + c.why + "."))
        << run.errors;
    EXPECT_EQ(corvant::testing::ReadFile(notes), "my notes\n");
    EXPECT_EQ(fs::is_fifo(fs::symlink_status(workspace)), c.fifo);
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(workspace)), !c.fifo);
  }
}

}  // namespace
}  // namespace corvant::app::testing
