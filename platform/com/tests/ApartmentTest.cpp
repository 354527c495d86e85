/*
 * Tests calls from the test thread to FakeObjects served on a ServerThread. The fixture registers
 * the fake class on the server thread when constructed, and on destruction ends that thread and
 * clears the FakeObject::s_onPing hook. CountingFilter, installed as the client's message filter,
 * counts busy and not-responding notices and answers each with `answer`. The tests cover argument
 * passing, a proxy's tie to its thread, busy servers and retries, a server that does not answer,
 * an ended server, and calls back into a waiting caller.
 */
#include <atomic>
#include <memory>

#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/client/OleDispatchDriver.h"
#include "platform/com/tests/ComFixture.h"
#include "platform/com/tests/FakeServer.h"
#include "platform/com/tests/ServerThread.h"
#include "platform/win32/Thread.h"

namespace corvant::com::testing {
namespace {

// The client's filter, counting its notices and answering them as told.
class CountingFilter : public COleMessageFilter {
 public:
  // The returned answer decides what happens to the rejected call. Both notices return the same
  // `answer`.
  int OnBusyDialog(HTASK) override {
    ++busyNotices;
    return answer;
  }
  int OnNotRespondingDialog(HTASK) override {
    ++notRespondingNotices;
    return answer;
  }
  // Atomic because the counts are raised on the client thread while the server thread may read
  // them, as the hook in AServerThatDoesNotAnswerGetsNoticesAndIsWaitedFor does.
  std::atomic<int> busyNotices{0};
  std::atomic<int> notRespondingNotices{0};
  int answer = COleBusyDialog::switchTo;
};

class ApartmentTest : public ComTest {
 protected:
  ApartmentTest() {
    // Registered on the server thread, so the class object belongs to that apartment and calls to
    // it run there.
    server_.Run([this] { EXPECT_TRUE(factory_.Register()); });
  }
  ~ApartmentTest() override {
    // The server ends before the hook is cleared, so no call still running can reach a hook whose
    // captured variables belonged to the finished test.
    server_.End();
    FakeObject::s_onPing = nullptr;
  }

  COleObjectFactory factory_{CLSID_Fake, &NewObject<FakeObject>, FALSE, kFakeProgId};
  ServerThread server_;
};

TEST_F(ApartmentTest, CallsRunOnTheServersThreadWithTheirArgumentsCopied) {
  const int before = FakeObject::s_alive;
  {
    COleDispatchDriver driver;
    ASSERT_TRUE(driver.CreateDispatch(CLSID_Fake));
    EXPECT_EQ(FakeObject::s_alive, before + 1);
    LONG pinged = 0;
    ASSERT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), S_OK);
    // The ping ran on the server's thread and not on the caller's.
    EXPECT_EQ(FakeObject::s_pingThread, server_.ThreadId());
    std::string echo;
    // A UTF-8 text makes the round trip unchanged and comes back with the prefix.
    ASSERT_EQ(driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_BSTR, &echo, VTS_BSTR, "gr\xC3\xBC\xC3\x9F"), S_OK);
    EXPECT_EQ(echo, "echo: gr\xC3\xBC\xC3\x9F");
    long status = 0;
    long result = -1;
    // VTS_PI4 passes `status` by reference, and the server writes 7 into it.
    ASSERT_EQ(driver.InvokeHelper(kStatus, DISPATCH_METHOD, VT_I4, &result, VTS_PI4, &status), S_OK);
    EXPECT_EQ(status, 7);
    // Passing text where a number is expected fails with the index of the bad argument. An
    // exception raised by the server keeps its description.
    EXPECT_EQ(driver.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &result, VTS_I4 VTS_BSTR, 1, "x"), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(driver.LastFailure().argument, 1u);
    EXPECT_EQ(driver.InvokeHelper(kFail, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), DISP_E_EXCEPTION);
    EXPECT_EQ(driver.LastFailure().description, "the fake failed");
  }
  // The last reference went back to the server, which let the object go.
  EXPECT_TRUE(WaitUntil([&] { return FakeObject::s_alive == before; }));
}

