/*
 * Tests the shared Tcl host: one interpreter made by Init, scripts evaluated to a status and a
 * result text, what scripts write sent to a sink, exit passed to a handler, refusal on other
 * threads, actions that leave the interpreter's result alone, and frameworks loaded from a root
 * folder. The fixture installs a sink that appends each write to output or errors. At its end it
 * releases the interpreter while that sink still points at the fixture, and only then clears the
 * sink.
 */
#include <gtest/gtest.h>
#include <tcl.h>

#include <thread>

#include "platform/tclhost/ZkTclActionMgr.h"
#include "platform/tclhost/ZkTclAutoLoad.h"
#include "platform/tclhost/ZkTclInterp.h"
#include "platform/tclhost/ZkTclOutputChannels.h"
#include "platform/testing/Sandbox.h"

namespace corvant::tclhost {
namespace {

// Each test gets a fresh shared interpreter, whose writing it reads back.
class ZkTclInterpTest : public ::testing::Test {
 protected:
  ZkTclInterpTest() {
    // The sink's flag picks the stream: true appends to errors, false to output.
    SetOutputSink([this](std::string_view text, bool error) { (error ? errors : output) += text; });
  }
  ~ZkTclInterpTest() override {
    ZkTclInterp::ReleaseInstance();
    SetOutputSink(nullptr);
  }

  // Evaluates in the shared instance and checks the status against expected, printing the script
  // and its result on a mismatch; the result text comes back either way, so a test can compare
  // error messages too.
  static std::string Run(const std::string& script, int expected = TCL_OK) {
    std::string result;
    EXPECT_EQ(ZkTclInterp::GetInstance()->Evaluate(script, &result), expected) << script << ": " << result;
    return result;
  }

