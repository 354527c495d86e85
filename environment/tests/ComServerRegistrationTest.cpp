/*
 * Tests suite COM server registration against fakes. RegistrationInteraction records processes
 * instead of starting them, FakeModuleLoader supplies library exports, and global variables
 * capture report texts and entry-point calls. Each test installs servers below the sandbox root,
 * seeds registry keys, and calls EnsureSuiteComServersRegistered or one run function. It then
 * checks the programs started, the keys left behind, the reports, and the loader's open count. The
 * fixture makes the caller a non-elevated user unless a test opens its own ScopedElevation.
 */
#include "environment/ComServerRegistration.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment/ServerRegistrationRuns.h"
#include "environment/tests/FakeModuleLoader.h"
#include "environment/tests/ScopedElevation.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "foundation/ini/tests/RegistryFixtures.h"
#include "messages/tests/SourceCatalogs.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Environment.h"

namespace corvant::environment::testing {
namespace {

namespace fs = std::filesystem;
using corvant::platform::GetEnv;
using corvant::platform::ProcessRequest;
using corvant::platform::SetEnv;

// Starts nothing: records what would have run, with OAPERUSERTLIBREG as the
// started program would have seen it and as our own environment held it
// meanwhile, and ends it as the test says.
class RegistrationInteraction : public corvant::testing::ScriptedInteraction {
 public:
  // The defaults describe a run that starts, ends in time, and exits with 0, which RunToSuccess
  // counts as success.
  struct Outcome {
    bool starts = true;
    DWORD wait = WAIT_OBJECT_0;
    DWORD exitCode = 0;
  };
  // perUserTypeLibraries is what the started program would see, where the request's own
  // environment wins over ours. ours is our environment's value at start, and timeout is what the
  // caller waited for.
  struct Run {
    ProcessRequest request;
    std::string perUserTypeLibraries;
    std::string ours;
    DWORD timeout = 0;
  };

  platform::ProcessId StartProcess(const ProcessRequest& request) override {
    // "<unset>" stands for an absent variable so that plain string comparisons work.
    const std::string ours = GetEnv("OAPERUSERTLIBREG").value_or("<unset>");
    auto given = request.environment.find("OAPERUSERTLIBREG");
    runs.push_back({request, given == request.environment.end() ? ours : given->second, ours, 0});
    // Process ids are one-based positions in runs, and 0 means the program did not start, which is
    // the value RunToSuccess checks for.
    return Of(request.program).starts ? static_cast<platform::ProcessId>(runs.size()) : 0;
  }
  DWORD WaitForProcess(platform::ProcessId process, DWORD milliseconds, DWORD* exitCode) override {
    // at() throws for an id this fake never handed out.
    Run& run = runs.at(static_cast<std::size_t>(process - 1));
    run.timeout = milliseconds;
    const Outcome& outcome = Of(run.request.program);
    if (exitCode) *exitCode = outcome.exitCode;
    return outcome.wait;
  }

  std::map<std::string, Outcome> outcomes;
  std::vector<Run> runs;

 private:
  Outcome Of(const std::string& program) const {
    auto found = outcomes.find(program);
    // A program with no scripted outcome gets the successful default.
    return found == outcomes.end() ? Outcome{} : found->second;
  }
};

std::vector<std::string> g_reports;
void Collect(const char* text) { g_reports.emplace_back(text); }

int g_registerCalls = 0;
std::string g_perUserSeenByLibrary;
// Records the variable while the entry point runs, to compare with what the environment holds
// after the call.
HRESULT RegisterSucceeds() {
  ++g_registerCalls;
  g_perUserSeenByLibrary = GetEnv("OAPERUSERTLIBREG").value_or("<unset>");
  return S_OK;
}
HRESULT RegisterFails() {
  ++g_registerCalls;
  return E_FAIL;
}
ExitFunction g_takenExitFunction = nullptr;
void TakeExitFunction(ExitFunction function) { g_takenExitFunction = function; }
void ProgramExit() {}

// Throws when the table lacks the file, so the fixture fails loudly instead of holding a dangling
// reference.
const ComServerEntry& Row(std::span<const ComServerEntry> table, const std::string& file) {
  for (const auto& row : table)
    if (file == row.file) return row;
  throw std::logic_error("no row " + file);
}

class ComServerRegistrationTest : public EnvironmentSandbox {
 protected:
  // The globals are shared by every test, so each test starts from empty reports and no calls.
  ComServerRegistrationTest() {
    g_reports.clear();
    g_registerCalls = 0;
    g_takenExitFunction = nullptr;
  }

