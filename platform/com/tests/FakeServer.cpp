/*
 * Defines the fake served object's statics and members, and builds its dispatch interface table
 * and type library, each once. Each DispMethod entry binds a member function to its dispid and
 * parameter names; the dispatch layer takes the declared types from the function's signature.
 * s_alive lets tests observe construction and destruction.
 */
#include "platform/com/tests/FakeServer.h"

#include <stdexcept>

#include "platform/win32/Thread.h"

namespace corvant::com::testing {

std::atomic<int> FakeObject::s_alive{0};
std::string FakeObject::s_remembered;
std::function<void()> FakeObject::s_onPing;
std::atomic<DWORD> FakeObject::s_pingThread{0};

FakeObject::FakeObject() {
  // Enabled in the constructor, so GetIDispatch is non-null for every FakeObject.
  EnableAutomation();
  ++s_alive;
}

FakeObject::~FakeObject() { --s_alive; }

long FakeObject::Status(long* status) {
  // With a null pointer, Status writes nothing and returns 1.
  if (!status) return 1;
  *status = 7;
  return 0;
}

bool FakeObject::Describe(double number, bool flag, const VARIANT& any, BSTR* text) {
  if (!text) return false;
  Variant numberText;
  Variant anyText;
  VariantChangeType(numberText.get(), Variant(number).get(), 0, VT_BSTR);
  // VARIANT_ALPHABOOL makes booleans read "True" or "False"; a value that cannot become text reads
  // "?".
  if (FAILED(VariantChangeType(anyText.get(), &any, VARIANT_ALPHABOOL, VT_BSTR))) anyText = Variant("?");
  // The caller's old string is freed here before it is replaced; Describe(0.25, false, "any")
  // writes "0.25 no any" and returns true.
  SysFreeString(*text);
  *text = AllocBstr(numberText.Text() + (flag ? " yes " : " no ") + anyText.Text());
  return !flag;
}

LONG FakeObject::Ping() {
  // The thread is recorded before the hook runs.
  s_pingThread = GetCurrentThreadId();
  if (s_onPing) s_onPing();
  return 1;
}

LONG FakeObject::Fail() { throw std::runtime_error("the fake failed"); }

const DispatchInterface& FakeObject::GetDispatchInterface() const { return FakeInterface(); }

const DispatchInterface& FakeInterface() {
  // A function-local static is built on the first call and shared afterwards; the dispids come
  // from FakeDispid in declaration order.
  static const DispatchInterface fake("IFake", IID_IFake,
                                      {
                                          DispMethod<&FakeObject::Add>(kAdd, "Add", "a", "b"),
                                          DispMethod<&FakeObject::Echo>(kEcho, "Echo", "text"),
                                          DispMethod<&FakeObject::Status>(kStatus, "Status", "status"),
                                          DispMethod<&FakeObject::Half>(kHalf, "Half", "value"),
                                          DispMethod<&FakeObject::Remember>(kRemember, "Remember", "text"),
                                          DispMethod<&FakeObject::Ping>(kPing, "Ping"),
                                          DispMethod<&FakeObject::Fail>(kFail, "Fail"),
                                          DispMethod<&FakeObject::Describe>(kDescribe, "Describe", "number", "flag",
                                                                            "any", "text"),
                                      });
  return fake;
}

const TypeLibrary& FakeTypeLibrary() {
  // One coclass, named "FakeObject", points at the single fake interface.
  static const TypeLibrary library("CorvantTests", LIBID_Fake, {{"FakeObject", CLSID_Fake, &FakeInterface()}});
  return library;
}

}  // namespace corvant::com::testing
