/*
 * Backs the automation fixture: a fake simulation manager whose answers come from a static script
 * and whose calls are logged as text, plus the fixture's setup and teardown. Setup points the
 * registry at the test's own folder, enters the apartment, installs the recording host and resets
 * the fake's static state. Teardown undoes these in reverse, closing documents and pumping before
 * the fake's factory is revoked. A helper runs queued messages inside a real modal loop.
 */
#include "app/tests/AutomationTestSupport.h"

#include <algorithm>

#include "app/run/QXSimMgrClient.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/win32/Environment.h"

namespace corvant::app::testing {

namespace {

// The fake's class ID; the fixture's factory offers it under the simulation manager client's
// ProgID, so the client reaches the fake.
constexpr CLSID CLSID_FakeSimMgr = corvant::com::GuidLiteral("{3E6F1B0A-8C2D-4A7E-9B51-2D7C0E4F6A13}");
constexpr IID IID_FakeSimMgr = corvant::com::GuidLiteral("{3E6F1B0A-8C2D-4A7E-9B51-2D7C0E4F6A14}");

// Posted after the messages a test wants handled, so the loop sees those first and ends only on
// this one.
constexpr UINT kEndModalMessage = WM_USER + 77;

// A window whose modal loop ends with the message the test posts after the
// ones it wants handled inside the loop.
class ModalLoopWindow : public CWnd {
 protected:
  afx_msg LRESULT OnEnd(WPARAM, LPARAM) {
    EndModalLoop(IDOK);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModalLoopWindow, CWnd)
ON_MESSAGE(kEndModalMessage, OnEnd)
END_MESSAGE_MAP()

}  // namespace

FakeSimMgr::Script FakeSimMgr::script;
std::vector<std::string> FakeSimMgr::calls;
std::size_t FakeSimMgr::stateCalls = 0;

long FakeSimMgr::GetSimulationState(long* first, long* second, long* third, long* fourth) {
  calls.push_back("GetSimulationState");
  // The counter advances on every call and the index is clamped to the last entry: with firsts
  // {0,0,1}, calls 0 and 1 report 0, and call 2 and later report 1; an empty list reports 1.
  const std::size_t call = stateCalls++;
  *first = script.firsts.empty() ? 1 : script.firsts[std::min(call, script.firsts.size() - 1)];
  *second = script.second;
  *third = script.third;
  *fourth = script.fourth;
  return script.stateResult;
}

long FakeSimMgr::GetRunPromptChoice(long* promptFlag, long* choice) {
  calls.push_back("GetRunPromptChoice");
  *promptFlag = script.promptFlag;
  *choice = script.choice;
  return script.promptChoiceResult;
}

long FakeSimMgr::SetRunPromptChoice(long promptFlag, long choice) {
  // Record always answers 0, so only Register and GetSimulationState can be scripted to fail.
  return Record("SetRunPromptChoice " + std::to_string(promptFlag) + " " + std::to_string(choice));
}

long FakeSimMgr::Register(const char* profilePath, const char* statusText) {
  calls.push_back(std::string("Register ") + profilePath + "|" + statusText);
  return script.registerResult;
}

long FakeSimMgr::SetRunStatus(long state, const char* statusText) {
  return Record("SetRunStatus " + std::to_string(state) + "|" + statusText);
}

std::vector<std::string> FakeSimMgr::CallsNamed(const std::string& prefix) {
  std::vector<std::string> named;
  // rfind at position 0 is a starts-with test: "Register " matches "Register /a.qxp|ok", and an
  // empty prefix matches every call.
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) named.push_back(call);
  return named;
}

const corvant::com::DispatchInterface& FakeSimMgr::GetDispatchInterface() const {
  using corvant::com::DispMethod;
  // Clients call members by these dispatch IDs; the table is built once and shared by every
  // instance.
  static const corvant::com::DispatchInterface fake(
      "ISimMgrInterface", IID_FakeSimMgr,
      {
          DispMethod<&FakeSimMgr::GetSimulationState>(3, "GetSimulationState", "a", "b", "c", "d"),
          DispMethod<&FakeSimMgr::ShowSimulationList>(6, "ShowSimulationList"),
          DispMethod<&FakeSimMgr::StopSimulation>(10, "StopSimulation"),
          DispMethod<&FakeSimMgr::PauseSimulation>(11, "PauseSimulation"),
          DispMethod<&FakeSimMgr::GetRunPromptChoice>(13, "GetRunPromptChoice", "prompt", "choice"),
          DispMethod<&FakeSimMgr::SetRunPromptChoice>(14, "SetRunPromptChoice", "prompt", "choice"),
          DispMethod<&FakeSimMgr::Register>(21, "Register", "path", "status"),
          DispMethod<&FakeSimMgr::Unregister>(22, "Unregister"),
          DispMethod<&FakeSimMgr::SetRunStatus>(23, "SetRunStatus", "state", "status"),
      });
  return fake;
}

AutomationTest::AutomationTest()
    : m_simMgrFactory(CLSID_FakeSimMgr, &corvant::com::NewObject<FakeSimMgr>, FALSE, CQXSimMgrClient::kProgId) {
  corvant::platform::SetEnv("CORVANT_REGISTRY_DIR", (m_registry / "registry").string());
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CQXAutomationHost::Set(&m_host);
  // The script, log and counter are static, so they would carry over between tests without this
  // reset.
  FakeSimMgr::script = {};
  FakeSimMgr::calls.clear();
  FakeSimMgr::stateCalls = 0;
}

AutomationTest::~AutomationTest() {
  // The profile goes first: its manager lets go of the simulation manager.
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  m_simMgrFactory.Revoke();
  CQXAutomationHost::Set(nullptr);
  CoUninitialize();
}

void AutomationTest::InstallSimulationManager() {
  ASSERT_TRUE(m_simMgrFactory.Register());
  ASSERT_TRUE(m_simMgrFactory.UpdateRegistry(TRUE));
}

void AutomationTest::PumpInsideModalLoop() {
  ModalLoopWindow window;
  // HWND_MESSAGE makes a message-only window that is never shown.
  ASSERT_TRUE(window.CreateEx(0, nullptr, "modal", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  window.PostMessage(kEndModalMessage);
  // IDOK comes back only through OnEnd, so the loop ended on the test's own message.
  EXPECT_EQ(window.RunModalLoop(0), IDOK);
  window.DestroyWindow();
}

}  // namespace corvant::app::testing
