// The program as a whole: the order of its start-up steps, its panes, title
// and keys, the Tcl shell pane, the web and document items, command lines it
// refuses, the hand-over to a program already running, and a batch run of a
// real profile through the real analysis server, the last three with the
// program in a process of its own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/document/ProfileFiles.h"
#include "app/frame/MainFrame.h"
#include "app/start/CorvantApp.h"
#include "app/start/CorvantMain.h"
#include "app/start/InstanceCheck.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramRuns.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/instance/InstanceProtocol.h"
#include "platform/instance/PrivateFolder.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/MessagePump.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ProcessRecordingInteraction.h"
#include "platform/tclhost/ZkTclShellInterface.h"
#include "platform/tclhost/ZkTclShellWindow.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Accelerator.h"
#include "platform/win32/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using corvant::app::ProfileFiles;
using corvant::app::testing::ExampleProfile;
using corvant::app::testing::ProgramRun;
using corvant::app::testing::RunInProcess;
using corvant::app::testing::RunProgram;

// Keeps a picture of the main window for people to look at, beside the
// test program in the build tree.
void SavePicture(CMainFrame& frame, const char* name) {
  const fs::path build = fs::path(corvant::platform::ModuleFileName()).parent_path().parent_path();
  const fs::path picture = build / "test-output" / name;
  fs::create_directories(picture.parent_path());
  EXPECT_TRUE(frame.GetMainWindow()->grab().save(QString::fromStdString(picture.string()), "PNG"));
}

class StepRecorder {
 public:
  StepRecorder() {
    CCorvantApp::SetStartupObserver([this](std::string_view step) { steps.emplace_back(step); });
  }
  ~StepRecorder() { CCorvantApp::SetStartupObserver(nullptr); }
  StepRecorder(const StepRecorder&) = delete;
  StepRecorder& operator=(const StepRecorder&) = delete;

  bool Has(const std::string& step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }

  std::vector<std::string> steps;
};