  // Installs the server of a row below the installation root.
  std::string InstallServer(const ComServerEntry& row) const {
    // For a row with folder "bin" and file "kvhub.exe", the server lands at
    // <root>/tools/bin/kvhub.exe.
    return Install("tools/" + std::string(row.productFolder) + "/" + row.file, "server");
  }
  static std::string ClassKey(const ComServerEntry& row) {
    // The table holds the class id without braces, and the key name adds them.
    return std::string("Software\\Classes\\CLSID\\{") + row.classId + "}";
  }
  static void RegisterAt(HKEY root, const ComServerEntry& row, const std::string& value) {
    // A null value name writes the key's default value.
    WriteRegistryText(root, ClassKey(row) + "\\" + row.serverKey, nullptr, value);
  }
  std::vector<std::string> StartedPrograms() const {
    std::vector<std::string> programs;
    for (const auto& run : interaction_.runs) programs.push_back(run.request.program);
    return programs;
  }

  // The rows are taken from the suite's own tables, so the tests follow whatever those tables
  // hold.
  const ComServerEntry& hub_ = Row(SuiteLocalServers(), "kvhub.exe");
  const ComServerEntry& control_ = Row(SuiteInprocServers(), "kdxview.ocx");
  const ComServerEntry& library_ = Row(SuiteInprocServers(), "kdxcore.dll");
  // Every test starts as a non-elevated user, so registrations go to HKEY_CURRENT_USER.
  ScopedElevation user_{false};
  messages::testing::SourceCatalogs catalogs_;
  RegistrationInteraction interaction_;
  FakeModuleLoader modules_;
};

TEST_F(ComServerRegistrationTest, AServerRegisteredAtItsInstalledFileIsLeftAlone) {
  std::string hub = InstallServer(hub_);
  // The link gives a third spelling of the same installed file.
  fs::create_directory_symlink(Root() + "/tools", Root() + "/linked");
  // Each case uses a quoted path, a path with "." and ".." parts, or a path through the link.
  // Every one of them must match the installed file, so nothing runs and the key stays.
  for (const std::string& named : {"\"" + hub + "\"", Root() + "/tools/./bin/../bin/kvhub.exe",
                                   Root() + "/linked/bin/kvhub.exe"}) {
    RegisterAt(HKEY_CURRENT_USER, hub_, named);
    // Having nothing to do still answers 1.
    EXPECT_EQ(EnsureSuiteComServersRegistered(0, 1, &Collect, nullptr), 1);
    EXPECT_TRUE(interaction_.runs.empty()) << named;
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, ClassKey(hub_))) << named;
  }
  EXPECT_TRUE(g_reports.empty());
  // No library was loaded, since only the hub is installed.
  EXPECT_EQ(modules_.OpenCount(), 0) << "no other server is installed";
}

TEST_F(ComServerRegistrationTest, AClassKeyNamingAnotherFileIsDeletedAndTheServerRegisteredAgain) {
  std::string hub = InstallServer(hub_);
  RegisterAt(HKEY_CURRENT_USER, hub_, "/elsewhere/kvhub.exe");
  // The extra ProgID subkey shows that the whole class tree is removed, not just the server key.
  WriteRegistryText(HKEY_CURRENT_USER, ClassKey(hub_) + "\\ProgID", nullptr, "Kv.Hub");
  EnsureSuiteComServersRegistered(0, 1, &Collect, nullptr);
  // The fake run writes nothing to the registry, so the key stays deleted after registering again.
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, ClassKey(hub_)));
  ASSERT_EQ(interaction_.runs.size(), 1u);
  EXPECT_EQ(interaction_.runs[0].request.program, hub);
  EXPECT_EQ(interaction_.runs[0].request.arguments, std::vector<std::string>{"/regserver"});
  EXPECT_TRUE(interaction_.runs[0].request.hidden);
  // The wait uses kRegistrationTimeoutMs.
  EXPECT_EQ(interaction_.runs[0].timeout, kRegistrationTimeoutMs);
  ASSERT_EQ(g_reports.size(), 1u);
  // The report names the mode "user" because the fixture is not elevated.
  EXPECT_NE(g_reports[0].find("The COM registration (user) of " + hub + " was run."), std::string::npos)
      << g_reports[0];
}