TEST_F(ApartmentTest, AProxyAnswersOnlyOnItsOwnThread) {
  // Creates the proxy on the test thread, so calls through it belong to that thread's apartment.
  RefPtr<IDispatch> proxy;
  ASSERT_EQ(CoCreateInstance(CLSID_Fake, nullptr, CLSCTX_ALL, IID_IFake, reinterpret_cast<LPVOID*>(proxy.Receive())),
            S_OK);
  HRESULT elsewhere = S_OK;
  std::thread([&] {
    CoInitialize(nullptr);
    // A call made from another apartment's thread is refused with RPC_E_WRONG_THREAD, and the
    // proxy does not hand out IClassFactory.
    elsewhere = proxy->Invoke(kPing, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr);
    CoUninitialize();
  }).join();
  EXPECT_EQ(elsewhere, RPC_E_WRONG_THREAD);
  void* other = nullptr;
  EXPECT_EQ(proxy->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
}

TEST_F(ApartmentTest, ABusyServerIsRetriedWithANoticePerRetry) {
  // The server's filter rejects the first three calls as busy. With a pending delay of 0, each
  // retry gives a notice: three notices, and three 10 ms sleeps on the fake clock.
  BusyFilter busy(3);
  server_.Run([&] { CoRegisterMessageFilter(&busy, nullptr); });
  auto filter = std::make_unique<CountingFilter>();
  CountingFilter* counting = filter.get();
  counting->SetMessagePendingDelay(0);
  AfxOleSetMessageFilter(std::move(filter));
  ASSERT_TRUE(counting->Register());

  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(CLSID_Fake));
  LONG pinged = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), S_OK);
  EXPECT_EQ(pinged, 1);
  EXPECT_EQ(counting->busyNotices, 3);
  EXPECT_EQ(interaction_.SleptMilliseconds(), 30u);  // the standard retry delay, three times
  driver.ReleaseDispatch();
  // Both filters are removed so that later tests start without them.
  server_.Run([] { CoRegisterMessageFilter(nullptr, nullptr); });
  AfxOleSetMessageFilter(nullptr);
}

TEST_F(ApartmentTest, RetriesAreSilentUntilTheDelayHasPassed) {
  BusyFilter busy(3);
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(CLSID_Fake));
  server_.Run([&] { CoRegisterMessageFilter(&busy, nullptr); });
  auto filter = std::make_unique<CountingFilter>();
  CountingFilter* counting = filter.get();
  // Leaves the filter's default pending delay in place, so the three retries finish before it
  // passes and no notice is given.
  AfxOleSetMessageFilter(std::move(filter));
  ASSERT_TRUE(counting->Register());
  LONG pinged = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), S_OK);
  EXPECT_EQ(counting->busyNotices, 0);
  driver.ReleaseDispatch();
  server_.Run([] { CoRegisterMessageFilter(nullptr, nullptr); });
  AfxOleSetMessageFilter(nullptr);
}

TEST_F(ApartmentTest, ABusyServerFailsTheCallWithoutAFilterOrWhenTheFilterGivesUp) {
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(CLSID_Fake));
  COleMessageFilter* serverFilter = nullptr;
  server_.Run([&] {
    ASSERT_TRUE(AfxOleInit());
    serverFilter = AfxOleGetMessageFilter();
    // The server's own filter enters its busy state and rejects incoming calls. With no filter on
    // the client, the call fails at once.
    serverFilter->BeginBusyState();
  });
  LONG pinged = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), RPC_E_CALL_REJECTED);

  ASSERT_TRUE(AfxOleInit());
  // With a client filter but a delay of 0, the filter gives up and the call is still rejected.
  // pinged stays 0, so the server never ran it.
  AfxOleGetMessageFilter()->SetMessagePendingDelay(0);
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), RPC_E_CALL_REJECTED);
  EXPECT_EQ(pinged, 0);

  // Leaving the busy state lets the same call through.
  server_.Run([&] { serverFilter->EndBusyState(); });
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), S_OK);
  driver.ReleaseDispatch();
  server_.Run([] { AfxOleSetMessageFilter(nullptr); });
  AfxOleSetMessageFilter(nullptr);
  CoUninitialize();  // the second initialisation of AfxOleInit
}