TEST(Startup, TheStepsRunInTheirOrderAndTheWindowHasItsPanes) {
  corvant::testing::ScriptedInteraction interaction;
  StepRecorder recorder;
  bool shown = false;
  const int code = RunInProcess([&shown](CWnd& mainWindow) {
    shown = true;
    auto* frame = dynamic_cast<CMainFrame*>(&mainWindow);
    ASSERT_NE(frame, nullptr);
    auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp());
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app->GetPrmUIIntegration(), nullptr);
    CZkTclShellWindow* shell = CZkTclShellInterface::getTclWindow();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->GetPrompt(), CMainFrame::kShellPrompt);
    EXPECT_TRUE(shell->IsWindowVisible());

    // The keys of the XML's accelerator table, the chart views' zoom among them.
    std::vector<ACCEL> entries(64);
    entries.resize(static_cast<size_t>(
        CopyAcceleratorTable(frame->m_hAccelTable, entries.data(), static_cast<int>(entries.size()))));
    std::map<std::string, UINT> keys;
    for (const ACCEL& entry : entries) keys[corvant::platform::AcceleratorKeyText(entry)] = entry.cmd;
    const std::pair<const char*, UINT> expected[] = {
        {"Ctrl+R", CMainFrame::ID_START}, {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+I", 300}, {"Ctrl+F", 303}, {"F1", ID_HELP}};
    for (const auto& [key, command] : expected) EXPECT_EQ(keys[key], command) << key;
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(recorder.steps,
            (std::vector<std::string>{"tool paths", "resource library", "window messages", "instance check", "ole",
                                      "settings", "template", "command line", "registration", "splash", "tcl",
                                      "xml menus", "main frame", "message filter", "workspace", "tcl frameworks",
                                      "shell command", "show window", "batch"}));
  // The interpreter and the XML library were released with the program.
  EXPECT_EQ(CZkTclShellInterface::getTclWindow(), nullptr);
}

// What is typed in the shell pane runs in the program's interpreter, its
// errors included, and the program goes on.
TEST(Startup, TheShellPaneEvaluatesInTheProgramsInterpreterAndSurvivesErrors) {
  corvant::testing::ScriptedInteraction interaction;
  bool shown = false;
  RunInProcess([&shown](CWnd& mainWindow) {
    shown = true;
    CZkTclShellWindow* shell = CZkTclShellInterface::getTclWindow();
    ASSERT_NE(shell, nullptr);
    shell->SubmitLine("set answer [expr {6 * 7}]");
    shell->SubmitLine("error {no such thing}");
    shell->SubmitLine("info exists answer");
    const std::string text = shell->GetOutputText();
    EXPECT_NE(text.find("42"), std::string::npos) << text;
    EXPECT_NE(text.find("no such thing"), std::string::npos) << text;
    EXPECT_LT(text.find("no such thing"), text.rfind("1")) << text;
    EXPECT_TRUE(::IsWindow(mainWindow.GetSafeHwnd()));
    SavePicture(dynamic_cast<CMainFrame&>(mainWindow), "corvant-tcl-shell.png");

    // The View command hides and shows the pane.
    mainWindow.SendMessage(WM_COMMAND, CMainFrame::ID_VIEW_TCL_SHELL);
    EXPECT_FALSE(shell->IsWindowVisible());
    mainWindow.SendMessage(WM_COMMAND, CMainFrame::ID_VIEW_TCL_SHELL);
    EXPECT_TRUE(shell->IsWindowVisible());
  });
  EXPECT_TRUE(shown);
}

// The Help menu's documents open in the program's own help viewer: no
// desktop opener is started and no box is shown. The web items are gone:
// their commands do nothing.
TEST(AppCommands, TheDocumentItemsOpenInTheHelpViewerAndTheWebItemsAreGone) {
  corvant::testing::ProcessRecordingInteraction processes;
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir bin;
  corvant::testing::ProvideFakeOpener(bin);
  bool shown = false;
  RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    for (UINT webItem : {32874u, 32876u, 32814u}) mainWindow.SendMessage(WM_COMMAND, webItem);
    const std::pair<UINT, const char*> documents[] = {
        {32872, "whatsnew.html"}, {32873, "knownproblems.html"}, {32878, "tvr_firstpage.html"}};
    for (const auto& [command, page] : documents) {
      mainWindow.SendMessage(WM_COMMAND, command);
      QTextBrowser* browser = corvant::helpsys::HelpViewerBrowser();
      ASSERT_NE(browser, nullptr) << command;
      EXPECT_EQ(fs::path(browser->source().toLocalFile().toStdString()).filename(), page) << command;
    }
    EXPECT_TRUE(processes.started.empty());
    EXPECT_TRUE(processes.MessageBoxes().empty());
  });
  EXPECT_TRUE(shown);
}

// The title names the open profile, and the analysis selector offers the
// analyses; closing the profile gives the plain title back.
TEST(Startup, TheTitleNamesTheOpenProfile) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example;
  bool shown = false;
  RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(example.Path().c_str()), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.GetMainWindow()->windowTitle(), "filter - Corvant");
    EXPECT_EQ(frame.GetSelectorItems(CMainFrame::ID_ANALYSIS_SELECTOR).size(), 6u);
    SavePicture(frame, "corvant-main-window-profile.png");
    AfxGetApp()->CloseAllDocuments(FALSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.GetMainWindow()->windowTitle(), "Corvant");
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
}

// A profile named on the command line opens before the toolbar's selectors
// announce themselves; the second selector then serves the active window's
// analysis, not an empty list.
TEST(Startup, ASelectorMadeAfterTheProfileOpenedServesTheActiveWindow) {
  corvant::testing::ScriptedInteraction interaction;
  corvant::app::testing::TestAnalysisWindows windows;
  ExampleProfile example;
  bool shown = false;
  RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
    // As the optimizer's own window does when it becomes active; the test
    // window stands in for it.
    ASSERT_TRUE(frame.SelectAnalysisInToolbar(AnalysisOptimizer));
    QCoreApplication::processEvents();
    const std::vector<CString> engines = frame.GetSelectorItems(CMainFrame::ID_SECOND_SELECTOR);
    const CString engine = frame.GetSelectorText(CMainFrame::ID_SECOND_SELECTOR);
    ASSERT_FALSE(engines.empty());
    ASSERT_FALSE(engine.IsEmpty());
    // As the toolbar library announces its window buttons once they are made.
    const UINT made = RegisterWindowMessage("WM_SECTOOLBARWNDNOTIFY");
    for (UINT combo : {CMainFrame::kAnalysisComboId, CMainFrame::kSecondComboId})
      mainWindow.PostMessage(made, MAKEWPARAM(combo, 257), 0);
    while (corvant::mfc::PumpPendingMessages() > 0) {
    }
    EXPECT_EQ(frame.GetSelectorItems(CMainFrame::ID_SECOND_SELECTOR), engines);
    EXPECT_EQ(frame.GetSelectorText(CMainFrame::ID_SECOND_SELECTOR), engine);
    AfxGetApp()->CloseAllDocuments(FALSE);
    QCoreApplication::processEvents();
  });
  EXPECT_TRUE(shown);
}