TEST_F(ComServerRegistrationTest, AClassWithoutAnyKeyIsRegisteredAndNothingIsDeleted) {
  std::string hub = InstallServer(hub_);
  // This class is not in the suite's tables and must survive.
  const std::string foreign = "Software\\Classes\\CLSID\\{00000000-0000-0000-0000-000000000001}";
  WriteRegistryText(HKEY_CURRENT_USER, foreign + "\\LocalServer32", nullptr, "/other/server");
  EnsureSuiteComServersRegistered(0, 1, nullptr, nullptr);
  EXPECT_EQ(StartedPrograms(), std::vector<std::string>{hub});
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, foreign));
}

TEST_F(ComServerRegistrationTest, ARegistrationThatFailsIsReportedAsFailed) {
  std::string hub = InstallServer(hub_);
  struct Case {
    const char* what;
    RegistrationInteraction::Outcome outcome;
  };
  // A failed start, a non-zero exit code, and a timeout each give 0 and exactly one failure
  // report.
  for (const Case& c : {Case{"does not start", {false, WAIT_OBJECT_0, 0}},
                        Case{"ends with an error", {true, WAIT_OBJECT_0, 3}},
                        Case{"does not end in time", {true, WAIT_TIMEOUT, 0}}}) {
    g_reports.clear();
    interaction_.outcomes[hub] = c.outcome;
    EXPECT_EQ(RunExeRegServer(1, hub, &Collect), 0) << c.what;
    ASSERT_EQ(g_reports.size(), 1u) << c.what;
    EXPECT_NE(g_reports[0].find("could not be run"), std::string::npos) << c.what;
  }
}

TEST_F(ComServerRegistrationTest, ServersThatAreNotInstalledAreSkippedSilently) {
  EnsureSuiteComServersRegistered(0, 1, &Collect, nullptr);
  EnsureSuiteComServersRegistered(1, 0, &Collect, nullptr);
  EXPECT_TRUE(interaction_.runs.empty());
  EXPECT_EQ(modules_.OpenCount(), 0);
  EXPECT_TRUE(g_reports.empty());
}

// The program's own file name is upper-cased, so skipping it must not depend on letter case.
TEST_F(ComServerRegistrationTest, TheProgramsOwnRowIsSkipped) {
  std::string own = ProgramFileName();
  for (char& c : own) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const ComServerEntry rows[] = {{"EXE", "bin", own.c_str(), "LocalServer32", hub_.classId}, hub_};
  Install("tools/bin/" + own, "the program itself");
  std::string hub = InstallServer(hub_);
  // Uses a two-row table, so only the hub row may run.
  RegisterComServerTable(0, 1, rows, nullptr, nullptr);
  EXPECT_EQ(StartedPrograms(), std::vector<std::string>{hub});
}

TEST_F(ComServerRegistrationTest, AnInstallationPathHoldingADebugMarkIsSkipped) {
  corvant::testing::TempDir debug;
  debug.WriteFile("inst_g/tools/bin/kvhub.exe", "server");
  // The root's folder name "inst_g" holds the debug mark, so even forced registration starts
  // nothing.
  SetEnv("CORVANT_INSTALL_ROOT", (debug / "inst_g").string());
  EnsureSuiteComServersRegistered(1, 1, &Collect, nullptr);
  EXPECT_TRUE(interaction_.runs.empty());
}

TEST_F(ComServerRegistrationTest, UnregisteringAndForcingRunEveryServerWithoutChecking) {
  std::string hub = InstallServer(hub_);
  RegisterAt(HKEY_CURRENT_USER, hub_, hub);
  // (0, 0) unregisters and (1, 1) forces registration, and both run without looking at the
  // existing key.
  EnsureSuiteComServersRegistered(0, 0, nullptr, nullptr);
  EnsureSuiteComServersRegistered(1, 1, nullptr, nullptr);
  ASSERT_EQ(interaction_.runs.size(), 2u);
  EXPECT_EQ(interaction_.runs[0].request.arguments, std::vector<std::string>{"/unregserver"});
  EXPECT_EQ(interaction_.runs[1].request.arguments, std::vector<std::string>{"/regserver"});
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, ClassKey(hub_))) << "nothing was checked, nothing deleted";
}

