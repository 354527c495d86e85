/*
 * Tests the server side: FakeObject's IDispatch is driven directly with DISPPARAMS, through Invoke
 * and GetIDsOfNames. Further tests cover AutomationObject reference counting and the tables of the
 * fake type library. IDispatch takes arguments last-first, so the fixture's Call reverses them.
 * Every argError index is therefore a position in the reversed array.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/tests/FakeServer.h"
#include "platform/com/types/Utf16.h"

namespace corvant::com::testing {
namespace {

// Calls the object's IDispatch with the arguments in their natural order.
class DispatchTest : public ::testing::Test {
 protected:
  // Adopt takes over the object's initial reference, so the RefPtr's release ends the object;
  // object_ is kept only for access.
  DispatchTest() : object_(new FakeObject), dispatch_(RefPtr<IDispatch>::Adopt(object_->GetIDispatch(FALSE))) {}

  HRESULT Call(DISPID id, std::vector<Variant> args, Variant* result = nullptr, UINT* argError = nullptr,
               EXCEPINFO* exception = nullptr) {
    std::vector<VARIANT> reversed;
    // Each entry is a shallow copy of a VARIANT still owned by args. args lives until Invoke
    // returns, and the copies are never cleared, so nothing is freed twice.
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(*it->get());
    // No named arguments: the named-id pointer is null and the named count is 0.
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                             result ? result->get() : nullptr, exception, argError);
  }

  FakeObject* object_;
  RefPtr<IDispatch> dispatch_;
};

TEST_F(DispatchTest, CallsMembersByDispid) {
  Variant sum;
  ASSERT_EQ(Call(kAdd, {Variant(LONG{2}), Variant(LONG{40})}, &sum), S_OK);
  EXPECT_EQ(sum.Type(), VT_I4);
  EXPECT_EQ(sum.get()->lVal, 42);

  Variant echo;
  const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80";
  ASSERT_EQ(Call(kEcho, {Variant(text)}, &echo), S_OK);
  EXPECT_EQ(echo.Text(), "echo: " + text);

  // Remember has no result, so no result variant is passed.
  ASSERT_EQ(Call(kRemember, {Variant("kept")}), S_OK);
  EXPECT_EQ(FakeObject::s_remembered, "kept");
}

TEST_F(DispatchTest, ConvertsArgumentsToTheDeclaredTypes) {
  Variant sum;
  // The text "2" and the real 3.0 are converted to LONG before the call, so Add(2, 3) gives 5.
  ASSERT_EQ(Call(kAdd, {Variant("2"), Variant(3.0)}, &sum), S_OK);
  EXPECT_EQ(sum.get()->lVal, 5);
  Variant half;
  ASSERT_EQ(Call(kHalf, {Variant(LONG{9})}, &half), S_OK);
  EXPECT_EQ(half.Type(), VT_I2);
  EXPECT_EQ(half.get()->iVal, 4);
  Variant echo;
  // The LONG 12 is converted to the declared text, giving "echo: 12".
  ASSERT_EQ(Call(kEcho, {Variant(LONG{12})}, &echo), S_OK);
  EXPECT_EQ(echo.Text(), "echo: 12");
  VARIANT nullText;
  nullText.vt = VT_BSTR;
  ASSERT_EQ(Call(kEcho, {Variant::Adopt(nullText)}, &echo), S_OK);
  EXPECT_EQ(echo.Text(), "echo: ");
}

TEST_F(DispatchTest, RefusesWrongCountsAndTypesWithoutCallingTheMember) {
  struct Case {
    DISPID id;
    std::vector<Variant> args;
    HRESULT expected;
    // Count errors name no argument, so argError keeps the 99 it was set to. Add(1, "two") reports
    // 0, because "two" comes first once reversed; Add("one", 2) reports 1.
    UINT argError;  // position in the reversed arguments
  };
  VARIANT null;
  null.vt = VT_NULL;
  LONG target = 0;
  VARIANT wrongReference;
  // A by-reference short that points at a LONG must be refused. target staying 0 proves nothing
  // was written through it.
  wrongReference.vt = VT_BYREF | VT_I2;
  wrongReference.piVal = reinterpret_cast<SHORT*>(&target);
  const Case cases[] = {
      {kAdd, {Variant(LONG{1})}, DISP_E_BADPARAMCOUNT, 99},
      {kAdd, {Variant(LONG{1}), Variant(LONG{2}), Variant(LONG{3})}, DISP_E_BADPARAMCOUNT, 99},
      {kPing, {Variant(LONG{1})}, DISP_E_BADPARAMCOUNT, 99},
      {kAdd, {Variant(LONG{1}), Variant("two")}, DISP_E_TYPEMISMATCH, 0},
      {kAdd, {Variant("one"), Variant(LONG{2})}, DISP_E_TYPEMISMATCH, 1},
      {kAdd, {Variant::Adopt(null), Variant(LONG{2})}, DISP_E_TYPEMISMATCH, 1},
      {kHalf, {Variant(LONG{40000})}, DISP_E_OVERFLOW, 0},
      {kStatus, {Variant(LONG{0})}, DISP_E_TYPEMISMATCH, 0},
      {kStatus, {Variant::Adopt(wrongReference)}, DISP_E_TYPEMISMATCH, 0},
  };
  for (const Case& c : cases) {
    UINT argError = 99;
    Variant result;
    EXPECT_EQ(Call(c.id, c.args, &result, &argError), c.expected) << "member " << c.id;
    EXPECT_EQ(argError, c.argError) << "member " << c.id;
    // A refused call leaves the result VT_EMPTY, so the member never ran.
    EXPECT_EQ(result.Type(), VT_EMPTY);
  }
  EXPECT_EQ(target, 0);
}

TEST_F(DispatchTest, RefusesUnknownMembersNamedArgumentsAndForeignInterfaces) {
  EXPECT_EQ(Call(99, {}), DISP_E_MEMBERNOTFOUND);
  DISPID named = 0;
  VARIANT arg = *Variant(LONG{1}).get();
  // One argument is given a name (dispid 0). Named arguments are refused outright.
  DISPPARAMS params{&arg, &named, 1, 1};
  EXPECT_EQ(dispatch_->Invoke(kHalf, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            DISP_E_NONAMEDARGS);
  // Even IFake's own IID is refused; riid must be IID_NULL.
  EXPECT_EQ(dispatch_->Invoke(kPing, IID_IFake, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
  // The members are methods only, so a property put finds no member.
  EXPECT_EQ(dispatch_->Invoke(kPing, IID_NULL, 0, DISPATCH_PROPERTYPUT, nullptr, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTest, OutParametersWriteTheCallersVariable) {
  LONG status = 0;
  VARIANT reference;
  reference.vt = VT_BYREF | VT_I4;
  reference.plVal = &status;
  Variant result;
  // The by-reference LONG lets Status write 7 into the caller's variable while returning 0.
  ASSERT_EQ(Call(kStatus, {Variant::Adopt(reference)}, &result), S_OK);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(result.get()->lVal, 0);

  VARIANT nullReference;
  nullReference.vt = VT_BYREF | VT_I4;
  ASSERT_EQ(Call(kStatus, {Variant::Adopt(nullReference)}, &result), S_OK);
  EXPECT_EQ(result.get()->lVal, 1);
}

TEST_F(DispatchTest, RealsBooleansVariantsAndTextReferencesBind) {
  BSTR text = SysAllocString(u"replaced");
  VARIANT reference;
  reference.vt = VT_BYREF | VT_BSTR;
  reference.pbstrVal = &text;
  Variant result;
  // "2.5" becomes the double 2.5 and the LONG 1 becomes true, which gives "yes". The variant true
  // is written as "True". Describe frees the old "replaced" string and writes a new one, which the
  // caller then frees. The VT_BOOL result is !true, which is false.
  ASSERT_EQ(Call(kDescribe, {Variant("2.5"), Variant(LONG{1}), Variant(true), Variant::Adopt(reference)}, &result),
            S_OK);
  EXPECT_EQ(result.Type(), VT_BOOL);
  EXPECT_EQ(result.get()->boolVal, VARIANT_FALSE);
  EXPECT_EQ(BstrText(text), "2.5 yes True");
  SysFreeString(text);
}

TEST_F(DispatchTest, MemberFailuresBecomeDispatchExceptions) {
  EXCEPINFO exception;
  // Fail's runtime_error is caught by Invoke, which fills EXCEPINFO with the message as the
  // description and the interface name as the source.
  EXPECT_EQ(Call(kFail, {}, nullptr, nullptr, &exception), DISP_E_EXCEPTION);
  EXPECT_EQ(BstrText(exception.bstrDescription), "the fake failed");
  EXPECT_EQ(BstrText(exception.bstrSource), "IFake");
  ClearExcepInfo(&exception);
}

TEST_F(DispatchTest, FindsMembersAndParametersByName) {
  std::u16string member = u"aDD";
  std::u16string param = u"B";
  std::u16string unknown = u"c";
  // Names match regardless of case. Later names are parameters of the first, so "B" is Add's
  // second parameter, at index 1. The unknown "c" yields DISPID_UNKNOWN and makes the whole call
  // return DISP_E_UNKNOWNNAME, yet the known ids are still filled in.
  LPOLESTR names[] = {member.data(), param.data(), unknown.data()};
  DISPID ids[3];
  EXPECT_EQ(dispatch_->GetIDsOfNames(IID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], kAdd);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], DISPID_UNKNOWN);
  std::u16string missing = u"Subtract";
  LPOLESTR missingName[] = {missing.data()};
  EXPECT_EQ(dispatch_->GetIDsOfNames(IID_NULL, missingName, 1, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);
}

TEST(AutomationObjectTest, CountsReferencesAndGoesWithTheLast) {
  const int before = FakeObject::s_alive;
  auto* object = new FakeObject;
  EXPECT_EQ(object->ReferenceCount(), 1u);
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(object->ExternalQueryInterface(IID_IFake, reinterpret_cast<void**>(&dispatch)), S_OK);
  IUnknown* unknown = nullptr;
  ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(static_cast<IUnknown*>(dispatch), unknown);
  // One reference from construction, one from ExternalQueryInterface and one from the IUnknown
  // query make 3; the IUnknown and IFake pointers are one identity.
  EXPECT_EQ(object->ReferenceCount(), 3u);
  void* none = nullptr;
  EXPECT_EQ(dispatch->QueryInterface(GuidLiteral("{00000001-0000-0000-C000-000000000046}"), &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  unknown->Release();
  // The IUnknown release and InternalRelease, which drops the construction reference, leave only
  // the dispatch's reference. The object is still alive until the last Release returns 0 and
  // destroys it.
  object->InternalRelease();
  EXPECT_EQ(FakeObject::s_alive, before + 1);
  EXPECT_EQ(dispatch->Release(), 0u);
  EXPECT_EQ(FakeObject::s_alive, before);
}

TEST(AutomationObjectTest, AnObjectWithoutAutomationAnswersNothing) {
  class Plain : public AutomationObject {};
  Plain plain;
  // Without EnableAutomation the object offers no IDispatch at all; once automation is enabled,
  // Plain declares no members, so dispid 1 is not found.
  EXPECT_EQ(plain.GetIDispatch(FALSE), nullptr);
  void* object = nullptr;
  EXPECT_EQ(plain.ExternalQueryInterface(IID_IDispatch, &object), E_NOINTERFACE);
  plain.EnableAutomation();
  ASSERT_NE(plain.GetIDispatch(FALSE), nullptr);
  EXPECT_EQ(plain.GetIDispatch(FALSE)->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

TEST(TypeLibraryTest, DescribesTheInterfaceFromItsTable) {
  const TypeLibrary& library = FakeTypeLibrary();
  const CoclassDescription* coclass = library.FindCoclass(CLSID_Fake);
  ASSERT_NE(coclass, nullptr);
  EXPECT_EQ(coclass->name, "FakeObject");
  EXPECT_EQ(library.FindInterface(IID_IFake), &FakeInterface());
  // Coclasses are looked up only by CLSID, so an interface IID finds none.
  EXPECT_EQ(library.FindCoclass(IID_IFake), nullptr);
  ASSERT_EQ(library.Interfaces().size(), 1u);

  // The declared types follow the member signatures: LONG is VT_I4, long* is VT_BYREF | VT_I4,
  // const char* and std::string are VT_BSTR, void is VT_EMPTY and short is VT_I2. Parameter
  // indices count from 0.
  const MemberDescription& add = FakeInterface().FindMember(kAdd)->description;
  EXPECT_EQ(add.name, "Add");
  EXPECT_EQ(add.result, VT_I4);
  ASSERT_EQ(add.params.size(), 2u);
  EXPECT_EQ(add.params[1].name, "b");
  EXPECT_EQ(add.params[1].type, VT_I4);
  // A lowercase name still finds Status, so member lookup by name ignores case.
  const MemberDescription& status = FakeInterface().FindMember("status")->description;
  EXPECT_EQ(status.params[0].type, VT_BYREF | VT_I4);
  EXPECT_EQ(FakeInterface().FindMember(kEcho)->description.result, VT_BSTR);
  EXPECT_EQ(FakeInterface().FindMember(kEcho)->description.params[0].type, VT_BSTR);
  EXPECT_EQ(FakeInterface().FindMember(kRemember)->description.result, VT_EMPTY);
  EXPECT_EQ(FakeInterface().FindMember(kHalf)->description.params[0].type, VT_I2);
}

}  // namespace
}  // namespace corvant::com::testing
