// The manager's links to outside components: the simulator's advanced-run
// server (a fake served in this process, the real waveform viewer through a
// private session bus, and none at all), the simulation-data service, the
// curve-fit object and the plot files.

#include <QProcess>
#include <filesystem>
#include <functional>

#include "app/com/TevraAdvancedRunClient.h"
#include "app/com/ViewerResult.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FakeAdvancedRun.h"
#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/com/localserver/LocalServerActivation.h"
#include "platform/com/localserver/OwnSessionBus.h"
#include "platform/com/tests/PrivateBus.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/win32/FileSystem.h"
#include "waveview/automation/AdvancedRunObject.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// These are the output kinds the tests match. The viewer's refusals come out as warnings. Failing
// to reach or start the viewer comes out as errors.
constexpr int kWarningKind = 2;
constexpr int kErrorKind = 3;
// HasLine matches kViewerFailed whole. kViewerRefused is only a prefix with the server's problem
// text appended, for example kViewerRefused + "The file /w/filter_csv.csd does not exist.".
const char* const kViewerFailed = "ERROR(ZKTVRQX-2101):  The simulator's waveform viewer could not be reached.";
const char* const kViewerRefused = "The waveform viewer could not show everything it was asked to: ";

class ManagerLinksTest : public AppTest {
 protected:
  // The registry folder lives in the fixture's temporary directory, so any class a test registers
  // is recorded there. COM is initialised before the profile is opened. The output of opening it
  // is cleared, so each test starts from empty output.
  ManagerLinksTest() {
    platform::SetEnv("CORVANT_REGISTRY_DIR", (m_registry / "registry").string());
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    m_pDocument = Open(WriteFile("d.qxp", "saved"));
    ClearOutput();
  }
  // The kept client is released without a Disconnect call before COM is uninitialised. Manager()
  // can be null here, hence the check.
  ~ManagerLinksTest() override {
    if (CCorvantManager* manager = Manager()) manager->ReleaseAdvancedRunClient(false);
    CoUninitialize();
  }
  // The arguments are fixed; the fake server records them as "ShowTraces(a, b, c, d, e, f, 1)".
  bool ShowTraces() { return Manager()->ShowTracesInViewer("a", "b", "c", "d", "e", "f", 1); }
  // Unlike HasLine, this matches a substring. It is for lines that end in a reason the test cannot
  // spell out in full.
  bool HasLineContaining(const std::string& part, int kind) const {
    for (const OutputLine& line : Output()) {
      if (line.kind == kind && line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  corvant::testing::ScopedEnvironment m_environment;
  corvant::testing::TempDir m_registry;
  // This holds the profile opened in the constructor. Tests that close it through File > Close
  // reopen it and store the new pointer here.
  CCorvantDoc* m_pDocument = nullptr;
};

// The two analyses use different data files: mc.dat for Monte Carlo and opt.dat for the optimizer.
// Each troubleshoot makes its own client and ends it. So made reaches 2, alive falls back to 0,
// and no client is left on the manager.
TEST_F(ManagerLinksTest, TroubleshootingOpensTheRunsDataAndLeavesNoClientBehind) {
  FakeAdvancedRunServer server;
  EXPECT_TRUE(Manager()->TroubleshootInSimulator("tran", "max(v(out))", AnalysisMonteCarlo));
  EXPECT_TRUE(Manager()->TroubleshootInSimulator("ac", "bw(v(out))", AnalysisOptimizer));
  EXPECT_EQ(server.calls, (std::vector<std::string>{"OpenTroubleshoot(/fake/data/tran, /fake/data/tran/mc.dat, "
                                                    "max(v(out)))",
                                                    "OpenTroubleshoot(/fake/data/ac, /fake/data/ac/opt.dat, "
                                                    "bw(v(out)))"}));
  EXPECT_EQ(server.made, 2);
  EXPECT_EQ(server.alive, 0);
  EXPECT_EQ(Manager()->GetAdvancedRunClient(), nullptr);
  EXPECT_TRUE(Output().empty());
}

// Analysis types 0, 4, 5 and 9 return false without making or dropping a client. The client kept
// by ShowTraces is still the same pointer, and the server saw only its one call.
TEST_F(ManagerLinksTest, TroubleshootingAnotherAnalysisTouchesNoClient) {
  FakeAdvancedRunServer server;
  ShowTraces();
  CTevraAdvancedRunClient* kept = Manager()->GetAdvancedRunClient();
  for (int type : {0, 4, 5, 9}) {
    EXPECT_FALSE(Manager()->TroubleshootInSimulator("tran", "x", type)) << type;
  }
  EXPECT_EQ(Manager()->GetAdvancedRunClient(), kept);
  EXPECT_EQ(server.made, 1);
  EXPECT_EQ(server.calls.size(), 1u);
}

// Both show calls go through one kept client. The troubleshoot also uses that client (made stays
// 1) and then ends it, so the next show has to make a second one.
TEST_F(ManagerLinksTest, ShowCallsReuseOneClientAndATroubleshootInBetweenEndsIt) {
  FakeAdvancedRunServer server;
  EXPECT_TRUE(ShowTraces());
  EXPECT_TRUE(Manager()->ShowPlotInViewer("/p/CurrentPlot1.csd", "y", 0, "1 2"));
  EXPECT_EQ(server.made, 1);
  EXPECT_EQ(server.alive, 1);
  EXPECT_EQ(server.calls, (std::vector<std::string>{"ShowTraces(a, b, c, d, e, f, 1)",
                                                    "ShowPlot(/p/CurrentPlot1.csd, y, 0, 1 2)"}));
  Manager()->TroubleshootInSimulator("tran", "x", AnalysisSensitivity);
  EXPECT_EQ(server.made, 1) << "the kept client made the troubleshoot call";
  EXPECT_EQ(server.alive, 0);
  EXPECT_EQ(Manager()->GetAdvancedRunClient(), nullptr);
  ShowTraces();
  EXPECT_EQ(server.made, 2);
}

// With the optimizer as the current type, StartRun ends with a Disconnect to the kept client and
// clears the client from the manager.
TEST_F(ManagerLinksTest, StartingARunClosesTheKeptClientFirst) {
  FakeAdvancedRunServer server;
  ShowTraces();
  Manager()->SetCurrentType(AnalysisOptimizer);
  EXPECT_TRUE(Manager()->StartRun());
  EXPECT_EQ(server.calls.back(), "Disconnect()");
  EXPECT_EQ(server.alive, 0);
  EXPECT_EQ(Manager()->GetAdvancedRunClient(), nullptr);
}

// Releasing with false drops the client without any server call, so calls still hold only the
// first ShowTraces. Releasing with true sends Disconnect, and no server object stays alive.
TEST_F(ManagerLinksTest, ReleasingClosesOnlyWhenAsked) {
  FakeAdvancedRunServer server;
  ShowTraces();
  Manager()->ReleaseAdvancedRunClient(false);
  EXPECT_EQ(server.calls.size(), 1u);
  ShowTraces();
  Manager()->ReleaseAdvancedRunClient(true);
  EXPECT_EQ(server.calls.back(), "Disconnect()");
  EXPECT_EQ(server.alive, 0);
}

// File > Close closes what the profile showed in the viewer, through the
// client kept for it; a profile that showed nothing there reaches no viewer.
TEST_F(ManagerLinksTest, ClosingTheProfileClosesWhatItShowedInTheViewer) {
  // Both rounds share one server. Only the shown round makes an object, and the unshown round must
  // add neither calls nor objects, so made ends at 1.
  FakeAdvancedRunServer server;
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    // Calls are cleared each round so the expected list holds only that round's calls.
    server.calls.clear();
    if (shown) ASSERT_TRUE(Manager()->ShowPlotInViewer("/p/CurrentPlot1.csd", "y", 0, "1 2"));
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
    Pump();
    ASSERT_EQ(OpenDocument(), nullptr);
    const std::vector<std::string> calls =
        shown ? std::vector<std::string>{"ShowPlot(/p/CurrentPlot1.csd, y, 0, 1 2)", "Disconnect()"}
              : std::vector<std::string>{};
    EXPECT_EQ(server.calls, calls);
    EXPECT_EQ(server.alive, 0);
    // The profile is reopened so the next round, and the fixture's destructor, have one again.
    m_pDocument = Open(PathOf("d.qxp"));
    ASSERT_NE(m_pDocument, nullptr);
  }
  EXPECT_EQ(server.made, 1);
}

// A request the viewer could not carry out says so in the viewer's own
// words, once while it goes on failing alike, and the viewer is not taken to
// hold the run's data; its next success says it holds it.
TEST_F(ManagerLinksTest, AShowTheViewerRefusesIsSaidOnceWithItsReasonAndTheDataIsNotLoaded) {
  // A result of 2 from ShowTraces is a refusal. The loaded flag is set first so the test can see
  // the refusal clear it.
  FakeAdvancedRunServer server;
  server.results["ShowTraces"] = 2;
  server.problem = "The file /w/filter_csv.csd does not exist.";
  g_vistelDataLoaded = true;
  // Two equal refusals give a single warning line and no error line, because the viewer was
  // reached.
  EXPECT_FALSE(ShowTraces());
  EXPECT_FALSE(ShowTraces());
  EXPECT_EQ(Output(), (std::vector<OutputLine>{{std::string(kViewerRefused) + server.problem, kWarningKind}}))
      << "said once, not as a viewer that was not reached";
  EXPECT_FALSE(g_vistelDataLoaded);
  EXPECT_NE(Manager()->GetAdvancedRunClient(), nullptr) << "the client stays for the next call";

  // A different reason counts as a new failure and is said, even though the call before it also
  // failed.
  server.problem = "The data file has no section 9.";
  EXPECT_FALSE(ShowTraces());
  EXPECT_TRUE(HasLine(std::string(kViewerRefused) + server.problem, kWarningKind)) << "another reason is said";
  // A result of 0 is success. It sets the loaded flag and ends the run of equal failures, so the
  // next refusal is said again even with the same reason.
  server.results["ShowTraces"] = 0;
  EXPECT_TRUE(ShowTraces());
  EXPECT_TRUE(g_vistelDataLoaded);
  server.results["ShowTraces"] = 2;
  // Clearing the output makes the check below prove a fresh line rather than the earlier one.
  ClearOutput();
  EXPECT_FALSE(ShowTraces());
  EXPECT_TRUE(HasLine(std::string(kViewerRefused) + server.problem, kWarningKind)) << "after a success, said again";
}

// A server that fails the call (a dispatch exception, a server that has
// gone): the wrapper answers 1 and says why, nothing escapes.
TEST_F(ManagerLinksTest, AFailedCallIsAFailedResultWithItsReason) {
  // The fake makes calls to the methods named in failing fail. The error lines give the calls by
  // number: 6 for ShowPlot, 3 for OpenTroubleshoot and 4 for Disconnect.
  FakeAdvancedRunServer server;
  server.failing = {"ShowPlot", "OpenTroubleshoot"};
  EXPECT_FALSE(Manager()->ShowPlotInViewer("f", "t", 1, ""));
  EXPECT_TRUE(HasLineContaining("The automation call 6 failed: ", kErrorKind));
  EXPECT_TRUE(HasLine(kViewerFailed, kErrorKind));

  ClearOutput();
  // TroubleshootInSimulator still returns true here although its call failed and two error lines
  // were written.
  EXPECT_TRUE(Manager()->TroubleshootInSimulator("tran", "x", AnalysisOptimizer));
  EXPECT_TRUE(HasLineContaining("The automation call 3 failed: ", kErrorKind));
  EXPECT_TRUE(HasLine("Failed to connect to Tevra.", kErrorKind));

  // A client that never connected answers Disconnect with 1 and writes a "not connected" error
  // line.
  CTevraAdvancedRunClient unconnected;
  EXPECT_EQ(unconnected.Disconnect(), 1);
  EXPECT_TRUE(HasLine("The automation call 4 failed: the server is not connected", kErrorKind));
}

// No fake server is made here, so each attempt to reach the viewer has to start one and fails.
TEST_F(ManagerLinksTest, WithoutAServerEveryLinkFailsCleanly) {
  g_vistelDataLoaded = true;
  EXPECT_FALSE(Manager()->TroubleshootInSimulator("tran", "x", AnalysisOptimizer));
  EXPECT_TRUE(HasLine("Failed to connect to Tevra.", kErrorKind));
  EXPECT_FALSE(ShowTraces());
  EXPECT_FALSE(Manager()->ShowPlotInViewer("f", "t", 0, ""));
  // Each failure says why the viewer could not be started.
  EXPECT_EQ(Output().size(), 5u) << ::testing::PrintToString(Output());
  EXPECT_TRUE(HasLine(kViewerFailed, kErrorKind));
  EXPECT_TRUE(HasLineContaining("The waveform viewer could not be started: ", kErrorKind));
  EXPECT_EQ(Manager()->GetAdvancedRunClient(), nullptr);
  // The failed shows also clear the loaded flag that was set true at the start.
  EXPECT_FALSE(g_vistelDataLoaded);
}

// In the fake, run 3 holds section 7 and run 5 holds section 9. The lock guards the fake's data
// while it is changed.
TEST_F(ManagerLinksTest, TheRunSectionIsAskedOfTheEarlierRunAndANewFileIsOpened) {
  {
    auto lock = m_fake.Lock();
    m_fake.Data().runSections = {{3, 7}, {5, 9}};
  }
  // Run 5 of the history is the previous run; the view shows run 3.
  Manager()->OnOptimizerMessage(10601, 5);
  Manager()->SetSelectedRun(3);
  // Calls are cleared after setup so CallsOf sees only the lookups below.
  m_fake.ClearCalls();
  EXPECT_EQ(Manager()->GetRunDataSection("/d/opt.dat"), 7);
  EXPECT_EQ(m_fake.CallsOf("SimData.GetRunSection")[0].arguments[0], "3");
  // A second lookup on the same path opens no file again: SimData.Open stays at one call.
  EXPECT_EQ(Manager()->GetRunDataSection("/d/opt.dat"), 7);
  EXPECT_EQ(m_fake.CallsOf("SimData.Open").size(), 1u);

  // Another data file is opened in place of the first.
  EXPECT_EQ(Manager()->GetRunDataSection("/e/opt.dat"), 7);
  const std::vector<corvant::server::fake::Call> opens = m_fake.CallsOf("SimData.Open");
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[1].arguments, (std::vector<std::string>{"/e/opt.dat", "r"}));

  // A run the file does not hold has no section.
  Manager()->SetSelectedRun(4);
  // Run 4 has no entry in runSections, so its section is 0.
  EXPECT_EQ(Manager()->GetRunDataSection("/e/opt.dat"), 0);
}

TEST_F(ManagerLinksTest, ReferenceLinesAndPlotFilesGoThroughTheServer) {
  {
    auto lock = m_fake.Lock();
    m_fake.Data().curveFitLines["/r/ref.csv"] = {"vout", "vin"};
  }
  std::vector<std::string> lines;
  // A status of 0 comes with the lines the fake holds for that path, in their order.
  EXPECT_EQ(Manager()->ReadCurveFitFileLines("/r/ref.csv", lines), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"vout", "vin"}));

  EXPECT_TRUE(Manager()->WritePlotDataFile("/p/CurrentPlot.tbl", 2));
  EXPECT_EQ(m_fake.CallsOf("PPlot.WritePlotData")[0].arguments, (std::vector<std::string>{"/p/CurrentPlot.tbl", "2"}));
  // A non-zero status from the server, here 10343, makes WritePlotDataFile return false.
  m_fake.SetResult("PPlot.WritePlotData", 10343);
  EXPECT_FALSE(Manager()->WritePlotDataFile("/p/CurrentPlot.tbl", 0));
}