struct RefusedCase {
  const char* name;
  // "$p" the profile, "$d" its folder, "$o" the output file, "$loop" a link
  // beside the profile that leads round in a loop.
  std::vector<std::string> words;
  std::string says;
};

class RefusedCommandLineTest : public ::testing::TestWithParam<RefusedCase> {};

// A refused command line fails with its reason on standard error (the
// usage after it where the line itself is at fault), and neither the
// profile nor the output file is touched.
TEST_P(RefusedCommandLineTest, FailsWithItsReasonAndChangesNothing) {
  ExampleProfile example;
  const std::string output = (example / "out.txt").string();
  QStringList arguments;
  for (const std::string& word : GetParam().words) {
    std::string expanded = word;
    if (word == "$p") expanded = example.Path();
    if (word == "$d") expanded = fs::path(example.Path()).parent_path().string();
    if (word == "$loop") {
      fs::create_symlink("loop-b.qxp", example / "loop-a.qxp");
      fs::create_symlink("loop-a.qxp", example / "loop-b.qxp");
      expanded = (example / "loop-a.qxp").string();
    }
    if (word == "-Output:$o") expanded = "-Output:" + output;
    // "-Output:@name": a file of the example's folder.
    if (word.rfind("-Output:@", 0) == 0) expanded = "-Output:" + (example / word.substr(9)).string();
    arguments << QString::fromStdString(expanded);
  }
  // A second way into the example's folder.
  fs::create_directory_symlink(".", example / "ld");
  const ProgramRun run = RunProgram(arguments);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitUsage);
  EXPECT_NE(run.errors.find(GetParam().says), std::string::npos) << run.errors;
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
  EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLineTest,
    ::testing::Values(RefusedCase{"UnknownAnalysis", {"$p", "-Run:Foo", "-Output:$o", "-Exit"},
                                  "The analysis Foo is not one of Corvant's: -Run takes Optimizer, Sensitivity, "
                                  "MonteCarlo, Smoke or PPLOT.\n\nUsage: corvant"},
                      // A word the program does not know is echoed escaped and, when long, elided.
                      RefusedCase{"ControlCharacterInAnalysisName", {"$p", "-Run:Smo\x01ke", "-Output:$o", "-Exit"},
                                  "The analysis Smo\\x01ke is not one of Corvant's"},
                      RefusedCase{"LongAnalysisName", {"$p", "-Run:" + std::string(100000, 'x'), "-Output:$o"},
                                  "The analysis " + std::string(99, 'x') + "..." + std::string(98, 'x') +
                                      " is not one of Corvant's"},
                      RefusedCase{"UnknownSwitch", {"$p", "-Quick", "-Output:$o"},
                                  "The switch -Quick is not one of Corvant's.\n\nUsage: corvant"},
                      RefusedCase{"UnknownExitOption", {"$p", "-Run", "-Exit:Bogus", "-Output:$o"},
                                  "The exit option Bogus is not one of Corvant's: -Exit takes Prompt or "
                                  "NoSave.\n\nUsage: corvant"},
                      RefusedCase{"SecondPath", {"$p", "/nowhere/other.qxp", "-Run", "-Output:$o"},
                                  "/nowhere/other.qxp is a second path: Corvant opens one profile at a "
                                  "time.\n\nUsage: corvant"},
                      RefusedCase{"ExitThenExitNoSave", {"$p", "-Run", "-Exit", "-Exit:NoSave", "-Output:$o"},
                                  "The switches -Exit and -Exit:NoSave ask for different things: give one of "
                                  "them.\n\nUsage: corvant"},
                      RefusedCase{"ExitNoSaveThenExit", {"$p", "-Run", "-Exit:NoSave", "-Output:$o", "-Exit"},
                                  "The switches -Exit:NoSave and -Exit ask for different things"},
                      RefusedCase{"RegisterAndUnregister", {"-RegServer", "-UnregServer"},
                                  "The switches -RegServer and -UnregServer ask for different things: give one of "
                                  "them.\n\nUsage: corvant"},
                      RefusedCase{"TwoOutputs", {"$p", "-Run", "-Output:$o", "-Output:@other.txt", "-Exit"},
                                  "/other.txt ask for different things: give one of them.\n\nUsage: corvant"},
                      RefusedCase{"ExitPromptWithNobodyToAsk", {"$p", "-Run:Sensitivity", "-Exit:Prompt", "-Output:$o"},
                                  "The switch -Exit:Prompt asks whether to save the profile, and a batch run without a "
                                  "display has nobody to answer: give -Exit or -Exit:NoSave.\n\nUsage: corvant"},
                      RefusedCase{"OutputWithoutFile", {"$p", "-Run", "-Output:"},
                                  "The switch -Output needs a file: -Output:file.\n\nUsage: corvant"},
                      RefusedCase{"NoProfile", {"-Run:Sensitivity", "-Output:$o", "-Exit"},
                                  "The switch -Run needs a profile to work on.\n\nUsage: corvant"},
                      RefusedCase{"RunAloneWithoutProfile", {"-Run"},
                                  "The switch -Run needs a profile to work on.\n\nUsage: corvant"},
                      RefusedCase{"OutputWithoutProfile", {"-Output:$o"},
                                  "The switch -Output needs a profile to work on.\n\nUsage: corvant"},
                      RefusedCase{"MissingProfile", {"/nowhere/filter.qxp", "-Run", "-Output:$o"}, "does not exist"},
                      RefusedCase{"Folder", {"$d", "-Run", "-Output:$o"}, "is a folder"},
                      RefusedCase{"ProfileInALoopOfLinks", {"$loop", "-Run", "-Output:$o"},
                                  "loop-a.qxp cannot be read: its symbolic links lead round in a loop."},
                      RefusedCase{"OutputIsTheProfile",
                                  {"$p", "-Run:MonteCarlo", "-Output:@filter.qxp", "-Exit:NoSave"},
                                  "filter.qxp is the profile: a batch run does not write its output over it."},
                      RefusedCase{"OutputIsTheWorkingCopy", {"$p", "-Run", "-Output:@filter.$xp", "-Exit"},
                                  "is the profile's working copy"},
                      RefusedCase{"OutputIsTheBackup", {"$p", "-Run", "-Output:@filter.qxp.bak", "-Exit"},
                                  "is the profile's backup"},
                      RefusedCase{"OutputIsTheLock", {"$p", "-Run", "-Output:@filter.qxp.lock", "-Exit"},
                                  "is the profile's lock file"},
                      RefusedCase{"OutputIsTheDesign", {"$p", "-Run", "-Output:@./sallen_key.cir", "-Exit"},
                                  "is the profile's design"},
                      RefusedCase{"OutputIsAFileTheProfileNames", {"$p", "-Run", "-Output:@response.sim", "-Exit"},
                                  "is a file the profile names"},
                      RefusedCase{"OutputIsTheMeasurementsFile", {"$p", "-Run", "-Output:@response.vtl", "-Exit"},
                                  "response.vtl is a file the program reads or writes for the profile"},
                      RefusedCase{"OutputIsALogFile", {"$p", "-Run", "-Output:@filter.sens.log", "-Exit"},
                                  "is a file the program reads or writes for the profile"},
                      RefusedCase{"OutputIsInTheDataFolder",
                                  {"$p", "-Run", "-Output:@filter-data/response/mc.dat", "-Exit"},
                                  "is a file of the profile's data folder"},
                      RefusedCase{"RunWithoutName", {"$p", "-Run:", "-Output:$o", "-Exit"},
                                  "The switch -Run: names no analysis: give one after the colon (-Run:Optimizer, "
                                  "Sensitivity, MonteCarlo, Smoke or PPLOT), or -Run alone for all five.\n\nUsage: "
                                  "corvant"},
                      RefusedCase{"OutputIsASaveOfTheBackupsTemporary",
                                  {"$p", "-Run", "-Output:@.filter.qxp.bak.AbCdEfGhIjKl.tmp", "-Exit"},
                                  ".filter.qxp.bak.AbCdEfGhIjKl.tmp is a temporary file of a save of the profile"},
                      RefusedCase{"OutputIsASaveOfTheWorkingCopysTemporaryThroughALinkedFolder",
                                  {"$p", "-Run", "-Output:@ld/.filter.$xp.AbCdEfGhIjKl.tmp", "-Exit"},
                                  "is a temporary file of a save of the profile"},
                      RefusedCase{"OutputIsASaveOfTheSweepTablesTemporary",
                                  {"$p", "-Run", "-Output:@.filter.tbl.AbCdEfGhIjKl.tmp", "-Exit"},
                                  "is a temporary file of a save of the profile"},
                      RefusedCase{"OutputReachesTheWorkingCopyThroughALinkedFolder",
                                  {"$p", "-Run:Sensitivity", "-Output:@ld/filter.$xp", "-Exit"},
                                  "ld/filter.$xp is the profile's working copy"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A name the program cannot keep its lock and save files beside, or one it
// would read as a folder and a file, is refused before anything is made;
// the longest name it takes opens, saves and leaves nothing behind.
TEST(CommandLineProgram, AProfileNameTheProgramCannotWorkWithIsRefusedWithWhy) {
  struct Case {
    std::string name;
    int exitCode;
    const char* says;
  };
  const std::string longest = std::string(ProfileFiles::kMaxNameLength - 4, 'p') + ".qxp";
  const Case cases[] = {
      {"a\\b.qxp", CCorvantApp::kExitUsage, "holds a backslash, which Corvant reads as a folder separator"},
      {"p" + longest, CCorvantApp::kExitUsage, "is 233 bytes long"},
      {longest, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    ExampleProfile example;
    const fs::path profile = example / c.name;
    fs::copy_file(example.Path(), profile);
    const ProgramRun run = RunProgram({QString::fromStdString(profile.string()), "-Exit"});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(profile.string() + ".lock"));
    if (c.exitCode != 0) {
      EXPECT_EQ(corvant::testing::ReadFile(profile), ExampleProfile::kText);
    }
  }
}

TEST(CommandLineProgram, HelpShowsTheUsageWithEverySwitchAndEndsWithoutAWindow) {
  ExampleProfile example;
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Help", "-Run"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.errors.find("Usage: corvant"), std::string::npos) << run.errors;
  for (const char* word : {"-Run", "-Exit", "-Output", "-Embedding", "-Automation", "-RegServer", "-UnregServer"})
    EXPECT_NE(run.errors.find(word), std::string::npos) << word << " in " << run.errors;
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
}

// The analysis runs through the real server and simulator; the program
// ends by itself, saving the profile's results or leaving it as it was.
TEST(BatchProgram, RunsTheAnalysisWritesTheOutputFileAndExitsAsAsked) {
  struct ExitCase {
    const char* exitSwitch;
    bool saves;
  };
  for (const ExitCase& exit : {ExitCase{"-Exit", true}, ExitCase{"-Exit:NoSave", false}}) {
    SCOPED_TRACE(exit.exitSwitch);
    ExampleProfile example;
    const fs::path output = example / "grids.txt";
    // A file of the output's name is replaced.
    fs::copy_file(example.Path(), output);
    const ProgramRun run =
        RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity",
                    QString::fromStdString("-Output:" + output.string()), exit.exitSwitch});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The run's progress went to standard error.
    EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("Error:", run.errors.find("Starting Sensitivity")), std::string::npos) << run.errors;
    // The output file was made anew for the grids: both of the sensitivity
    // window, the parameters' rows with their results.
    ASSERT_TRUE(fs::exists(output));
    const std::string grids = corvant::testing::ReadFile(output);
    EXPECT_EQ(grids.find("\"format\""), std::string::npos);
    EXPECT_NE(grids.find("---QXSensitivitySpecificationsView---"), std::string::npos) << grids;
    EXPECT_NE(grids.find("HighCutoff(V(out),3)"), std::string::npos) << grids;
    EXPECT_NE(grids.find("---QXSensitivityParametersView---"), std::string::npos) << grids;
    EXPECT_NE(grids.find("Abs Sensitivity"), std::string::npos) << grids;
    EXPECT_NE(grids.find("   R1 "), std::string::npos) << grids;
    const std::string saved = example.Text();
    if (exit.saves) {
      EXPECT_NE(saved.find("\"relSens\""), std::string::npos) << saved;
      EXPECT_NE(saved.find("\"refDes\":\"R1\""), std::string::npos) << saved;
    } else {
      EXPECT_EQ(saved, ExampleProfile::kText);
    }
  }
}

