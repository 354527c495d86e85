// The user-interface automation object: its members through the dispatch
// interface, the requests carried out with the texts kept last, an open
// that fails leaving the open profile as it was, and the requests dropped
// while a modal dialog holds the main window.

#include <filesystem>

#include "app/automation/ICCorvUIInterface.h"
#include "app/automation/RequestWindow.h"
#include "app/tests/AutomationTestSupport.h"
#include "platform/com/client/OleDispatchDriver.h"

namespace corvant::app::testing {
namespace {

class UIInterfaceTest : public AutomationTest {
 protected:
  // The object is made with new and released in the destructor through InternalRelease, not
  // deleted.
  UIInterfaceTest() { m_pUi = new ICCorvUIInterface; }
  ~UIInterfaceTest() override {
    m_pUi->InternalRelease();
    // Pump after the release handles any request the object still has posted before the base
    // fixture tears down.
    Pump();
  }

  // With no document this gives an empty CString, so a comparison with a path fails without
  // touching a null pointer.
  CString OpenPath() const { return OpenDocument() ? OpenDocument()->GetPathName() : CString(); }
  // False when no document is open, so the view tests can check a window before a profile exists.
  bool Visible(AnalysisType type) const { return OpenDocument() && OpenDocument()->IsAnalysisFrameVisible(type); }