  std::string output;
  std::string errors;
};

Tcl_Interp* g_initialised = nullptr;
// The package initialisation handed to Init: it notes which interpreter it ran on and sets the
// global fromInit, so a script can see that it ran.
int RecordInit(Tcl_Interp* interp) {
  g_initialised = interp;
  Tcl_SetVar(interp, "fromInit", "yes", TCL_GLOBAL_ONLY);
  return TCL_OK;
}

TEST_F(ZkTclInterpTest, InitMakesTheInterpreterOnceAndRunsEachPackagesInitialisation) {
  ZkTclInterp* host = ZkTclInterp::GetInstance();
  // Before Init there is no interpreter and no action manager, and Evaluate reports the absence as
  // a TCL_ERROR result.
  EXPECT_EQ(host->GetInterp(), nullptr);
  EXPECT_EQ(ZkTclActionMgr::GetInstance(), nullptr) << "no action manager before the interpreter";
  EXPECT_EQ(Run("set x", TCL_ERROR), "there is no Tcl interpreter");

  g_initialised = nullptr;
  ASSERT_EQ(host->Init(&RecordInit), TCL_OK);
  Tcl_Interp* interp = host->GetInterp();
  ASSERT_NE(interp, nullptr);
  EXPECT_EQ(g_initialised, interp);
  EXPECT_TRUE(host->GetInitError().empty()) << host->GetInitError();
  EXPECT_EQ(Run("set fromInit"), "yes");
  // Equal answers from package require Tcl and info patchlevel show that Tcl's own library was
  // found.
  EXPECT_EQ(Run("package require Tcl"), Run("info patchlevel")) << "Tcl's own library is there";
  g_initialised = nullptr;
  // A second Init returns TCL_OK with the same interpreter; g_initialised staying null shows that
  // no initialisation ran again.
  ASSERT_EQ(host->Init(nullptr), TCL_OK);
  EXPECT_EQ(host->GetInterp(), interp) << "one interpreter";
  EXPECT_EQ(g_initialised, nullptr);
  EXPECT_NE(ZkTclActionMgr::GetInstance(), nullptr);
}

TEST_F(ZkTclInterpTest, ResultsAndErrorsComeBackAndTheInterpreterGoesOn) {
  ZkTclInterp::GetInstance()->Init(nullptr);
  EXPECT_EQ(Run("expr {6 * 7}"), "42");
  EXPECT_EQ(Run("nosuchcommand 1", TCL_ERROR), "invalid command name \"nosuchcommand\"");
  EXPECT_EQ(Run("error {broken on purpose}", TCL_ERROR), "broken on purpose");
  EXPECT_EQ(Run("set a {", TCL_ERROR), "missing close-brace") << "an incomplete script is an error";
  // return stops the script at once, so set never 1 never runs and the result is the returned
  // word.
  EXPECT_EQ(Run("return early; set never 1"), "early");
  EXPECT_EQ(Run("info exists never"), "0");
  // break at top level comes back as TCL_ERROR with Tcl's message, whereas return above came back
  // as TCL_OK.
  EXPECT_EQ(Run("break", TCL_ERROR), "invoked \"break\" outside of a loop");
  EXPECT_EQ(Run("proc p {} {set ::v 1}; p; set v"), "1") << "scripts run at global level";
}

TEST_F(ZkTclInterpTest, WhatScriptsWriteReachesTheSinkAndStdinIsEmpty) {
  ZkTclInterp::GetInstance()->Init(nullptr);
  Run("puts hello; puts -nonewline stdout \"a\\u00e9\"; puts stderr oops; flush stdout");
  EXPECT_EQ(output, "hello\na\xc3\xa9");
  EXPECT_EQ(errors, "oops\n");
  // gets on the empty stdin returns -1, and eof is then set.
  EXPECT_EQ(Run("gets stdin line"), "-1");
  EXPECT_EQ(Run("eof stdin"), "1");
  // A child interpreter writes to the same place.
  output.clear();
  Run("interp create child; child eval {puts fromchild}; interp delete child");
  EXPECT_EQ(output, "fromchild\n");
}

TEST_F(ZkTclInterpTest, ExitAsksTheProgramToEndAndIsRefusedWithoutAHandler) {
  ZkTclInterp* host = ZkTclInterp::GetInstance();
  host->Init(nullptr);
  // With no handler, exit is refused with an error and the process goes on.
  EXPECT_EQ(Run("exit", TCL_ERROR), "exit ends the program only through its main window");
  std::vector<int> codes;
  host->SetExitHandler([&codes](int code) { codes.push_back(code); });
  Run("exit");
  Run("exit 3");
  // A code that is not an integer is an error and never reaches the handler, so codes holds only 0
  // (a bare exit) and 3.
  Run("exit x", TCL_ERROR);
  EXPECT_EQ(codes, (std::vector<int>{0, 3}));
}

TEST_F(ZkTclInterpTest, AnotherThreadGetsAnErrorAndNeverTouchesTheInterpreter) {
  ZkTclInterp::GetInstance()->Init(nullptr);
  int status = TCL_OK;
  std::string result;
  std::string actionResult;
  int actionStatus = TCL_OK;
  // Both Evaluate calls run on a second thread and must fail; the later info exists x shows that
  // set x never ran.
  std::thread other([&] {
    status = ZkTclInterp::GetInstance()->Evaluate("set x 1", &result);
    actionStatus = ZkTclActionMgr::GetInstance()->Evaluate("set x 1", &actionResult);
  });
  other.join();
  EXPECT_EQ(status, TCL_ERROR);
  EXPECT_EQ(result, "the Tcl interpreter belongs to another thread");
  EXPECT_EQ(actionStatus, TCL_ERROR);
  EXPECT_EQ(Run("info exists x"), "0");
}

TEST_F(ZkTclInterpTest, AnActionLeavesTheInterpretersResultAndErrorAsTheyWere) {
  ZkTclInterp* host = ZkTclInterp::GetInstance();
  host->Init(nullptr);
  Tcl_Interp* interp = host->GetInterp();
  Run("error {the user's error}", TCL_ERROR);
  ZkTclActionMgr* actions = ZkTclActionMgr::GetInstance();
  std::string result;
  EXPECT_EQ(actions->Evaluate("set ::greeting hello", &result), TCL_OK);
  EXPECT_EQ(result, "hello");
  EXPECT_EQ(actions->Evaluate("error {the menu's error}", &result), TCL_ERROR);
  EXPECT_EQ(result, "the menu's error");
  // A null script returns TCL_OK; the checks after it show that the result and errorInfo left by
  // the user's earlier error outlived all three actions.
  EXPECT_EQ(actions->Evaluate(nullptr), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "the user's error");
  EXPECT_NE(std::string(Tcl_GetVar(interp, "errorInfo", TCL_GLOBAL_ONLY)).find("the user's error"), std::string::npos);
  EXPECT_EQ(Run("set greeting"), "hello") << "what the action did stays done";
}

// Admits only the product folder named Tevra; RecordLoaded collects each framework name its
// callback receives.
bool AcceptTevra(const char* name) { return std::string(name) == "Tevra"; }
std::vector<std::string> g_loaded;
void RecordLoaded(Tcl_Interp*, const char* framework, const char*) { g_loaded.push_back(framework); }

TEST_F(ZkTclInterpTest, FrameworksOfTheAcceptedProductsAreLoaded) {
  // The root holds three products: Tevra with tevra, tvrQX and other; Later with tevra; and Broken
  // with a tevra whose init.tcl fails.
  testing::TempDir root;
  root.WriteFile("Tevra/tevra/init.tcl", "set ::tevraLoaded $::zk::product\n");
  root.WriteFile("Tevra/tvrQX/pkgIndex.tcl", "package ifneeded tvrQXpkg 1.0 {package provide tvrQXpkg 1.0}\n");
  root.WriteFile("Tevra/other/init.tcl", "set ::otherLoaded 1\n");
  root.WriteFile("Later/tevra/init.tcl", "set ::laterLoaded 1\n");
  root.WriteFile("Broken/tevra/init.tcl", "error {bad framework}\n");
  ZkTclAutoLoad::SetFrameworkRoot(root.Path().string());
  // -1 while there is no interpreter.
  EXPECT_EQ(ZkTclAutoLoad::LoadFramework("Kelvo_TevraQX", "tevra", "tvrQX", nullptr, &AcceptTevra), -1)
      << "no interpreter yet";
  ZkTclInterp::GetInstance()->Init(nullptr);

  g_loaded.clear();
  // With the filter only Tevra is searched, and both named frameworks load in the order given;
  // ::zk::product already holds the product name when init.tcl runs.
  EXPECT_EQ(ZkTclAutoLoad::LoadFramework("Kelvo_TevraQX", "tevra", "tvrQX", &RecordLoaded, &AcceptTevra), 2);
  EXPECT_EQ(g_loaded, (std::vector<std::string>{"tevra", "tvrQX"}));
  EXPECT_EQ(Run("set ::tevraLoaded"), "Kelvo_TevraQX");
  EXPECT_EQ(Run("info exists ::otherLoaded"), "0") << "only the frameworks named";
  EXPECT_EQ(Run("info exists ::laterLoaded"), "0") << "only the products accepted";
  EXPECT_EQ(Run("package require tvrQXpkg"), "1.0") << "the frameworks' folders are on auto_path";

  // Without a filter every product counts; a failing init.tcl is reported
  // and its framework not counted.
  EXPECT_EQ(ZkTclAutoLoad::LoadFramework("Kelvo_TevraQX", "tevra", nullptr, nullptr, nullptr), 2);
  // Without a filter Later's tevra loads too: Tevra's and Later's make the count of 2, and
  // Broken's failure goes to the error sink after its init.tcl path.
  EXPECT_EQ(Run("set ::laterLoaded"), "1");
  EXPECT_NE(errors.find("init.tcl: bad framework"), std::string::npos) << errors;
  // An empty root puts back the default, which lies under share/corvant/tcl, so later tests do not
  // see this test's root.
  ZkTclAutoLoad::SetFrameworkRoot("");
  EXPECT_NE(ZkTclAutoLoad::GetFrameworkRoot().find("share/corvant/tcl"), std::string::npos);
}

}  // namespace
}  // namespace corvant::tclhost