// An administrator checks HKEY_LOCAL_MACHINE, where the hub is already registered, so the first
// call runs nothing.
TEST_F(ComServerRegistrationTest, AnAdministratorIsCheckedInTheMachineHive) {
  std::string hub = InstallServer(hub_);
  RegisterAt(HKEY_LOCAL_MACHINE, hub_, hub);
  {
    ScopedElevation admin(true);
    EnsureSuiteComServersRegistered(0, 1, &Collect, nullptr);
    EXPECT_TRUE(interaction_.runs.empty());
    // Any value, "0" included, turns admin mode off. The second call then checks the user's hive,
    // finds it empty, and runs once, reported as "(user)".
    SetEnv("NVN_KELVO_DISABLE_ADMIN_MODE", "0");
    EnsureSuiteComServersRegistered(0, 1, &Collect, nullptr);
  }
  EXPECT_EQ(StartedPrograms(), std::vector<std::string>{hub}) << "the user's hive holds no registration";
  EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, ClassKey(hub_)));
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_NE(g_reports[0].find("(user)"), std::string::npos);
}

TEST_F(ComServerRegistrationTest, AUsersStartedRegistrationsGetTheirPerUserSettingWithoutOursChanging) {
  InstallServer(hub_);
  // The quotes around the folder with a blank are gone from PATH after the run.
  SetEnv("PATH", "/usr/bin:\"/opt/with blank/bin\"");
  EnsureSuiteComServersRegistered(0, 1, nullptr, nullptr);
  ASSERT_EQ(interaction_.runs.size(), 1u);
  // The started program gets "1" while our own environment stays unset.
  EXPECT_EQ(interaction_.runs[0].perUserTypeLibraries, "1");
  EXPECT_EQ(interaction_.runs[0].ours, "<unset>");
  EXPECT_FALSE(GetEnv("OAPERUSERTLIBREG"));
  EXPECT_EQ(GetEnv("PATH"), "/usr/bin:/opt/with blank/bin");

  // Our own "0" is kept, and the started user program still gets "1".
  SetEnv("OAPERUSERTLIBREG", "0");
  EnsureSuiteComServersRegistered(1, 1, nullptr, nullptr);
  EXPECT_EQ(interaction_.runs.at(1).perUserTypeLibraries, "1");
  EXPECT_EQ(interaction_.runs.at(1).ours, "0");
  EXPECT_EQ(GetEnv("OAPERUSERTLIBREG"), "0");

  // An administrator's request carries no variable, so the program inherits ours, which is unset.
  ScopedElevation admin(true);
  platform::UnsetEnv("OAPERUSERTLIBREG");
  EnsureSuiteComServersRegistered(1, 1, nullptr, nullptr);
  EXPECT_EQ(interaction_.runs.at(2).perUserTypeLibraries, "<unset>");
}

TEST_F(ComServerRegistrationTest, AUsersLibrarySeesThePerUserSettingOnlyWhileItsEntryPointRuns) {
  std::string library = InstallServer(library_);
  modules_.Add(library, {{"DllRegisterServer", ExportOf(&RegisterSucceeds)}});
  struct Case {
    bool admin;
    const char* before;  // null: unset
    const char* seen;
  };
  // A user's entry point always sees "1", an administrator's sees the environment as it was, and
  // afterwards the variable is back as before.
  for (const Case& c : {Case{false, nullptr, "1"}, Case{false, "0", "1"}, Case{false, "1", "1"},
                        Case{true, nullptr, "<unset>"}, Case{true, "0", "0"}}) {
    ScopedElevation elevation(c.admin);
    if (c.before)
      SetEnv("OAPERUSERTLIBREG", c.before);
    else
      platform::UnsetEnv("OAPERUSERTLIBREG");
    EXPECT_EQ(CallDllRegisterServer(1, library, nullptr, nullptr), 1);
    EXPECT_EQ(g_perUserSeenByLibrary, c.seen) << c.admin << " " << (c.before ? c.before : "unset");
    // An unset variable must be unset again, not left as an empty string.
    EXPECT_EQ(GetEnv("OAPERUSERTLIBREG"), c.before ? std::optional<std::string>(c.before) : std::nullopt);
  }
}

TEST_F(ComServerRegistrationTest, TheDevelopmentLayoutFallsBackToTheInstalledServers) {
  std::string hub = InstallServer(hub_);
  // BINROOTDIR two levels above the program folder selects the development layout. The hub is not
  // built there, so the installed one is used.
  SetEnv("BINROOTDIR", fs::path(ProgramFolder()).parent_path().parent_path().string());
  EnsureSuiteComServersRegistered(0, 1, nullptr, nullptr);
  // The waveform viewer is built beside the program, so the development
  // layout finds it there.
  std::vector<std::string> expected{hub};
  const std::string viewer = ProgramFolder() + "corvant_waveview";
  // The viewer is expected only when the build produced it beside the program.
  if (fs::exists(viewer)) expected.push_back(viewer);
  EXPECT_EQ(StartedPrograms(), expected);
}