  ICCorvUIInterface* m_pUi = nullptr;
};

TEST_F(UIInterfaceTest, EveryMemberAnswersThroughTheDispatchInterface) {
  COleDispatchDriver driver(m_pUi->GetIDispatch(TRUE));
  struct Case {
    DISPID id;
    std::vector<const char*> texts;
    long expected;
  };
  // One byte beyond the limit: refused before anything is kept or posted.
  const std::string huge(corvant::app::automation::kMaxTextArgument + 1, 'x');
  // Each case is a member id, its text arguments and the long it must answer. An oversized text in
  // any position is refused, and so is an empty one, except for member 7, which takes "" and
  // answers 0.
  const Case textCases[] = {
      {1, {huge.c_str(), "l"}, E_INVALIDARG},
      {1, {"p", huge.c_str()}, E_INVALIDARG},
      {6, {huge.c_str()}, E_INVALIDARG},
      {7, {huge.c_str()}, E_INVALIDARG},
      {8, {huge.c_str()}, E_INVALIDARG},
      {10, {"p", "l", huge.c_str()}, E_INVALIDARG},
      {13, {huge.c_str(), "l"}, E_INVALIDARG},
      {1, {"", ""}, E_INVALIDARG},
      {6, {""}, E_INVALIDARG},
      {7, {""}, 0},
      {8, {"session"}, 0},
      {9, {"", "l"}, E_INVALIDARG},
      {10, {"p", "l", ""}, E_INVALIDARG},
      {10, {"", "l", "tran"}, E_INVALIDARG},
      {11, {"", "l"}, E_INVALIDARG},
      {12, {"", "l"}, E_INVALIDARG},
      {13, {"", "l"}, E_INVALIDARG},
  };
  for (const Case& c : textCases) {
    long result = -1;
    HRESULT hr = E_FAIL;
    // The number of texts picks the argument list: one, two or three BSTRs.
    if (c.texts.size() == 1) {
      hr = driver.InvokeHelper(c.id, DISPATCH_METHOD, VT_I4, &result, VTS_BSTR, c.texts[0]);
    } else if (c.texts.size() == 2) {
      hr = driver.InvokeHelper(c.id, DISPATCH_METHOD, VT_I4, &result, VTS_BSTR VTS_BSTR, c.texts[0], c.texts[1]);
    } else {
      hr = driver.InvokeHelper(c.id, DISPATCH_METHOD, VT_I4, &result, VTS_BSTR VTS_BSTR VTS_BSTR, c.texts[0],
                               c.texts[1], c.texts[2]);
    }
    // The dispatch call itself always succeeds; a refusal comes back only as the answered long,
    // E_INVALIDARG.
    EXPECT_EQ(hr, S_OK) << c.id;
    EXPECT_EQ(result, c.expected) << c.id;
  }
  // Members 2 to 5 take a short show command, and even 0 is answered with 0.
  for (DISPID show = 2; show <= 5; ++show) {
    long result = -1;
    EXPECT_EQ(driver.InvokeHelper(show, DISPATCH_METHOD, VT_I4, &result, VTS_I2, short{0}), S_OK);
    EXPECT_EQ(result, 0) << show;
  }
  long result = -1;
  // Member 1 with one argument where the cases give two is refused by the dispatch call itself,
  // not through its answered long.
  EXPECT_NE(driver.InvokeHelper(1, DISPATCH_METHOD, VT_I4, &result, VTS_BSTR, "only one"), S_OK);
  EXPECT_NE(driver.InvokeHelper(14, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), S_OK);
  // Of all the cases, only "session" given to member 8 reached the host, so a refused call keeps
  // no session name.
  EXPECT_EQ(m_host.sessionNames, (std::vector<std::string>{"session"}));
  Pump();
}

TEST_F(UIInterfaceTest, OpenProfileOpensTheProfileOfTheNameWithItsOwnExtension) {
  const std::string profile = WriteFile("amp.qxp", "saved");
  EXPECT_EQ(m_pUi->OpenProfile(PathOf("amp.txt").c_str(), "tran.sim|ac.sim"), 0);
  // OpenProfile only posts its request and answers 0; the profile opens when the following Pump
  // handles it.
  EXPECT_EQ(OpenDocument(), nullptr) << "nothing happens inside the client's call";
  Pump();
  // "amp.txt" is asked for, but amp.qxp is what opens: the extension of the name is replaced by
  // the profile's own.
  EXPECT_EQ(OpenPath(), profile.c_str());
  EXPECT_EQ(m_pUi->GetProfileName(), profile);
  EXPECT_GE(m_host.broughtToFront, 1);
}

TEST_F(UIInterfaceTest, AnEmptyProfileNameIsRefusedAndTheOpenProfileStays) {
  const std::string profile = WriteFile("d.qxp", "saved");
  ASSERT_NE(Open(profile), nullptr);
  // An empty name is refused at once, and the Pump below shows no request was posted for it.
  EXPECT_EQ(m_pUi->OpenProfile("", "tran.sim"), E_INVALIDARG);
  EXPECT_EQ(m_pUi->GetProfileList(), "tran.sim");
  Pump();
  EXPECT_EQ(OpenPath(), profile.c_str());
}

// The profile asked for is found to open before the open one closes: one
// that does not open is answered with a failure and leaves the user's
// profile open, its files in place.
TEST_F(UIInterfaceTest, AProfileThatDoesNotOpenLeavesTheOpenProfileAsItWas) {
  const std::string profile = WriteFile("d.qxp", "saved");
  CCorvantDoc* open = Open(profile);
  ASSERT_NE(open, nullptr);
  WriteFile("unreadable.qxp", "garbage");
  struct Case {
    const char* what;
    std::string name;
    const char* list;
    const char* failingCall;
    long answer;
  };
  // Every case must fail without a message box and leave d.qxp open. The last two make the named
  // server call fail through the fake, and the two before them fail with no server call set to
  // fail.
  const Case cases[] = {
      {"a profile that does not exist", PathOf("notes.txt"), "", nullptr, static_cast<HRESULT>(0x80070002)},
      {"a name too long for the files beside it", PathOf(std::string(65000, 'n')), "", nullptr, E_INVALIDARG},
      {"a file that is no profile", PathOf("unreadable.qxp"), "", "Server.CheckProfileFile", E_FAIL},
      {"a new profile without a design", PathOf("new.txt"), "tran.sim", "Server.OpenProfileWithList", E_FAIL},
  };
  const std::vector<std::string> titles = m_pFrame->titles;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The nonzero result is set only for this case and set back to 0 below, so the later cases and
    // the last open see the call succeed.
    if (c.failingCall) m_fake.SetResult(c.failingCall, 10339);
    EXPECT_EQ(m_pUi->OpenProfile(c.name.c_str(), c.list), c.answer);
    Pump();
    EXPECT_EQ(OpenDocument(), open);
    EXPECT_EQ(OpenPath(), profile.c_str());
    EXPECT_TRUE(m_interaction.MessageBoxes().empty()) << "the caller hears it";
    // The window keeps the open profile's name.
    EXPECT_EQ(m_pFrame->titles, titles);
    if (c.failingCall) m_fake.SetResult(c.failingCall, 0);
  }
  // The d.$xp file and the lock file of the open profile are still there after every failed open.
  EXPECT_TRUE(std::filesystem::exists(m_dir / "d.$xp"));
  EXPECT_TRUE(std::filesystem::exists(m_dir / "d.qxp.lock"));
  // The open profile still works: it closes as ever, and another opens.
  EXPECT_EQ(m_pUi->OpenProfile(WriteFile("other.qxp", "saved").c_str(), ""), 0);
  Pump();
  EXPECT_EQ(OpenPath(), PathOf("other.qxp").c_str());
  EXPECT_FALSE(std::filesystem::exists(m_dir / "d.$xp"));
  EXPECT_FALSE(std::filesystem::exists(m_dir / "d.qxp.lock"));
}

TEST_F(UIInterfaceTest, ShowWindowMembersShowTheirAnalysisWhateverTheShowCommand) {
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  struct Case {
    long (*member)(ICCorvUIInterface& ui);
    AnalysisType type;
  };
  // Each member is given the show command 0, and the window of its analysis must still show.
  const Case cases[] = {{[](ICCorvUIInterface& ui) { return ui.ShowSmokeWindow(0); }, AnalysisSmoke},
                        {[](ICCorvUIInterface& ui) { return ui.ShowOptimizerWindow(0); }, AnalysisOptimizer},
                        {[](ICCorvUIInterface& ui) { return ui.ShowSensitivityWindow(0); }, AnalysisSensitivity},
                        {[](ICCorvUIInterface& ui) { return ui.ShowMonteCarloWindow(0); }, AnalysisMonteCarlo}};
  for (const Case& c : cases) {
    // The list is cleared so that after the call it holds only this request's selection, exactly
    // one entry of its type.
    m_pFrame->selectedAnalyses.clear();
    EXPECT_EQ(c.member(*m_pUi), 0);
    Pump();
    EXPECT_TRUE(Visible(c.type)) << c.type;
    EXPECT_EQ(m_pFrame->selectedAnalyses, (std::vector<int>{c.type}));
  }
}

TEST_F(UIInterfaceTest, OpenAndViewRequestsOpenTheProfileThenShowTheirWindow) {
  WriteFile("d.qxp", "saved");
  using Member = long (*)(ICCorvUIInterface & ui, const char* path);
  struct Case {
    Member member;
    AnalysisType type;
  };
  const Case cases[] = {
      {[](ICCorvUIInterface& ui, const char* path) { return ui.OpenProfileViewOptimizer(path, ""); },
       AnalysisOptimizer},
      {[](ICCorvUIInterface& ui, const char* path) { return ui.OpenProfileViewSensitivity(path, ""); },
       AnalysisSensitivity},
      {[](ICCorvUIInterface& ui, const char* path) { return ui.OpenProfileViewMonteCarlo(path, ""); },
       AnalysisMonteCarlo},
      {[](ICCorvUIInterface& ui, const char* path) { return ui.OpenProfileViewPplot(path, ""); }, AnalysisPPlot}};
  for (const Case& c : cases) {
    // All documents are closed first, so each request has to open d.qxp itself before it shows its
    // window.
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
    EXPECT_EQ(c.member(*m_pUi, PathOf("d.qxp").c_str()), 0);
    Pump();
    EXPECT_EQ(OpenPath(), PathOf("d.qxp").c_str()) << c.type;
    EXPECT_TRUE(Visible(c.type)) << c.type;
  }
}

TEST_F(UIInterfaceTest, AProfileThatDoesNotOpenStopsTheViewRequest) {
  // The server's open fails, and here the failure goes to the user, who answers OK. The call still
  // answers 0, since the open happens only after it has returned.
  m_fake.SetResult("Server.OpenProfileFile", 10339);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(m_pUi->OpenProfileViewOptimizer(WriteFile("d.qxp", "garbage").c_str(), ""), 0);
  Pump();
  EXPECT_EQ(OpenDocument(), nullptr);
  // No analysis is selected when the open fails, so the view half of the request never runs.
  EXPECT_TRUE(m_pFrame->selectedAnalyses.empty());
}

TEST_F(UIInterfaceTest, ViewStressAnalysisHandsTheSimulationProfileToTheMainFrame) {
  // An empty simulation profile is refused before anything opens or reaches the host.
  EXPECT_EQ(m_pUi->OpenProfileViewSmoke(PathOf("d.qxp").c_str(), "", ""), E_INVALIDARG);
  Pump();
  EXPECT_EQ(OpenDocument(), nullptr);
  EXPECT_TRUE(m_host.stressViews.empty());

  WriteFile("d.qxp", "saved");
  // With "tran" the profile opens, "tran" goes to the host, and a stress analysis starts.
  EXPECT_EQ(m_pUi->OpenProfileViewSmoke(PathOf("d.qxp").c_str(), "", "tran"), 0);
  Pump();
  EXPECT_EQ(OpenPath(), PathOf("d.qxp").c_str());
  EXPECT_EQ(m_host.stressViews, (std::vector<std::string>{"tran"}));
  EXPECT_TRUE(m_host.stressStarted);

  // ViewStressAnalysis refuses an empty name but sends any other name on, so "tran2" is added
  // after "tran".
  EXPECT_EQ(m_pUi->ViewStressAnalysis(""), E_INVALIDARG);
  EXPECT_EQ(m_pUi->ViewStressAnalysis("tran2"), 0);
  Pump();
  EXPECT_EQ(m_host.stressViews.back(), "tran2");
}

TEST_F(UIInterfaceTest, OptimizerParametersGoToTheOptimizerOnlyWithAListAndAProfile) {
  // With no profile open, the list is accepted but dropped.
  EXPECT_EQ(m_pUi->AddOptimizerParameters("R1|C2"), 0);
  Pump();
  EXPECT_TRUE(m_host.parameterLists.empty());

  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  // With a profile open, an empty list is dropped as well and does not show the optimizer.
  EXPECT_EQ(m_pUi->AddOptimizerParameters(""), 0);
  Pump();
  EXPECT_TRUE(m_host.parameterLists.empty());
  EXPECT_FALSE(Visible(AnalysisOptimizer));

  // Only a list with an open profile reaches the host, and the optimizer window is shown.
  EXPECT_EQ(m_pUi->AddOptimizerParameters("R1|C2"), 0);
  Pump();
  EXPECT_EQ(m_host.parameterLists, (std::vector<std::string>{"R1|C2"}));
  EXPECT_TRUE(Visible(AnalysisOptimizer));
}

TEST_F(UIInterfaceTest, TheSessionNameGoesToTheApplicationAtOnce) {
  // No Pump is needed: the session name reaches the host during the call itself.
  EXPECT_EQ(m_pUi->SetDsxSessionName("work"), 0);
  EXPECT_EQ(m_host.sessionNames, (std::vector<std::string>{"work"}));
  // Without a host, setting the name fails with E_FAIL.
  CQXAutomationHost::Set(nullptr);
  EXPECT_EQ(m_pUi->SetDsxSessionName("later"), E_FAIL);
}

TEST_F(UIInterfaceTest, TwoOpensWhileAModalDialogIsUpAreBothDroppedAndTheSecondNameIsKept) {
  WriteFile("a.qxp", "saved");
  WriteFile("b.qxp", "saved");
  EXPECT_EQ(m_pUi->OpenProfile(PathOf("a.qxp").c_str(), ""), 0);
  EXPECT_EQ(m_pUi->OpenProfile(PathOf("b.qxp").c_str(), ""), 0);
  // Both posted opens are handled inside a modal loop and dropped, yet the name reported
  // afterwards is the second one asked for.
  PumpInsideModalLoop();
  Pump();
  EXPECT_EQ(OpenDocument(), nullptr);
  EXPECT_EQ(m_pUi->GetProfileName(), PathOf("b.qxp"));

  // While the main frame is disabled, a posted open is dropped, and enabling the frame later does
  // not bring it back.
  m_pFrame->EnableWindow(FALSE);
  EXPECT_EQ(m_pUi->OpenProfile(PathOf("a.qxp").c_str(), ""), 0);
  Pump();
  m_pFrame->EnableWindow(TRUE);
  Pump();
  EXPECT_EQ(OpenDocument(), nullptr);
}

TEST_F(UIInterfaceTest, ARequestInsideAnotherIsDropped) {
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  // The busy flag makes it look as if another request is already running, so the posted show is
  // dropped. The flag is cleared again so that later tests start without it.
  g_uiRequestBusy = 1;
  m_pUi->ShowSmokeWindow(5);
  Pump();
  g_uiRequestBusy = 0;
  EXPECT_FALSE(Visible(AnalysisSmoke));
}

TEST_F(UIInterfaceTest, WithoutAMainWindowPostingFailsAndUnknownRequestsAreRefused) {
  // With no main window the request cannot be posted, so both members answer E_FAIL. The window is
  // put back before HandleRequest is tried.
  m_pApp->m_pMainWnd = nullptr;
  EXPECT_EQ(m_pUi->ShowSmokeWindow(5), E_FAIL);
  EXPECT_EQ(m_pUi->OpenProfile("x.qxp", ""), E_FAIL);
  m_pApp->m_pMainWnd = m_pFrame;
  // HandleRequest answers false for the ids 12 and -1.
  EXPECT_FALSE(m_pUi->HandleRequest(12));
  EXPECT_FALSE(m_pUi->HandleRequest(-1));
}

}  // namespace
}  // namespace corvant::app::testing