TEST(BatchProgram, ABatchStartedAsForADrivingProgramStillRunsAndEnds) {
  for (const char* start : {"-Embedding", "-Automation"}) {
    SCOPED_TRACE(start);
    ExampleProfile example;
    const ProgramRun run =
        RunProgram({QString::fromStdString(example.Path()), start, "-Run:Sensitivity", "-Exit:NoSave"}, 60000);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
  }
}

TEST(BatchProgram, AnAnalysisThatFailsMakesTheExitStatusSaySo) {
  ExampleProfile example;
  fs::remove(example / "sallen_key.cir");
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit:NoSave"});
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_NE(run.errors.find("does not exist"), std::string::npos) << run.errors;
}

// A second start while the program runs hands over and ends; a request it
// carried (a profile to open) is not done, and its exit status says so.
TEST(SingleInstance, ASecondStartBringsTheRunningProgramForwardAndEnds) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example;
  bool shown = false;
  RunInProcess([&](CWnd&) {
    shown = true;
    const ProgramRun plain = RunProgram({}, 30000);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_NE(plain.errors.find("Corvant is already running"), std::string::npos) << plain.errors;
    const ProgramRun withProfile = RunProgram({QString::fromStdString(example.Path())}, 30000);
    EXPECT_EQ(withProfile.exitCode, CCorvantApp::kExitFailed);
    EXPECT_NE(withProfile.errors.find("Corvant is already running"), std::string::npos) << withProfile.errors;
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
}

// A second start that asks for help or whose command line is refused says
// what it says with no program open, and its status, rather than that a
// program runs.
TEST(SingleInstance, ASecondStartForHelpOrARefusedCommandLineSaysWhatItHasToSay) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example;
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {{"-Help"}, 0, "Usage: corvant"},
      {{"-Bogus"}, CCorvantApp::kExitUsage, "The switch -Bogus is not one of Corvant's."},
      {{"-Output:a.txt", "-Output:b.txt"}, CCorvantApp::kExitUsage, "ask for different things"},
      {{"/nowhere/filter.qxp"}, CCorvantApp::kExitUsage, "does not exist"},
  };
  bool shown = false;
  RunInProcess([&](CWnd&) {
    shown = true;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.arguments.join(' ').toStdString());
      const ProgramRun second = RunProgram(c.arguments, 30000);
      EXPECT_EQ(second.exitCode, c.exitCode) << second.errors;
      EXPECT_NE(second.errors.find(c.says), std::string::npos) << second.errors;
      EXPECT_EQ(second.errors.find("Corvant is already running"), std::string::npos) << second.errors;
    }
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
}

// A socket left behind by a program that ended is no running program.
TEST(SingleInstance, AStaleSocketDoesNotStopTheStart) {
  corvant::testing::ScriptedInteraction interaction;
  std::string folder;
  ASSERT_TRUE(corvant::instance::PrivateRuntimeFolder(folder));
  const std::string path = corvant::instance::SocketPath(folder, corvant::app::kInstanceMessageName);
  ASSERT_FALSE(path.empty());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // As a program leaves it: open to its user alone. One open to others is
  // refused, and would stay for the later tests' programs to refuse too.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ::close(socket);
  ASSERT_TRUE(fs::exists(path));

  bool shown = false;
  RunInProcess([&shown](CWnd&) {
    shown = true;
  });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(fs::exists(path)) << "the program took the socket over, and removed it as it ended";
}

}  // namespace