// The real waveform viewer, started as a local server on a private bus.
class ManagerViewerTest : public ManagerLinksTest {
 protected:
  // The test is skipped when no private bus is available. Otherwise a bus is started and
  // local-server activation is turned on; TearDown undoes both in reverse order.
  void SetUp() override {
    if (!com::testing::PrivateBus::Available()) GTEST_SKIP() << com::testing::PrivateBus::kMissing;
    ASSERT_TRUE(m_bus.Start());
    com::EnableLocalServerActivation();
  }
  // First the client is released and activation turned off. Then the fixture waits up to ten
  // seconds for the viewer server to end, and only after that ends any bus of the program's own
  // and stops the private bus.
  void TearDown() override {
    if (CCorvantManager* manager = Manager()) manager->ReleaseAdvancedRunClient(false);
    com::DisableLocalServerActivation();
    corvant::testing::ProcessUntil([] { return !com::IsLocalServerRunning(waveview::CLSID_TevraAdvancedRun); },
                                   std::chrono::seconds(10));
    com::bus::EndOwnSessionBus();
    m_bus.Stop();
  }
  static std::string ViewerProgram() {
    // The viewer program is looked for beside the test executable, under the name
    // corvant_waveview.
    return (fs::path(platform::ModuleFileName()).parent_path() / "corvant_waveview").string();
  }

