// The package in the program: entered into its interpreter at start-up, its
// application commands working on the open profile, and an open or a save
// that fails raising an error in the script instead of a box. The program
// runs in this process with the real analysis server, on a copy of the
// filter example.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/RegisterScripting.h"
#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/tests/RenameHook.h"
#include "app/tests/TestMounts.h"
#include "app/start/CorvantMain.h"
#include "platform/mfc/Wnd.h"
#include "platform/tclhost/ZkTclInterp.h"
#include "platform/tclhost/ZkTclShellInterface.h"
#include "platform/tclhost/ZkTclShellWindow.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

namespace fs = std::filesystem;

struct Evaluated {
  int status;
  std::string result;
};

Evaluated Eval(const std::string& script) {
  Evaluated evaluated{0, {}};
  evaluated.status = ZkTclInterp::GetInstance()->Evaluate(script, &evaluated.result);
  return evaluated;
}

std::string Ok(const std::string& script) {
  const Evaluated evaluated = Eval(script);
  EXPECT_EQ(evaluated.status, 0) << script << ": " << evaluated.result;
  return evaluated.result;
}

class ProgramShell : public ::testing::Test {
 protected:
  ProgramShell() {
    RegisterScripting();
    corvant::testing::CopyExample("sallen_key", m_dir.Path());
  }

  // Runs the program, its main window shown, then the checks; the program ends after them.
  void RunProgram(const std::function<void()>& checks) {
    bool shown = false;
    char name[] = "corvant";
    char* argv[] = {name, nullptr};
    RunCorvant(1, argv, [&](CWnd& mainWindow) {
      shown = true;
      checks();
      mainWindow.PostMessage(WM_CLOSE);
    });
    EXPECT_TRUE(shown);
  }

  std::string Path(const std::string& name) const { return (m_dir / name).string(); }

  corvant::testing::ScriptedInteraction m_interaction;
  corvant::testing::TempDir m_dir;
};

