// The simulation-manager link: its members through the dispatch interface,
// the requests carried out on the user-interface thread by the run state of
// the open profile, and the requests dropped while a modal dialog holds the
// main window or another link request runs.

#include "app/automation/QXSimMgrLink.h"
#include "app/tests/AutomationTestSupport.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/client/OleDispatchDriver.h"

namespace corvant::app::testing {
namespace {

using corvant::server::fake::FakeController;
using corvant::server::fake::Step;

// The fixture makes a fresh link for each test. Tests call its members directly or through a
// dispatch driver, then Pump, because the link only posts its requests; nothing reaches the
// controller until the message loop runs.
class SimMgrLinkTest : public AutomationTest {
 protected:
  SimMgrLinkTest() { m_pLink = new CQXSimMgrLink; }
  // The link is freed by InternalRelease, not delete. A test that releases the link itself sets
  // m_pLink to null so that it is not released twice here.
  ~SimMgrLinkTest() override {
    if (m_pLink) m_pLink->InternalRelease();
    // Pumping after the release lets any request the link had posted be handled before the fixture
    // goes away.
    Pump();
  }

  void OpenProfile() {
    ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
    ClearOutput();
  }
  // The controller is scripted before the start, and its call log is cleared once the run is seen
  // running, so later WasCalled checks see only what the link caused.
  void StartRunning(AnalysisType type, FakeController controller) {
    m_fake.Script(controller, {Step::Code(10103)});
    Manager()->SetCurrentType(type);
    ASSERT_TRUE(Manager()->StartRun());
    Pump();
    ASSERT_TRUE(Manager()->IsRunning());
    m_fake.ClearCalls();
  }
  // The analysis a run request would start: current, with its window active.
  void ReadyToRun(AnalysisType type, FakeController controller) {
    // Unlike StartRunning, this starts nothing. It shows the analysis window because the link's
    // run request starts the current analysis with its window active, and CanStart confirms that
    // such a start is allowed.
    m_fake.Script(controller, {Step::Code(10103)});
    Manager()->SetCurrentType(type);
    OpenDocument()->ShowAnalysisWindow(type, SW_SHOW);
    ASSERT_TRUE(Manager()->CanStart());
  }
  // The pointer is passed on unchanged, so a null argument reaches the link as it is.
  long RunStatus(long* status) { return m_pLink->runStatus(status); }
  // The hidden windows of links among the main window's children.
  int LinkWindows() const {
    // Each link makes one hidden child window of the main window, found by its control id;
    // releasing a link takes its window away.
    int count = 0;
    for (CWnd* child = m_pFrame->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
      if (child->GetDlgCtrlID() == static_cast<int>(CQXSimMgrLinkMsgWnd::kControlId)) ++count;
    return count;
  }

  CQXSimMgrLink* m_pLink = nullptr;
};

TEST_F(SimMgrLinkTest, EveryMemberAnswersThroughTheDispatchInterface) {
  // TRUE adds a reference for the driver, which the driver releases when it goes out of scope, so
  // the link's own count is left as the fixture set it.
  COleDispatchDriver driver(m_pLink->GetIDispatch(TRUE));
  struct Case {
    DISPID id;
    const char* params;
    const char* first;
    const char* second;
  };
  // Members 1 to 8 take no argument, one string or two strings, and each answers 0; member 9
  // returns its status through a pointer and is checked on its own below.
  const Case posted[] = {{1, VTS_NONE, nullptr, nullptr}, {2, VTS_NONE, nullptr, nullptr},
                         {3, VTS_NONE, nullptr, nullptr}, {4, VTS_NONE, nullptr, nullptr},
                         {5, VTS_BSTR, "tran", nullptr},  {6, VTS_BSTR VTS_BSTR, "tran", "tran2"},
                         {7, VTS_NONE, nullptr, nullptr}, {8, VTS_NONE, nullptr, nullptr}};
  for (const Case& c : posted) {
    long result = -1;
    HRESULT hr = E_FAIL;
    // The call is chosen by how many arguments the case gives: case 6, for example, passes "tran"
    // and "tran2".
    if (c.second)
      hr = driver.InvokeHelper(c.id, DISPATCH_METHOD, VT_I4, &result, c.params, c.first, c.second);
    else if (c.first)
      hr = driver.InvokeHelper(c.id, DISPATCH_METHOD, VT_I4, &result, c.params, c.first);
    else
      hr = driver.InvokeHelper(c.id, DISPATCH_METHOD, VT_I4, &result, c.params);
    EXPECT_EQ(hr, S_OK) << c.id;
    EXPECT_EQ(result, 0) << c.id;
  }
  long status = 7;
  long result = -1;
  // With no profile open, member 9 answers 0 and writes the idle state through its pointer.
  EXPECT_EQ(driver.InvokeHelper(9, DISPATCH_METHOD, VT_I4, &result, VTS_PI4, &status), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(status, RunStatusIdle);
  // The dispatch layer refuses what does not fit the member.
  EXPECT_NE(driver.InvokeHelper(5, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), S_OK);
  EXPECT_NE(driver.InvokeHelper(10, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), S_OK);
  // This handles the requests posted by the calls above before the link is released.
  Pump();
}

TEST_F(SimMgrLinkTest, TheTypeLibraryNamesTheMembersAndTheirParameters) {
  // The description comes from the class, not from a link object. Member 9's parameter is a long
  // passed by reference, which matches the VTS_PI4 used in the dispatch test.
  const corvant::com::DispatchInterface& link = CQXSimMgrLink::Interface();
  EXPECT_EQ(link.Iid(), IID_IQXSimMgrLink);
  const corvant::com::DispatchMember* renamed = link.FindMember("simProfileRenamed");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->description.id, 6);
  ASSERT_EQ(renamed->description.params.size(), 2u);
  EXPECT_EQ(renamed->description.params[1].name, "afterName");
  ASSERT_NE(link.FindMember(DISPID{9}), nullptr);
  EXPECT_EQ(link.FindMember(DISPID{9})->description.params[0].type, VT_BYREF | VT_I4);
}

TEST_F(SimMgrLinkTest, ConnectionCheckAnswersZeroWithOrWithoutAProfile) {
  EXPECT_EQ(m_pLink->connectionCheck(), 0);
  OpenProfile();
  EXPECT_EQ(m_pLink->connectionCheck(), 0);
}

TEST_F(SimMgrLinkTest, RunStatusReportsTheStateOfTheOpenProfile) {
  // A null pointer is refused with E_INVALIDARG; with no profile open, the call answers 0 and
  // reports idle.
  EXPECT_EQ(RunStatus(nullptr), E_INVALIDARG);
  long status = 9;
  EXPECT_EQ(RunStatus(&status), 0);
  EXPECT_EQ(status, RunStatusIdle);

  OpenProfile();
  StartRunning(AnalysisMonteCarlo, FakeController::MonteCarlo);
  EXPECT_EQ(RunStatus(&status), 0);
  EXPECT_EQ(status, RunStatusRunning);

  // A modal box holds the main window: the state is not told.
  m_pFrame->EnableWindow(FALSE);
  // While the main window is disabled, the call answers 1 and reports idle even though the Monte
  // Carlo run goes on.
  EXPECT_EQ(RunStatus(&status), 1);
  EXPECT_EQ(status, RunStatusIdle);
  m_pFrame->EnableWindow(TRUE);
}

TEST_F(SimMgrLinkTest, APausedOptimizerIsReportedPaused) {
  OpenProfile();
  StartRunning(AnalysisOptimizer, FakeController::Optimizer);
  ASSERT_TRUE(Manager()->PauseResume());
  Pump();
  long status = 0;
  EXPECT_EQ(RunStatus(&status), 0);
  EXPECT_EQ(status, RunStatusPaused);
}

TEST_F(SimMgrLinkTest, PauseAndResumeActOnlyWhenTheyChangeSomething) {
  OpenProfile();
  StartRunning(AnalysisMonteCarlo, FakeController::MonteCarlo);
  // Resuming a run that is not paused sends nothing; a pause sends Pause once. After ClearCalls, a
  // second pause sends neither Pause nor Resume.
  m_pLink->resume();
  Pump();
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Resume"));
  EXPECT_FALSE(Manager()->IsPaused());

  m_pLink->pause();
  Pump();
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Pause"));
  EXPECT_TRUE(Manager()->IsPaused());
  m_fake.ClearCalls();
  m_pLink->pause();
  Pump();
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Pause"));
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Resume"));

  m_pLink->resume();
  Pump();
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Resume"));
  EXPECT_FALSE(Manager()->IsPaused());
}

TEST_F(SimMgrLinkTest, StopStopsARunningAnalysis) {
  OpenProfile();
  StartRunning(AnalysisSensitivity, FakeController::Sensitivity);
  // stop answers 0 at once, and the controller's Stop is called only when Pump handles the posted
  // request.
  EXPECT_EQ(m_pLink->stop(), 0);
  EXPECT_FALSE(m_fake.WasCalled("Sensitivity.Stop")) << "nothing happens inside the client's call";
  Pump();
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.Stop"));
}

TEST_F(SimMgrLinkTest, StopWhileNothingRunsTellsTheSimulationManagerTheAnalysisIsStopped) {
  // The installed simulation manager logs its calls. With nothing running, stop reports status 0
  // and names the current analysis, here Smoke.
  InstallSimulationManager();
  OpenProfile();
  Manager()->SetCurrentType(AnalysisSmoke);
  FakeSimMgr::calls.clear();
  m_pLink->stop();
  Pump();
  EXPECT_EQ(FakeSimMgr::CallsNamed("SetRunStatus"), (std::vector<std::string>{"SetRunStatus 0|Smoke stopped"}));
}

TEST_F(SimMgrLinkTest, RunStartsTheCurrentAnalysisWhenItMay) {
  OpenProfile();
  ReadyToRun(AnalysisMonteCarlo, FakeController::MonteCarlo);
  m_pLink->run();
  Pump();
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Start"));
}

TEST_F(SimMgrLinkTest, ViewResultsShowsTheCurrentAnalysisWindow) {
  OpenProfile();
  struct Case {
    AnalysisType type;
    bool shows;
  };
  for (const Case& c : {Case{AnalysisSmoke, true}, Case{AnalysisSensitivity, true}, Case{AnalysisPPlot, false}}) {
    CCorvantDoc* doc = OpenDocument();
    // Every analysis window from AnalysisOptimizer through AnalysisPPlot is hidden first, so any
    // window visible afterwards was shown by viewResults.
    for (int type = AnalysisOptimizer; type <= AnalysisPPlot; ++type)
      if (doc->IsAnalysisFrameVisible(static_cast<AnalysisType>(type)))
        doc->ShowAnalysisWindow(static_cast<AnalysisType>(type), 0);
    m_host.broughtToFront = 0;
    Manager()->SetCurrentType(c.type);
    m_pLink->viewResults();
    Pump();
    // Every case brings the host to the front once, but only the Smoke and Sensitivity windows are
    // shown; the PPlot window is not.
    EXPECT_EQ(m_host.broughtToFront, 1) << c.type;
    EXPECT_EQ(doc->IsAnalysisFrameVisible(c.type) != FALSE, c.shows) << c.type;
  }
}

TEST_F(SimMgrLinkTest, ProfileTextsAreCheckedAndChangeNothing) {
  OpenProfile();
  // A null text answers 1. Valid texts answer 0 but start no run and leave the document
  // unmodified.
  EXPECT_EQ(m_pLink->simProfileChanged(nullptr), 1);
  EXPECT_EQ(m_pLink->simProfileRenamed("a", nullptr), 1);
  EXPECT_EQ(m_pLink->simProfileRenamed(nullptr, "b"), 1);
  m_fake.ClearCalls();
  EXPECT_EQ(m_pLink->simProfileChanged("tran"), 0);
  EXPECT_EQ(m_pLink->simProfileRenamed("tran", "tran2"), 0);
  Pump();
  EXPECT_TRUE(m_fake.CallsOf("MonteCarlo.Start").empty());
  EXPECT_TRUE(OpenDocument() && !OpenDocument()->IsModified());
}

TEST_F(SimMgrLinkTest, ARunPostedWhileAMessageBoxIsUpIsDroppedForGood) {
  OpenProfile();
  ReadyToRun(AnalysisMonteCarlo, FakeController::MonteCarlo);
  m_pFrame->EnableWindow(FALSE);
  EXPECT_EQ(m_pLink->run(), 0);
  Pump();
  // Enabling the window and pumping again does not revive the dropped run.
  m_pFrame->EnableWindow(TRUE);
  Pump();
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Start"));
}

TEST_F(SimMgrLinkTest, RequestsHandledInsideAModalLoopOrAnotherRequestAreDropped) {
  OpenProfile();
  ReadyToRun(AnalysisMonteCarlo, FakeController::MonteCarlo);
  m_pLink->run();
  // The first request is handled inside a modal loop and the second while g_linkEventBusy is set;
  // both are lost. The flag is cleared before the third request, which starts the run.
  PumpInsideModalLoop();
  Pump();
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Start"));

  g_linkEventBusy = 1;
  m_pLink->run();
  Pump();
  g_linkEventBusy = 0;
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Start"));

  m_pLink->run();
  Pump();
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Start"));
}

TEST_F(SimMgrLinkTest, WithoutAMainWindowNothingIsPosted) {
  // With no main window, stop and simProfileChanged answer 1 because there is nothing to post to,
  // while runStatus still answers 0 with idle.
  m_pApp->m_pMainWnd = nullptr;
  EXPECT_EQ(m_pLink->stop(), 1);
  EXPECT_EQ(m_pLink->simProfileChanged("tran"), 1);
  long status = 5;
  EXPECT_EQ(RunStatus(&status), 0);
  EXPECT_EQ(status, RunStatusIdle);
  m_pApp->m_pMainWnd = m_pFrame;
  // The window is made by the next request once there is a main window.
  EXPECT_EQ(m_pLink->stop(), 0);
  EXPECT_EQ(LinkWindows(), 1);
}

TEST_F(SimMgrLinkTest, TwoLinksEachHaveTheirOwnHiddenWindow) {
  OpenProfile();
  // The second link is released by InternalRelease below; its hidden window goes with it, so the
  // count falls back to 1.
  auto* second = new CQXSimMgrLink;
  ReadyToRun(AnalysisMonteCarlo, FakeController::MonteCarlo);
  EXPECT_EQ(m_pLink->viewResults(), 0);
  EXPECT_EQ(second->run(), 0);
  // Each link posts through its own window, and one Pump carries out both requests: the run starts
  // and the Monte Carlo window shows.
  EXPECT_EQ(LinkWindows(), 2);
  Pump();
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Start"));
  EXPECT_TRUE(OpenDocument()->IsMonteCarloFrameVisible());
  second->InternalRelease();
  EXPECT_EQ(LinkWindows(), 1);
}

TEST_F(SimMgrLinkTest, APostedRequestKeepsTheLinkAndTheApplicationUntilItIsHandled) {
  // The live link keeps the application from exiting. Its posted stop still holds the application
  // after the link is released, until Pump handles it.
  ASSERT_TRUE(AfxOleCanExitApp() == FALSE);
  m_pLink->stop();
  m_pLink->InternalRelease();
  // m_pLink is cleared so that the fixture's destructor does not release the link again.
  m_pLink = nullptr;
  EXPECT_FALSE(AfxOleCanExitApp());
  Pump();
  EXPECT_TRUE(AfxOleCanExitApp());
}

}  // namespace
}  // namespace corvant::app::testing