  com::testing::PrivateBus m_bus;
};

TEST_F(ManagerViewerTest, ThePlotShowsInTheViewerAndReleasingClosesIt) {
  // The real viewer program is registered under its class id. The plot file has a Time column, two
  // traces and three rows.
  ASSERT_TRUE(com::RegisterServerClass(waveview::CLSID_TevraAdvancedRun, waveview::kAdvancedRunProgId,
                                       ViewerProgram()));
  const std::string plot = WriteFile("CurrentPlot1.csd", "Time vout vin\n0 0 1\n1m 0.6 1\n2m 0.9 1\n");
  EXPECT_TRUE(Manager()->ShowPlotInViewer(plot.c_str(), "vout", 0, ""));
  EXPECT_TRUE(Output().empty());
  EXPECT_TRUE(com::IsLocalServerRunning(waveview::CLSID_TevraAdvancedRun));
  // A file the viewer cannot read is its failure, said in its words.
  EXPECT_FALSE(Manager()->ShowPlotInViewer(PathOf("missing.csd").c_str(), "y", 0, ""));
  EXPECT_TRUE(HasLine(kViewerRefused + ("The file " + PathOf("missing.csd") + " does not exist."), kWarningKind))
      << ::testing::PrintToString(Output());
  EXPECT_FALSE(HasLine(kViewerFailed, kErrorKind)) << "the viewer was reached";

  // Releasing with true closes the link; the viewer process must then end within ten seconds.
  Manager()->ReleaseAdvancedRunClient(true);
  EXPECT_TRUE(corvant::testing::ProcessUntil(
      [] { return !com::IsLocalServerRunning(waveview::CLSID_TevraAdvancedRun); }, std::chrono::seconds(10)));
}

