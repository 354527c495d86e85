/*
 * Tests COleDispatchDriver against an in-process FakeObject. InvokeHelper packs C++ arguments
 * according to a VTS type string, checks them against the member's declared types, calls Invoke
 * and unpacks the result. Failures come back as HRESULTs, with details kept in LastFailure until
 * the next call. The last test checks which references the driver holds when it attaches, detaches
 * and releases.
 */
#include <gtest/gtest.h>

#include "platform/com/client/OleDispatchDriver.h"
#include "platform/com/tests/FakeServer.h"

namespace corvant::com::testing {
namespace {

class DispatchDriverTest : public ::testing::Test {
 protected:
  // A new FakeObject starts with one reference, which GetIDispatch(FALSE) does not add to;
  // AttachDispatch takes that reference over, so the driver's destruction ends the object.
  DispatchDriverTest() { driver_.AttachDispatch((new FakeObject)->GetIDispatch(FALSE)); }

  COleDispatchDriver driver_;
};

TEST_F(DispatchDriverTest, PassesArgumentsAndTakesResults) {
  long sum = 0;
  // The VTS macros concatenate into one type string. Both the int 2 and the long 40 are accepted
  // as I4.
  EXPECT_EQ(driver_.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I4, 2, 40L), S_OK);
  EXPECT_EQ(sum, 42);

  std::string echo;
  const std::string text = "D:\\work\\amp.qxp \xE2\x82\xAC";
  EXPECT_EQ(driver_.InvokeHelper(kEcho, DISPATCH_METHOD, VT_BSTR, &echo, VTS_BSTR, text), S_OK);
  EXPECT_EQ(echo, "echo: " + text);
  // A string literal is accepted for VTS_BSTR, as well as a std::string.
  EXPECT_EQ(driver_.InvokeHelper(kEcho, DISPATCH_METHOD, VT_BSTR, &echo, VTS_BSTR, "literal"), S_OK);
  EXPECT_EQ(echo, "echo: literal");

  SHORT half = 0;
  EXPECT_EQ(driver_.InvokeHelper(kHalf, DISPATCH_METHOD, VT_I2, &half, VTS_I2, 9), S_OK);
  EXPECT_EQ(half, 4);
  // VT_EMPTY with a null result pointer serves a void member; the text reaches the object's
  // static.
  EXPECT_EQ(driver_.InvokeHelper(kRemember, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, "driven"), S_OK);
  EXPECT_EQ(FakeObject::s_remembered, "driven");
}

TEST_F(DispatchDriverTest, OutArgumentsComeBack) {
  long status = 0;
  long result = -1;
  // Status writes 7 through the pointer and returns 0; LONG and long are both accepted for
  // VTS_PI4. A null long* reaches Status as null, so it writes nothing and returns 1.
  ASSERT_EQ(driver_.InvokeHelper(kStatus, DISPATCH_METHOD, VT_I4, &result, VTS_PI4, &status), S_OK);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(result, 0);
  LONG narrow = 0;
  ASSERT_EQ(driver_.InvokeHelper(kStatus, DISPATCH_METHOD, VT_I4, &result, VTS_PI4, &narrow), S_OK);
  EXPECT_EQ(narrow, 7);
  ASSERT_EQ(driver_.InvokeHelper(kStatus, DISPATCH_METHOD, VT_I4, &result, VTS_PI4, static_cast<long*>(nullptr)),
            S_OK);
  EXPECT_EQ(result, 1);
}

TEST_F(DispatchDriverTest, RealsBooleansVariantsAndTextReferencesPass) {
  std::string text = "before";
  bool negated = true;
  // Describe(0.25, false, "any", &text) replaces "before" with "0.25 no any" and answers !false,
  // which is true.
  ASSERT_EQ(driver_.InvokeHelper(kDescribe, DISPATCH_METHOD, VT_BOOL, &negated, VTS_R8 VTS_BOOL VTS_VARIANT VTS_PBSTR,
                                 0.25, false, *Variant("any").get(), &text),
            S_OK);
  EXPECT_EQ(text, "0.25 no any");
  EXPECT_TRUE(negated);
}

TEST_F(DispatchDriverTest, RefusesWhatDoesNotFitBeforeCalling) {
  LONG result = -1;
  std::string text;
  // The type string names one I4 but Add takes two, so the call is refused before Invoke.
  EXPECT_EQ(driver_.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &result, VTS_I4, 1, 2), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(driver_.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &result, VTS_I4 VTS_I4, 1, "two"),
            DISP_E_TYPEMISMATCH);
  // The index counts from 0 in call order, so 1 is the mismatched second argument, "two".
  EXPECT_EQ(driver_.LastFailure().argument, 1u);
  EXPECT_EQ(driver_.InvokeHelper(kHalf, DISPATCH_METHOD, VT_I2, &result, VTS_I2, 1), DISP_E_TYPEMISMATCH);
  // 70000 does not fit a short, so the call fails with an overflow.
  EXPECT_EQ(driver_.InvokeHelper(kHalf, DISPATCH_METHOD, VT_I4, &result, VTS_I2, 70000), DISP_E_OVERFLOW);
  EXPECT_EQ(driver_.InvokeHelper(kStatus, DISPATCH_METHOD, VT_I4, &result, VTS_PI4, &text), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(driver_.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &result, "\x7F", 1), DISP_E_BADVARTYPE);
  // Every call was refused, so the result keeps its -1.
  EXPECT_EQ(result, -1);
}