TEST_F(ProgramShell, TheShellHasThePackageAndItsCommandsWorkOnTheOpenProfile) {
  RunProgram([&] {
    EXPECT_EQ(Ok("package require corvanta"), "0.0");
    EXPECT_NE(Ok("package require TevraQX"), "");
    EXPECT_EQ(Ok("tvrQXGetActiveQxp"), "");

    Ok("tvrQXOpen {" + Path("sallen_key.qxp") + "}");
    EXPECT_EQ(Ok("tvrQXGetActiveQxp"), Path("sallen_key.qxp"));
    EXPECT_EQ(Ok("stdVectorStr profiles; tvrQXGetActiveProfileList profiles;"
                 "list [profiles size] [profiles get 0] [profiles get 1]"),
              "2 response step");

    Ok("tvrQXSaveAsActiveQxp {" + Path("copy.qxp") + "}");
    EXPECT_TRUE(fs::exists(m_dir / "copy.qxp"));
    EXPECT_EQ(Ok("tvrQXGetActiveQxp"), Path("sallen_key.qxp")) << "the document keeps its own path";

    // DisplayLog writes to the shell pane, as a typed command shows.
    CZkTclShellWindow* shell = CZkTclShellInterface::getTclWindow();
    ASSERT_NE(shell, nullptr);
    shell->SubmitLine("DisplayLog {hello from a script}");
    EXPECT_NE(shell->GetOutputText().find("hello from a script"), std::string::npos) << shell->GetOutputText();

    // Further interpreters of the program take the linked-in package.
    EXPECT_EQ(Ok("interp create other; load {} Corvanta other; set p [other eval tvrQXGetActiveQxp];"
                 "interp delete other; set p"),
              Path("sallen_key.qxp"));
  });
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

TEST_F(ProgramShell, AFailedOpenOrSaveIsAnErrorTheScriptCatchesAndNoBoxIsShown) {
  RunProgram([&] {
    const Evaluated missing = Eval("tvrQXOpen {" + Path("missing.qxp") + "}");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.result, "Error Opening Corvant Profile - " + Path("missing.qxp"));
    EXPECT_EQ(Ok("catch {tvrQXOpen {" + Path("missing.qxp") + "}} message options; dict get $options -errorcode"),
              "CORVANTA OPEN");

    Ok("tvrQXOpen {" + Path("sallen_key.qxp") + "}");
    const Evaluated unsaved = Eval("tvrQXSaveAsActiveQxp {" + Path("no/such/folder/copy.qxp") + "}");
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_NE(unsaved.result.find(Path("no/such/folder/copy.qxp")), std::string::npos) << unsaved.result;
    EXPECT_FALSE(fs::exists(m_dir / "no"));
    // The profile that was open stays open.
    EXPECT_EQ(Ok("tvrQXGetActiveQxp"), Path("sallen_key.qxp"));
  });
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

// A script's save that is refused raises why, as the output window says it,
// after the text of the failed save, with the error code CORVANTA SAVE: a
// script can tell a data folder it may not write through from a full disk.
TEST_F(ProgramShell, AScriptsRefusedSaveSaysWhyInItsError) {
  std::string text = corvant::testing::ReadFile(m_dir / "sallen_key.qxp");
  const std::string runs = "\"numOfRuns\": \"100\"";
  ASSERT_NE(text.find(runs), std::string::npos);
  text.replace(text.find(runs), runs.size(), "\"numOfRuns\": \"3\"");
  corvant::testing::WriteFile(m_dir / "sallen_key.qxp", text);
  fs::create_directory(m_dir / "elsewhere");
  fs::create_directory_symlink("elsewhere", m_dir / "sallen_key-data");
  RunProgram([&] {
    Ok("tvrQXOpen {" + Path("sallen_key.qxp") + "}");
    Ok("corvanta::run MonteCarlo");
    EXPECT_EQ(Ok("catch {tvrQXSaveAsActiveQxp {" + Path("sallen_key.qxp") + "}} message options"), "1");
    EXPECT_EQ(Ok("set message"), "ERROR(ZKTVRQX-2145):  The profile " + Path("sallen_key.qxp") +
                                     " could not be saved.\nThe data of the runs cannot be saved as " +
                                     Path("sallen_key-data") +
                                     ": it is a symbolic link, which Corvant does not write through. The profile was "
                                     "not saved; it and its saved data stay as they were.");
    EXPECT_EQ(Ok("dict get $options -errorcode"), "CORVANTA SAVE");
    // Closing: save the changes? No.
    m_interaction.QueueMessageBoxAnswer(IDNO);
  });
  EXPECT_EQ(corvant::testing::ReadFile(m_dir / "sallen_key.qxp"), text);
}

// A script's save while an analysis started from the window goes on is
// refused with the reason, under the profile's own name or another, and
// writes nothing: the data of the run is not whole until it ends.
TEST_F(ProgramShell, AScriptsSaveWhileARunGoesOnIsRefused) {
  const std::string text =
      "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
      " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"20000\", \"seed\": \"1\"}, \"specifications\": "
      "[{\"state\": true,\n  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n";
  corvant::testing::WriteFile(m_dir / "long.qxp", text);
  RunProgram([&] {
    Ok("tvrQXOpen {" + Path("long.qxp") + "}");
    CCorvantManager* manager = GetActiveManager();
    ASSERT_NE(manager, nullptr);
    manager->SetCurrentType(AnalysisMonteCarlo);
    ASSERT_TRUE(manager->StartRun());
    for (const char* target : {"long.qxp", "copy.qxp"}) {
      SCOPED_TRACE(target);
      const Evaluated refused = Eval("tvrQXSaveAsActiveQxp {" + Path(target) + "}");
      EXPECT_EQ(refused.status, 1);
      EXPECT_NE(refused.result.find("while an analysis runs"), std::string::npos) << refused.result;
    }
    EXPECT_FALSE(fs::exists(m_dir / "copy.qxp"));
    EXPECT_EQ(corvant::testing::ReadFile(m_dir / "long.qxp"), text);
    EXPECT_TRUE(manager->Stop());
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return manager->IsIdle(); }, std::chrono::minutes(1)));
    // Closing: save the changes? No.
    m_interaction.QueueMessageBoxAnswer(IDNO);
  });
  EXPECT_EQ(corvant::testing::ReadFile(m_dir / "long.qxp"), text);
}