TEST_F(ApartmentTest, AServerThatDoesNotAnswerGetsNoticesAndIsWaitedFor) {
  auto filter = std::make_unique<CountingFilter>();
  CountingFilter* counting = filter.get();
  AfxOleSetMessageFilter(std::move(filter));
  ASSERT_TRUE(counting->Register());
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(CLSID_Fake));
  // Runs on the server thread while it holds the call. It advances the fake clock 10 s and then
  // waits until the client's filter has given at least one not-responding notice.
  FakeObject::s_onPing = [&] {
    interaction_.Advance(10000);
    EXPECT_TRUE(WaitUntil([&] { return counting->notRespondingNotices > 0; }));
  };
  LONG pinged = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), S_OK);
  EXPECT_EQ(pinged, 1);
  EXPECT_GE(counting->notRespondingNotices, 1);

  // With callUnblocked the client stops waiting. The call fails as canceled and its result is
  // never written.
  counting->answer = COleBusyDialog::callUnblocked;
  counting->notRespondingNotices = 0;
  pinged = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), RPC_E_CALL_CANCELED);
  EXPECT_EQ(pinged, 0);
  driver.ReleaseDispatch();
  server_.End();
  AfxOleSetMessageFilter(nullptr);
}

TEST_F(ApartmentTest, AServerThatHasEndedFailsTheCall) {
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(CLSID_Fake));
  // Ending the server thread disconnects the existing proxy. Its class object was registered on
  // that thread, so the class is gone as well.
  server_.End();
  LONG pinged = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), RPC_E_DISCONNECTED);
  EXPECT_EQ(pinged, 0);
  RefPtr<IDispatch> object;
  EXPECT_EQ(CoCreateInstance(CLSID_Fake, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<LPVOID*>(object.Receive())),
            REGDB_E_CLASSNOTREG);
}

TEST_F(ApartmentTest, TheCallerServesCallsIntoItsOwnApartmentWhileItWaits) {
  // A class of the caller's apartment, which the server calls back.
  constexpr CLSID kCallerClass = GuidLiteral("{3C4D5E6F-7081-4293-A4B5-C6D7E8F90A1B}");
  COleObjectFactory callerFactory(kCallerClass, &NewObject<FakeObject>, FALSE, "Corvant.Tests.Caller.1");
  ASSERT_TRUE(callerFactory.Register());
  BusyFilter callerFilter(0);
  // Rejects nothing and records the type of each incoming call, which shows that the callback
  // arrived while the caller's own call was pending.
  CoRegisterMessageFilter(&callerFilter, nullptr);
  std::atomic<DWORD> callbackThread{0};
  std::atomic<bool> calledBack{false};
  FakeObject::s_onPing = [&] {
    // The call back pings too; only the server's ping calls back.
    if (calledBack.exchange(true)) return;
    COleDispatchDriver back;
    ASSERT_TRUE(back.CreateDispatch(kCallerClass));
    LONG pinged = 0;
    EXPECT_EQ(back.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), S_OK);
    callbackThread = FakeObject::s_pingThread.load();
  };
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(CLSID_Fake));
  LONG pinged = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &pinged, VTS_NONE), S_OK);
  // The callback ran on the test thread while that thread was waiting for its own ping.
  EXPECT_EQ(callbackThread, GetCurrentThreadId());
  EXPECT_EQ(callerFilter.lastCallType, CALLTYPE_TOPLEVEL_CALLPENDING);
  CoRegisterMessageFilter(nullptr, nullptr);
}

}  // namespace
}  // namespace corvant::com::testing
