#pragma once
// A served class for the tests: an automation object with members of every
// kind the binding knows, its dispatch interface and a type library that
// declares it, and a class factory by CLSID and ProgID; and a server filter
// that is busy for a number of calls, not for a time, so that the tests
// see the same whatever the machine's load.

#include <atomic>
#include <functional>
#include <string>

#include "platform/com/activation/OleObjectFactory.h"
#include "platform/com/apartment/MessageFilterInterface.h"
#include "platform/com/dispatch/DispatchMethod.h"
#include "platform/com/dispatch/TypeLibrary.h"

namespace corvant::com::testing {

inline constexpr IID IID_IFake = GuidLiteral("{5A0D9C2E-3B71-4F88-9D0C-6E1F2A3B4C5D}");
inline constexpr CLSID CLSID_Fake = GuidLiteral("{7C1E2D3F-4A5B-4C6D-8E9F-0A1B2C3D4E5F}");
inline constexpr GUID LIBID_Fake = GuidLiteral("{1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9}");
inline constexpr const char* kFakeProgId = "Corvant.Tests.Fake.1";

class FakeObject : public AutomationObject {
 public:
  FakeObject();
  ~FakeObject() override;

  LONG Add(LONG a, LONG b) { return a + b; }
  std::string Echo(const char* text) { return std::string("echo: ") + text; }
  // Writes 7 through a present reference; 1 for a null one.
  long Status(long* status);
  short Half(short value) const { return static_cast<short>(value / 2); }
  // Writes "<number> yes|no <any as text>" through text; answers !flag.
  bool Describe(double number, bool flag, const VARIANT& any, BSTR* text);
  void Remember(const char* text) { s_remembered = text; }
  // Runs the hook (on whichever thread serves the call) and counts.
  LONG Ping();
  LONG Fail();

  static std::atomic<int> s_alive;
  static std::string s_remembered;
  static std::function<void()> s_onPing;
  static std::atomic<DWORD> s_pingThread;

 protected:
  const DispatchInterface& GetDispatchInterface() const override;
};

enum FakeDispid : DISPID { kAdd = 1, kEcho, kStatus, kHalf, kRemember, kPing, kFail, kDescribe };

const DispatchInterface& FakeInterface();
const TypeLibrary& FakeTypeLibrary();

// A server-side filter that turns the first calls away as busy.
class BusyFilter final : public IMessageFilter {
 public:
  explicit BusyFilter(int rejections) : rejections_(rejections) {}
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  DWORD HandleInComingCall(DWORD callType, HTASK, DWORD, LPINTERFACEINFO) override {
    lastCallType = callType;
    if (rejections_ == 0) return SERVERCALL_ISHANDLED;
    --rejections_;
    return SERVERCALL_RETRYLATER;
  }
  DWORD RetryRejectedCall(HTASK, DWORD, DWORD) override { return 0xFFFFFFFFu; }
  DWORD MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITNOPROCESS; }

  std::atomic<DWORD> lastCallType{0};

 private:
  int rejections_;
};

}  // namespace corvant::com::testing