// The whole job a script drives: open the filter example, run an analysis
// and save; a failure anywhere is an error the script catches.
TEST_F(ProgramShell, AScriptOpensTheExampleRunsAnAnalysisAndSavesTheResults) {
  RunProgram([&] {
    Ok("proc job {profile copy} {tvrQXOpen $profile; corvanta::run Sensitivity; tvrQXSaveAsActiveQxp $copy}");
    Ok("job {" + Path("sallen_key.qxp") + "} {" + Path("done.qxp") + "}");
    const std::string saved = corvant::testing::ReadFile(m_dir / "done.qxp");
    EXPECT_NE(saved.find("\"sensitivity\""), std::string::npos);
    EXPECT_NE(saved, corvant::testing::ReadFile(m_dir / "sallen_key.qxp")) << "the run's results are saved";

    const Evaluated unknown = Eval("corvanta::run Bogus");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.result.find("names no analysis"), std::string::npos) << unknown.result;

    // Without its netlist the design cannot be simulated.
    fs::remove(m_dir / "sallen_key.cir");
    const Evaluated failed =
        Eval("catch {corvanta::run Sensitivity} message options; list $message [dict get $options -errorcode]");
    EXPECT_NE(failed.result.find("reported an error"), std::string::npos) << failed.result;
    EXPECT_NE(failed.result.find("CORVANTA RUN"), std::string::npos) << failed.result;
    // The profile holds results it was not saved with: closing the program asks.
    m_interaction.QueueMessageBoxAnswer(IDNO);
  });
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_interaction.MessageBoxes()[0].text, "Save changes to sallen_key.qxp?");
}

