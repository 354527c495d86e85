// The application commands over a host that stands for the program: what
// they ask of it, and that a failure it reports is an error a script can
// catch, never an empty result that reads as success.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "scripting/package/CorvantaHost.h"
#include "scripting/tests/PackageInterp.h"

namespace corvanta::testing {
namespace {

namespace fs = std::filesystem;

// One call that reached OpenProfile: the profile path and the design path exactly as the host
// received them. The design is empty when the command passed none.
struct OpenCall {
  std::string path;
  std::string design;
};

// Records each request in a public vector and answers from public fields that a test sets. An
// empty error text means success; a non-empty one makes the call fail with exactly that text.
class FakeHost : public CorvantaHost {
 public:
  std::string TevraQXVersion(Tcl_Interp*) override { return "16.6.3"; }
  void DisplayLog(const std::string& text) override { shown.push_back(text); }
  // The call is recorded before the error check, so a failed open still counts in opened. Only a
  // successful open changes active, which ActiveProfilePath then reports.
  bool OpenProfile(const std::string& path, const std::string& design, std::string* error) override {
    opened.push_back({path, design});
    if (!openError.empty()) {
      *error = openError;
      return false;
    }
    active = path;
    return true;
  }
  // An empty chosen path stands for a cancelled choice: the result is false and the path is set to
  // empty.
  bool SelectProfile(std::string* path) override {
    *path = chosen;
    return !chosen.empty();
  }
  std::string ActiveProfilePath() override { return active; }
  std::vector<std::string> SimulationProfileNames() override { return profiles; }
  bool RunAnalysis(const std::string& analysis, std::string* error) override {
    ran.push_back(analysis);
    *error = runError;
    return runError.empty();
  }
  // The result is kYes whenever saveError is empty, otherwise saveEnd. A test therefore sets both
  // saveError and saveEnd to get a save that ends in a state other than plain failure.
  Saved SaveActiveProfileAs(const std::string& path, std::string* error) override {
    saved.push_back(path);
    *error = saveError;
    return saveError.empty() ? Saved::kYes : saveEnd;
  }