TEST_F(ComServerRegistrationTest, AControlIsRegisteredByTheSystemsRegsvr32) {
  std::string control = InstallServer(control_);
  // Without systemroot, RunRegsvr32 answers 0 before starting anything and reports nothing.
  EXPECT_EQ(RunRegsvr32(1, control, &Collect), 0) << "no system folder";
  EXPECT_TRUE(interaction_.runs.empty());
  SetEnv("systemroot", "C:\\Windows");
  EnsureSuiteComServersRegistered(0, 1, &Collect, nullptr);
  EnsureSuiteComServersRegistered(0, 0, &Collect, nullptr);
  ASSERT_EQ(interaction_.runs.size(), 2u);
  // IsWow64 is false, so the program is taken from System32.
  EXPECT_EQ(interaction_.runs[0].request.program, "C:\\Windows\\System32\\REGSVR32.EXE");
  EXPECT_EQ(interaction_.runs[0].request.arguments, (std::vector<std::string>{"/s", control}));
  // Unregistering puts "/u" before "/s".
  EXPECT_EQ(interaction_.runs[1].request.arguments, (std::vector<std::string>{"/u", "/s", control}));
  EXPECT_EQ(g_reports.size(), 2u);
}

TEST_F(ComServerRegistrationTest, ALibraryRegistersThroughItsEntryPoint) {
  std::string library = InstallServer(library_);
  // The library is not known to the fake loader yet, so loading fails, the call answers 0, and
  // nothing is reported.
  EXPECT_EQ(CallDllRegisterServer(1, library, &Collect, nullptr), 0) << "it does not load";
  EXPECT_TRUE(g_reports.empty());

  modules_.Add(library, {{"DllRegisterServer", ExportOf(&RegisterSucceeds)}});
  EnsureSuiteComServersRegistered(0, 1, &Collect, nullptr);
  EXPECT_EQ(g_registerCalls, 1);
  // The library is freed after its entry point returns.
  EXPECT_EQ(modules_.OpenCount(), 0);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_NE(g_reports[0].find("was run"), std::string::npos);

  // Only DllRegisterServer is exported, so unregistering is reported as a failure and the library
  // is freed.
  EXPECT_EQ(CallDllRegisterServer(0, library, &Collect, nullptr), 0) << "no DllUnregisterServer";
  EXPECT_NE(g_reports.back().find("could not be run"), std::string::npos);
  EXPECT_EQ(modules_.OpenCount(), 0);

  modules_.Add(library, {{"DllRegisterServer", ExportOf(&RegisterFails)}});
  // An entry point returning E_FAIL counts as failed, and the library is still freed.
  EXPECT_EQ(CallDllRegisterServer(1, library, &Collect, nullptr), 0);
  EXPECT_NE(g_reports.back().find("could not be run"), std::string::npos);
  EXPECT_EQ(modules_.OpenCount(), 0);
}

TEST_F(ComServerRegistrationTest, TheAutomationLibraryKeepsTheExitFunctionAndStaysLoaded) {
  // The path contains kSuiteAutomationLibrary, which is the condition for looking up
  // registerExitFunction.
  std::string automation = Install(std::string("tools/drafter/") + kSuiteAutomationLibrary, "library");
  modules_.Add(automation, {{"DllRegisterServer", ExportOf(&RegisterSucceeds)},
                            {"registerExitFunction", ExportOf(&TakeExitFunction)}});
  EXPECT_EQ(CallDllRegisterServer(1, automation, nullptr, nullptr), 1);
  // With a null exit function the export is never looked up, and the library is freed.
  EXPECT_EQ(g_takenExitFunction, nullptr);
  EXPECT_EQ(modules_.OpenCount(), 0);
  EXPECT_EQ(CallDllRegisterServer(1, automation, nullptr, &ProgramExit), 1);
  EXPECT_EQ(g_takenExitFunction, &ProgramExit);
  // The library took the function, so it stays loaded and one module remains open.
  EXPECT_EQ(modules_.OpenCount(), 1);
}

}  // namespace
}  // namespace corvant::environment::testing