// File > Close takes the viewer's window away from a profile that is
// closed, whether a plot or a troubleshoot (whose client is gone by then)
// showed it; with nothing shown and no client holding it, the viewer ends.
TEST_F(ManagerViewerTest, ClosingTheProfileTakesItsPlotOrTroubleshootOutOfTheViewer) {
  ASSERT_TRUE(com::RegisterServerClass(waveview::CLSID_TevraAdvancedRun, waveview::kAdvancedRunProgId,
                                       ViewerProgram()));
  const std::string plot = WriteFile("CurrentPlot1.csd", "Time vout vin\n0 0 1\n1m 0.6 1\n2m 0.9 1\n");
  // Each lambda is one round. After it the viewer must be running, and after File > Close it must
  // stop within ten seconds.
  const std::function<void()> shows[] = {
      [&] { EXPECT_TRUE(Manager()->ShowPlotInViewer(plot.c_str(), "vout", 0, "")); },
      [&] { Manager()->TroubleshootInSimulator("tran", "max(v(out))", AnalysisMonteCarlo); },
  };
  for (const auto& show : shows) {
    show();
    ASSERT_TRUE(com::IsLocalServerRunning(waveview::CLSID_TevraAdvancedRun));
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
    Pump();
    ASSERT_EQ(OpenDocument(), nullptr);
    EXPECT_TRUE(corvant::testing::ProcessUntil(
        [] { return !com::IsLocalServerRunning(waveview::CLSID_TevraAdvancedRun); }, std::chrono::seconds(10)))
        << "the viewer still shows the closed profile";
    // Reopening gives the next round a profile to close.
    m_pDocument = Open(PathOf("d.qxp"));
    ASSERT_NE(m_pDocument, nullptr);
  }
}