  std::vector<std::string> shown;
  std::vector<OpenCall> opened;
  std::string openError;
  std::string chosen;
  std::string active;
  std::vector<std::string> profiles;
  std::vector<std::string> saved;
  std::string saveError;
  Saved saveEnd = Saved::kNo;
  std::vector<std::string> ran;
  std::string runError;
};

// The host is in place before the package enters the interpreter.
class HostInPlace {
 public:
  // The fixture declares host, inPlace and interp in that order and C++ constructs members in
  // declaration order. So the host is installed before PackageInterp enters the package, and the
  // interpreter is deleted before the destructor clears the host.
  explicit HostInPlace(CorvantaHost* host) { SetCorvantaHost(host); }
  ~HostInPlace() { SetCorvantaHost(nullptr); }
  HostInPlace(const HostInPlace&) = delete;
  HostInPlace& operator=(const HostInPlace&) = delete;
};

class ApplicationCommands : public ::testing::Test {
 protected:
  FakeHost host;
  HostInPlace inPlace{&host};
  PackageInterp interp;
  corvant::testing::TempDir dir;
};

TEST_F(ApplicationCommands, AFailedOpenIsAnErrorWithTheProgramsMessage) {
  host.openError = "Error Opening Corvant Profile - /nowhere/p.qxp";
  const Outcome failed = interp.Eval("tvrQXOpen /nowhere/p.qxp");
  EXPECT_EQ(failed.status, TCL_ERROR);
  EXPECT_EQ(failed.result, host.openError);
  EXPECT_EQ(failed.errorCode, "CORVANTA OPEN");
  EXPECT_EQ(interp.Ok("catch {tvrQXOpen /nowhere/p.qxp}"), "1");

  host.openError.clear();
  EXPECT_EQ(interp.Ok("tvrQXOpen /here/p.qxp; tvrQXGetActiveQxp"), "/here/p.qxp");
  // Three calls reach the host: the failed Eval, the failed open inside catch, and the successful
  // open. None is dropped, and the last open, which has no design, passes an empty one.
  ASSERT_EQ(host.opened.size(), 3u);
  EXPECT_EQ(host.opened.back().design, "");
}

// The design path as a script writes it, and the profile that is opened.
TEST_F(ApplicationCommands, OpenAssociatedMakesTheDesignsFolderAndOpensTheProfileInIt) {
  const std::string root = dir.Path().string();
  fs::create_directories(dir / "v1.2");
  // Covered cases: a design extension is dropped from the folder name ("amp.x1" gives
  // "amp-qxpFiles"); a name without extension is kept; a dot in a parent folder ("v1.2") is not
  // read as an extension; a backslash separator becomes "/" both in the folder and in the design
  // handed to the host.
  const struct {
    std::string design;
    std::string folder;
    // The design as the host gets it: in native form.
    std::string nativeDesign;
  } cases[] = {
      {root + "/amp.x1", root + "/amp-qxpFiles", root + "/amp.x1"},
      {root + "/bare", root + "/bare-qxpFiles", root + "/bare"},
      {root + "/v1.2/amp", root + "/v1.2/amp-qxpFiles", root + "/v1.2/amp"},
      {root + "\\filter.cir", root + "/filter-qxpFiles", root + "/filter.cir"},
  };
  for (const auto& c : cases) {
    // The braces keep Tcl from substituting the backslash in the last case.
    interp.Ok("tvrQXOpenAssociated {" + c.design + "} run1");
    EXPECT_TRUE(fs::is_directory(c.folder)) << c.design;
    ASSERT_FALSE(host.opened.empty());
    EXPECT_EQ(host.opened.back().path, c.folder + "/run1.qxp") << c.design;
    EXPECT_EQ(host.opened.back().design, c.nativeDesign);
  }
}

// The design's parent folder "gone" does not exist. The host's message comes back unchanged, and
// the command creates no parent folders on the way.
TEST_F(ApplicationCommands, OpenAssociatedWithoutTheDesignsParentFolderSaysWhatFailed) {
  host.openError = "Error Opening Corvant Profile - " + (dir / "gone/amp-qxpFiles/p.qxp").string();
  const Outcome failed = interp.Eval("tvrQXOpenAssociated {" + (dir / "gone/amp.x1").string() + "} p");
  EXPECT_EQ(failed.status, TCL_ERROR);
  EXPECT_EQ(failed.result, host.openError);
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(ApplicationCommands, SaveAsSavesTheOpenProfileAndAFailedSaveIsAnError) {
  // With no active profile (active is empty), the command succeeds without asking the host to
  // save.
  interp.Ok("tvrQXSaveAsActiveQxp /copy.qxp");
  EXPECT_TRUE(host.saved.empty()) << "nothing is open, nothing to save";

  host.active = "/here/p.qxp";
  interp.Ok("tvrQXSaveAsActiveQxp /there/copy.qxp");
  EXPECT_EQ(host.saved, std::vector<std::string>{"/there/copy.qxp"});

  host.saveError = "Profile /ro/copy.qxp could not be saved.";
  const Outcome failed = interp.Eval("tvrQXSaveAsActiveQxp /ro/copy.qxp");
  EXPECT_EQ(failed.status, TCL_ERROR);
  EXPECT_EQ(failed.result, host.saveError);
  EXPECT_EQ(failed.errorCode, "CORVANTA SAVE");

  // Saved, its data put in place at the next open: an error of its own kind.
  host.saveError = "The profile /ro/copy.qxp was saved, but its data is not all in place yet.";
  // A plain failure and a save whose data waits for the next open both return the host's text as
  // the result. They differ only in the error code, so a script can tell them apart.
  host.saveEnd = CorvantaHost::Saved::kDataAtNextOpen;
  const Outcome unfinished = interp.Eval("tvrQXSaveAsActiveQxp /ro/copy.qxp");
  EXPECT_EQ(unfinished.status, TCL_ERROR);
  EXPECT_EQ(unfinished.result, host.saveError);
  EXPECT_EQ(unfinished.errorCode, "CORVANTA UNFINISHED");
}

TEST_F(ApplicationCommands, RunHandsTheAnalysisToTheProgramAndAFailedRunIsAnError) {
  interp.Ok("corvanta::run Sensitivity");
  EXPECT_EQ(host.ran, std::vector<std::string>{"Sensitivity"});
  host.runError = "The Sensitivity analysis reported an error: no measurement";
  const Outcome failed = interp.Eval("corvanta::run Sensitivity");
  EXPECT_EQ(failed.status, TCL_ERROR);
  EXPECT_EQ(failed.result, host.runError);
  EXPECT_EQ(failed.errorCode, "CORVANTA RUN");
}

// The vector already holds "stale" before the command runs. A size of 2 shows that the command
// replaces the contents instead of appending.
TEST_F(ApplicationCommands, TheOpenProfilesSimulationProfilesReplaceTheVectorsContents) {
  host.profiles = {"response.sim", "step.sim"};
  EXPECT_EQ(interp.Ok("stdVectorStr names; names push stale; tvrQXGetActiveProfileList names;"
                      "list [names size] [names get 0] [names get 1]"),
            "2 response.sim step.sim");
}

// A cancelled choice gives an empty result, not an error.
TEST_F(ApplicationCommands, SelectGivesTheChosenPathOrNothing) {
  EXPECT_EQ(interp.Ok("tvrQXSelectQxp"), "");
  host.chosen = "/picked/p.qxp";
  EXPECT_EQ(interp.Ok("tvrQXSelectQxp"), "/picked/p.qxp");
}

TEST_F(ApplicationCommands, DisplayLogShowsTheTextAndTheHostGivesTevraQXsVersion) {
  interp.Ok("DisplayLog hello");
  EXPECT_EQ(host.shown, std::vector<std::string>{"hello"});
  // The version a script sees for the program's package is whatever the host reports, here 16.6.3.
  EXPECT_EQ(interp.Ok("package provide TevraQX"), "16.6.3");
}

// As every by-reference text of the package, the text goes back into the
// variable it names, in the scope of the caller.
TEST_F(ApplicationCommands, DisplayLogSetsTheVariableItsTextNamesInTheCallersScope) {
  // Inside the proc, DisplayLog sets a local hello (exists, value "hello") and leaves the global
  // unset (0). At global level the command returns empty and sets the global variable. The text is
  // shown both times.
  EXPECT_EQ(interp.Ok("unset -nocomplain hello\n"
                      "proc logLocally {} {\n"
                      "  DisplayLog hello\n"
                      "  return [list [info exists hello] $hello]\n"
                      "}\n"
                      "list [logLocally] [info exists hello] [DisplayLog hello] $hello"),
            "{1 hello} 0 {} hello");
  EXPECT_EQ(host.shown, (std::vector<std::string>{"hello", "hello"}));
}

}  // namespace
}  // namespace corvanta::testing