TEST_F(DispatchDriverTest, ServerFailuresComeBackAsResults) {
  LONG result = -1;
  EXPECT_EQ(driver_.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &result, VTS_I4, 1), DISP_E_BADPARAMCOUNT);
  // Here the type string and the argument agree, so the mismatch is against Add's declared LONG
  // parameter.
  EXPECT_EQ(driver_.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &result, VTS_I4 VTS_BSTR, 1, "x"),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(driver_.LastFailure().argument, 1u);
  EXPECT_EQ(driver_.InvokeHelper(kFail, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), DISP_E_EXCEPTION);
  EXPECT_EQ(driver_.LastFailure().description, "the fake failed");
  EXPECT_EQ(driver_.InvokeHelper(99, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(driver_.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), S_OK);
  // A successful call resets LastFailure, so a failure from an earlier call does not linger.
  EXPECT_EQ(driver_.LastFailure().status, S_OK);
}

// A driver built with FALSE borrows and leaves the count at 1. AttachDispatch takes over the
// reference just added, making 2; Detach hands the pointer back without releasing it;
// ReleaseDispatch drops the count to 1 and nulls the pointer. The final Release ends the object,
// and s_alive falls by one.
TEST(DispatchDriverReferenceTest, ReleasesWhatItOwns) {
  auto* object = new FakeObject;
  IDispatch* dispatch = object->GetIDispatch(FALSE);
  {
    COleDispatchDriver borrowed(dispatch, FALSE);
    EXPECT_EQ(object->ReferenceCount(), 1u);
  }
  EXPECT_EQ(object->ReferenceCount(), 1u);
  dispatch->AddRef();
  {
    COleDispatchDriver owning;
    owning.AttachDispatch(dispatch);
    EXPECT_EQ(object->ReferenceCount(), 2u);
    IDispatch* detached = owning.DetachDispatch();
    EXPECT_EQ(detached, dispatch);
    owning.AttachDispatch(detached);
    owning.ReleaseDispatch();
    EXPECT_EQ(owning.m_lpDispatch, nullptr);
  }
  EXPECT_EQ(object->ReferenceCount(), 1u);
  const int alive = FakeObject::s_alive;
  dispatch->Release();
  EXPECT_EQ(FakeObject::s_alive, alive - 1);
}

}  // namespace
}  // namespace corvant::com::testing