TEST_F(ManagerViewerTest, AViewerThatCannotStartSaysWhy) {
  // /bin/false exits at once with code 1, so activation fails. Both the troubleshoot and the show
  // then report it, and the exit code appears in the error line.
  ASSERT_TRUE(com::RegisterServerClass(waveview::CLSID_TevraAdvancedRun, waveview::kAdvancedRunProgId, "/bin/false"));
  EXPECT_FALSE(Manager()->TroubleshootInSimulator("tran", "x", AnalysisOptimizer));
  EXPECT_TRUE(HasLine("Failed to connect to Tevra.", kErrorKind));
  EXPECT_FALSE(ShowTraces());
  EXPECT_TRUE(HasLine(kViewerFailed, kErrorKind));
  EXPECT_TRUE(HasLine("The waveform viewer could not be started: /bin/false ended before it answered (exit code 1).",
                      kErrorKind))
      << ::testing::PrintToString(Output());
}

// With no viewer registered, or one whose program is gone, the program
// starts the viewer installed beside it.
TEST_F(ManagerViewerTest, TheViewerInstalledBesideTheProgramIsStartedWhenNoneAnswers) {
  const std::string plot = WriteFile("CurrentPlot1.csd", "Time vout\n0 0\n1m 0.6\n");
  // There are two rounds. The empty string registers nothing; the other name registers a program
  // that does not exist under the temporary folder. Both rounds must end with the class pointing
  // at ViewerProgram().
  for (const char* registered : {"", "no-such-viewer"}) {
    if (*registered) {
      ASSERT_TRUE(com::RegisterServerClass(waveview::CLSID_TevraAdvancedRun, waveview::kAdvancedRunProgId,
                                           PathOf(registered)));
    }
    EXPECT_TRUE(Manager()->ShowPlotInViewer(plot.c_str(), "vout", 0, "")) << ::testing::PrintToString(Output());
    EXPECT_EQ(com::LocalServerOf(waveview::CLSID_TevraAdvancedRun).value_or(""), ViewerProgram());
    // Each round closes the viewer, waits for it to end, and unregisters the class so the next
    // round starts with nothing registered.
    Manager()->ReleaseAdvancedRunClient(true);
    EXPECT_TRUE(corvant::testing::ProcessUntil(
        [] { return !com::IsLocalServerRunning(waveview::CLSID_TevraAdvancedRun); }, std::chrono::seconds(10)));
    ASSERT_TRUE(com::UnregisterServerClass(waveview::CLSID_TevraAdvancedRun, waveview::kAdvancedRunProgId));
  }
  // The fallback to the installed viewer writes no output in either round.
  EXPECT_TRUE(Output().empty()) << ::testing::PrintToString(Output());
}

