/*
 * Tests of the OLE message filter and the app lock counter. NoticeFilter counts each run of its
 * two dialog hooks and replies with whatever `answer` holds, so a test can drive IMessageFilter
 * through GetInterface and check both the reply and whether a hook ran. The tests cover nested
 * busy states, the retry and pending delays, the base class without hooks, replacing the
 * registered filter on an apartment thread, and registering from a thread with no apartment.
 */
#include <thread>

#include "platform/com/apartment/OleApp.h"
#include "platform/com/tests/ComFixture.h"

namespace corvant::com::testing {
namespace {

// The value RetryRejectedCall returns to cancel a call, compared as an unsigned DWORD.
constexpr DWORD kCancel = 0xFFFFFFFFu;

// Counts the hook calls and returns `answer`, which a test can change between calls.
class NoticeFilter : public COleMessageFilter {
 public:
  int OnBusyDialog(HTASK) override {
    ++busy;
    return answer;
  }
  int OnNotRespondingDialog(HTASK) override {
    ++notResponding;
    return answer;
  }
  int busy = 0;
  int notResponding = 0;
  // With switchTo the filter keeps retrying or waiting; with callUnblocked the same calls end in
  // cancel.
  int answer = COleBusyDialog::switchTo;
};

TEST(OleMessageFilterTest, TurnsCallsAwayWhileBusy) {
  NoticeFilter filter;
  IMessageFilter* api = filter.GetInterface();
  EXPECT_EQ(api->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), SERVERCALL_ISHANDLED);
  filter.BeginBusyState();
  filter.BeginBusyState();
  EXPECT_EQ(api->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), SERVERCALL_RETRYLATER);
  filter.SetBusyReply(SERVERCALL_REJECTED);
  EXPECT_EQ(api->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), SERVERCALL_REJECTED);
  filter.EndBusyState();
  EXPECT_NE(api->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), SERVERCALL_ISHANDLED);
  filter.EndBusyState();
  filter.EndBusyState();
  EXPECT_EQ(api->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), SERVERCALL_ISHANDLED);
}

TEST(OleMessageFilterTest, RetriesBusyServersAndConsultsTheHookAfterTheDelay) {
  NoticeFilter filter;
  IMessageFilter* api = filter.GetInterface();
  filter.SetRetryReply(25);
  filter.SetMessagePendingDelay(1000);
  // 999 ms is below the 1000 ms delay, so the retry reply comes back and no hook runs.
  EXPECT_EQ(api->RetryRejectedCall(nullptr, 999, SERVERCALL_RETRYLATER), 25u);
  EXPECT_EQ(filter.busy, 0);
  // The delay is inclusive: at exactly 1000 ms the hook runs, and switchTo keeps the retry.
  EXPECT_EQ(api->RetryRejectedCall(nullptr, 1000, SERVERCALL_RETRYLATER), 25u);
  EXPECT_EQ(filter.busy, 1);
  EXPECT_EQ(api->RetryRejectedCall(nullptr, 5000, SERVERCALL_REJECTED), kCancel);
  filter.answer = COleBusyDialog::callUnblocked;
  EXPECT_EQ(api->RetryRejectedCall(nullptr, 1000, SERVERCALL_RETRYLATER), kCancel);
  filter.EnableBusyDialog(FALSE);
  EXPECT_EQ(api->RetryRejectedCall(nullptr, 1000, SERVERCALL_RETRYLATER), 25u);
  EXPECT_EQ(filter.busy, 2);
}

