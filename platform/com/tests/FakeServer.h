#pragma once
// A served class for the tests: an automation object with members of every
// kind the binding knows, its dispatch interface and a type library that
// declares it, and a class factory by CLSID and ProgID.

#include <atomic>
#include <functional>
#include <string>

#include "platform/com/activation/OleObjectFactory.h"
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

}  // namespace corvant::com::testing