// Without a session bus the program starts a bus of its own for its viewer.
TEST_F(ManagerViewerTest, WithoutASessionBusTheViewerIsStartedOnABusOfTheProgramsOwn) {
  // The private bus is stopped and DBUS_SESSION_BUS_ADDRESS emptied so no session bus is found.
  // XDG_RUNTIME_DIR points at a temporary folder for the program's own bus.
  m_bus.Stop();
  corvant::testing::TempDir runtime;
  platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
  platform::SetEnv("XDG_RUNTIME_DIR", runtime.Path().string());
  com::LocalServerOptions options;
  options.ownBusWithoutSession = true;
  // Activation is turned on again, now with ownBusWithoutSession, on top of the activation SetUp
  // enabled.
  com::EnableLocalServerActivation(options);
  const std::string plot = WriteFile("CurrentPlot1.csd", "Time vout\n0 0\n1m 0.6\n");
  EXPECT_TRUE(Manager()->ShowPlotInViewer(plot.c_str(), "vout", 0, "")) << ::testing::PrintToString(Output());
  EXPECT_TRUE(Output().empty()) << ::testing::PrintToString(Output());
  EXPECT_TRUE(com::IsLocalServerRunning(waveview::CLSID_TevraAdvancedRun));
  Manager()->ReleaseAdvancedRunClient(true);
}

}  // namespace
}  // namespace corvant::app::testing