TEST(OleMessageFilterTest, WaitsForASilentServerAndConsultsTheHookAfterTheDelay) {
  NoticeFilter filter;
  IMessageFilter* api = filter.GetInterface();
  filter.SetMessagePendingDelay(1000);
  // 10 ms is below the delay, so it just waits. At 1000 ms the not-responding hook runs, and
  // switchTo keeps waiting.
  EXPECT_EQ(api->MessagePending(nullptr, 10, PENDINGTYPE_TOPLEVEL), PENDINGMSG_WAITNOPROCESS);
  EXPECT_EQ(api->MessagePending(nullptr, 1000, PENDINGTYPE_TOPLEVEL), PENDINGMSG_WAITNOPROCESS);
  EXPECT_EQ(filter.notResponding, 1);
  filter.answer = COleBusyDialog::callUnblocked;
  EXPECT_EQ(api->MessagePending(nullptr, 2000, PENDINGTYPE_TOPLEVEL), PENDINGMSG_CANCELCALL);
  filter.EnableNotRespondingDialog(FALSE);
  // With the dialog disabled it keeps waiting and the hook is not called, so the count stays at 2.
  EXPECT_EQ(api->MessagePending(nullptr, 3000, PENDINGTYPE_TOPLEVEL), PENDINGMSG_WAITNOPROCESS);
  EXPECT_EQ(filter.notResponding, 2);
}

TEST(OleMessageFilterTest, TheBaseGivesUpRatherThanWaitForEver) {
  COleMessageFilter filter;
  // With no delay and no overriding hooks, both calls give up at once instead of retrying or
  // waiting without end.
  filter.SetMessagePendingDelay(0);
  EXPECT_EQ(filter.GetInterface()->RetryRejectedCall(nullptr, 0, SERVERCALL_RETRYLATER), kCancel);
  EXPECT_EQ(filter.GetInterface()->MessagePending(nullptr, 0, PENDINGTYPE_TOPLEVEL), PENDINGMSG_CANCELCALL);
}

class ThreadFilterTest : public ComTest {
 protected:
  // Clears the app-wide filter, so the next test starts without one.
  ~ThreadFilterTest() override { AfxOleSetMessageFilter(nullptr); }
  // Reads the thread's filter by swapping in null and putting it back. The reference handed out is
  // released, so the pointer is only compared.
  static IMessageFilter* Registered() {
    IMessageFilter* current = nullptr;
    CoRegisterMessageFilter(nullptr, &current);
    CoRegisterMessageFilter(current, nullptr);
    if (current) current->Release();
    return current;
  }
};

TEST_F(ThreadFilterTest, ASecondFilterReplacesTheFirst) {
  ASSERT_TRUE(AfxOleInit());
  COleMessageFilter* first = AfxOleGetMessageFilter();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Registered(), first->GetInterface());

  auto second = std::make_unique<NoticeFilter>();
  NoticeFilter* installed = second.get();
  // Returns ownership of the first filter. The new one is not registered until Register is called.
  std::unique_ptr<COleMessageFilter> previous = AfxOleSetMessageFilter(std::move(second));
  EXPECT_EQ(previous.get(), first);
  ASSERT_TRUE(installed->Register());
  previous.reset();  // deleting the first leaves the second registered
  EXPECT_EQ(AfxOleGetMessageFilter(), installed);
  EXPECT_EQ(Registered(), installed->GetInterface());

  installed->Revoke();
  EXPECT_EQ(Registered(), nullptr);
  CoUninitialize();
}

// A fresh std::thread has no apartment, so both Register and the raw call fail.
TEST(ThreadFilterWithoutApartmentTest, CannotRegister) {
  std::thread([] {
    COleMessageFilter filter;
    EXPECT_FALSE(filter.Register());
    EXPECT_EQ(CoRegisterMessageFilter(filter.GetInterface(), nullptr), CO_E_NOTINITIALIZED);
  }).join();
}

TEST(OleAppTest, CountsLocksAndKeepsTheUsersControl) {
  EXPECT_TRUE(AfxOleCanExitApp());
  // Two locks and one unlock leave one lock, so the app cannot exit until the second unlock.
  AfxOleLockApp();
  AfxOleLockApp();
  AfxOleUnlockApp();
  EXPECT_FALSE(AfxOleCanExitApp());
  AfxOleUnlockApp();
  EXPECT_TRUE(AfxOleCanExitApp());
  EXPECT_TRUE(AfxOleGetUserCtrl());
  // User control is process state, so it is set back to TRUE for later tests.
  AfxOleSetUserCtrl(FALSE);
  EXPECT_FALSE(AfxOleGetUserCtrl());
  AfxOleSetUserCtrl(TRUE);
}

}  // namespace
}  // namespace corvant::com::testing