TEST_F(ProgramShell, OpenAssociatedMakesANewProfileOfTheDesignInItsFolder) {
  RunProgram([&] {
    const std::string design = Path("sallen_key.cir");
    EXPECT_EQ(Ok("tvrQXGetAssociated {" + design + "}"), "");
    Ok("tvrQXOpenAssociated {" + design + "} run1");
    const std::string profile = (m_dir / "sallen_key-qxpFiles" / "run1.qxp").string();
    EXPECT_EQ(Ok("tvrQXGetActiveQxp"), profile);
    EXPECT_EQ(Ok("stdVectorStr profiles; tvrQXGetActiveProfileList profiles; profiles size"), "2");
    Ok("tvrQXSaveAsActiveQxp {" + profile + "}");
    EXPECT_NE(Ok("tvrQXGetAssociated {" + design + "}").find("\"Name\":\"run1\""), std::string::npos);
  });
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

// A new profile has a parametric plotter that was never given a parameter;
// saved, it opens again once another profile has taken its place.
TEST_F(ProgramShell, ANewProfileOnceSavedOpensAgain) {
  RunProgram([&] {
    const std::string design = Path("sallen_key.cir");
    const std::string profile = (m_dir / "sallen_key-qxpFiles" / "run1.qxp").string();
    Ok("tvrQXOpenAssociated {" + design + "} run1");
    Ok("tvrQXSaveAsActiveQxp {" + profile + "}");
    Ok("tvrQXOpen {" + Path("sallen_key.qxp") + "}");
    Ok("tvrQXOpen {" + profile + "}");
    EXPECT_EQ(Ok("tvrQXGetActiveQxp"), profile);
    EXPECT_EQ(Ok("stdVectorStr profiles; tvrQXGetActiveProfileList profiles; profiles size"), "2");
  });
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

// A script's save to a name that is the open profile itself: through a
// symbolic link it saves the open profile and the link stays a link; a
// second name of its file (a hard link), which a save would part from it,
// is refused. A save whose profile was replaced but whose data could not
// all be put in place (its data folder turned read-only half way) is an
// error of its own kind that says the profile was saved and what waits for
// the next open.
TEST_F(ProgramShell, AScriptsSaveToTheOpenProfilesOwnFileSavesItOrSaysWhyNot) {
  std::string text = corvant::testing::ReadFile(m_dir / "sallen_key.qxp");
  const std::string runs = "\"numOfRuns\": \"100\"";
  ASSERT_NE(text.find(runs), std::string::npos);
  text.replace(text.find(runs), runs.size(), "\"numOfRuns\": \"3\"");
  corvant::testing::WriteFile(m_dir / "sallen_key.qxp", text);
  fs::create_symlink("sallen_key.qxp", m_dir / "symbolic.qxp");
  fs::create_hard_link(m_dir / "sallen_key.qxp", m_dir / "hard.qxp");
  RunProgram([&] {
    Ok("tvrQXOpen {" + Path("sallen_key.qxp") + "}");
    Ok("corvanta::run MonteCarlo");
    CCorvantDoc* document = GetProfileDocument();
    ASSERT_NE(document, nullptr);

    const Evaluated hard = Eval("catch {tvrQXSaveAsActiveQxp {" + Path("hard.qxp") +
                                "}} message options; list $message [dict get $options -errorcode]");
    EXPECT_NE(hard.result.find("it is a second name (a hard link) of the open profile"), std::string::npos)
        << hard.result;
    EXPECT_NE(hard.result.find("CORVANTA SAVE"), std::string::npos) << hard.result;
    EXPECT_TRUE(fs::equivalent(m_dir / "hard.qxp", m_dir / "sallen_key.qxp"));
    EXPECT_TRUE(document->IsModified());

    Ok("tvrQXSaveAsActiveQxp {" + Path("symbolic.qxp") + "}");
    EXPECT_TRUE(fs::is_symlink(m_dir / "symbolic.qxp"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Ok("tvrQXGetActiveQxp"), Path("sallen_key.qxp"));
    EXPECT_TRUE(fs::exists(m_dir / "sallen_key-data/response/mc.dat"));
    EXPECT_FALSE(fs::exists(m_dir / "symbolic-data"));

    Ok("corvanta::run MonteCarlo");
    std::unique_ptr<corvant::app::testing::ReadOnlyFolder> locked;
    corvant::app::testing::RenameHook turned(m_dir / "sallen_key.qxp",
                                             corvant::app::testing::RenameHook::When::kAfter, [&] {
                                               locked = std::make_unique<corvant::app::testing::ReadOnlyFolder>(
                                                   m_dir / "sallen_key-data/response");
                                             });
    document->SetFileSteps(&turned);
    const Evaluated unfinished = Eval("catch {tvrQXSaveAsActiveQxp {" + Path("sallen_key.qxp") +
                                      "}} message options; list $message [dict get $options -errorcode]");
    document->SetFileSteps(nullptr);
    locked.reset();
    EXPECT_NE(unfinished.result.find("was saved, but its data is not all in place yet"), std::string::npos)
        << unfinished.result;
    EXPECT_NE(unfinished.result.find("The next open of the profile puts it in place"), std::string::npos)
        << unfinished.result;
    EXPECT_NE(unfinished.result.find("CORVANTA UNFINISHED"), std::string::npos) << unfinished.result;
    EXPECT_FALSE(document->IsModified()) << "the profile holds the session's results";
  });
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_TRUE(fs::is_symlink(m_dir / "symbolic.qxp"));
}

TEST_F(ProgramShell, SelectGivesThePickedProfileOrNothing) {
  m_interaction.QueueFileAnswer(Path("picked"));
  m_interaction.QueueFileAnswer(std::nullopt);
  RunProgram([&] {
    EXPECT_EQ(Ok("tvrQXSelectQxp"), Path("picked.qxp"));
    EXPECT_EQ(Ok("tvrQXSelectQxp"), "");
  });
  ASSERT_EQ(m_interaction.FileDialogs().size(), 2u);
  EXPECT_TRUE(m_interaction.FileDialogs()[0].open);
  EXPECT_EQ(m_interaction.FileDialogs()[0].filter, "Corvant Files (*.qxp)|*.qxp; *.drt|All Files (*.*)|*.*||");
}

}  // namespace
