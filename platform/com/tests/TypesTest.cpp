/*
 * Tests of the COM value types: the text forms of GUIDs, UTF-8 to UTF-16 conversion, BSTR
 * allocation, and VARIANT conversion, copying and clearing. Most checks call the system-style
 * functions and hold the results to automation's rules. These include banker's rounding, overflow
 * errors, VARIANT_TRUE as -1, and an emptied destination on failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/com/types/Bstr.h"
#include "platform/com/types/Guid.h"
#include "platform/com/types/Utf16.h"
#include "platform/com/types/Variant.h"

namespace corvant::com {
namespace {

constexpr GUID kLink = GuidLiteral("{AA70B0EC-BB4D-4D09-AF40-4E0241A00019}");

TEST(GuidTest, TextFormsRoundTrip) {
  // Data1 is the first eight hex digits and Data4[7] is the last two, 0x19.
  EXPECT_EQ(kLink.Data1, 0xAA70B0ECu);
  EXPECT_EQ(kLink.Data4[7], 0x19);
  EXPECT_EQ(GuidToString(kLink), "{AA70B0EC-BB4D-4D09-AF40-4E0241A00019}");
  EXPECT_EQ(GuidToString(kLink, false), "AA70B0EC-BB4D-4D09-AF40-4E0241A00019");
  // Parsing accepts lower case and the form without braces. GuidToString always writes upper case.
  EXPECT_EQ(ParseGuid("{aa70b0ec-bb4d-4d09-af40-4e0241a00019}"), kLink);
  EXPECT_EQ(ParseGuid("AA70B0EC-BB4D-4D09-AF40-4E0241A00019"), kLink);
}

TEST(GuidTest, MalformedTextIsRefused) {
  // Refused in order: empty, empty braces, 11 and 13 digits in the last group, X for a hyphen, a
  // non-hex G, parentheses, and a missing closing brace.
  for (const char* text : {"", "{}", "{AA70B0EC-BB4D-4D09-AF40-4E0241A0001}", "{AA70B0EC-BB4D-4D09-AF40-4E0241A000199}",
                           "{AA70B0ECXBB4D-4D09-AF40-4E0241A00019}", "{AA70B0EC-BB4D-4D09-AF40-4E0241A0001G}",
                           "(AA70B0EC-BB4D-4D09-AF40-4E0241A00019)", "{AA70B0EC-BB4D-4D09-AF40-4E0241A00019"})
    EXPECT_FALSE(ParseGuid(text)) << text;
}

TEST(GuidTest, WideTextFormsFollowTheSystemRules) {
  OLECHAR text[39];
  // The braced form is 38 characters, so it needs 39 units with the terminator. The count returned
  // includes the terminator.
  EXPECT_EQ(StringFromGUID2(kLink, text, 38), 0);  // no room for the terminator
  ASSERT_EQ(StringFromGUID2(kLink, text, 39), 39);
  EXPECT_EQ(Utf8FromUtf16(text), "{AA70B0EC-BB4D-4D09-AF40-4E0241A00019}");
  CLSID clsid;
  EXPECT_EQ(CLSIDFromString(text, &clsid), S_OK);
  EXPECT_EQ(clsid, kLink);
  // Unlike ParseGuid, CLSIDFromString requires the braces.
  EXPECT_EQ(CLSIDFromString(u"AA70B0EC-BB4D-4D09-AF40-4E0241A00019", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromString(u"", &clsid), CO_E_CLASSSTRING);
}

TEST(Utf16Test, ConvertsEveryPlaneBothWays) {
  // Covers two-, three- and four-byte sequences. The emoji becomes a surrogate pair in UTF-16.
  const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80";  // Grüße € 😀
  const std::u16string wide = Utf16FromUtf8(text);
  EXPECT_EQ(wide, u"Gr\u00FC\u00DFe \u20AC \U0001F600");
  EXPECT_EQ(Utf8FromUtf16(wide), text);
}

TEST(Utf16Test, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string wide;
  };
  const Case cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},          // a byte that starts nothing
      {"\xC3", u"\uFFFD"},                 // cut short at the end
      {"\xC3(", u"\uFFFD("},               // a continuation missing
      {"\xC0\xAF", u"\uFFFD"},             // overlong form of '/'
      {"\xED\xA0\x80", u"\uFFFD"},         // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},     // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.wide);
  // EF BF BD is the UTF-8 form of U+FFFD.
  EXPECT_EQ(Utf8FromUtf16(u"x\xD800y"), "x\xEF\xBF\xBDy");  // unpaired high surrogate
  EXPECT_EQ(Utf8FromUtf16(u"\xDC00"), "\xEF\xBF\xBD");      // lone low surrogate
}

TEST(BstrTest, KeepsItsLengthAndEmbeddedNuls) {
  const OLECHAR characters[] = {u'a', 0, u'b'};
  BSTR text = SysAllocStringLen(characters, 3);
  ASSERT_NE(text, nullptr);
  // The length counts characters; the byte length is twice that (3 gives 6). A terminator still
  // follows the counted units.
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(SysStringByteLen(text), 6u);
  EXPECT_EQ(text[3], 0);
  // BstrText goes by the stored length, so the embedded nul survives.
  EXPECT_EQ(BstrText(text), std::string("a\0b", 3));
  EXPECT_TRUE(SysReAllocString(&text, u"longer text"));
  EXPECT_EQ(BstrText(text), "longer text");
  SysFreeString(text);
}

TEST(BstrTest, NullIsTheEmptyString) {
  // A null BSTR acts as the empty string for length, text and free.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrText(nullptr), "");
  SysFreeString(nullptr);
  // A null source with a length allocates that many units, zero-filled.
  BSTR zeros = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(SysStringLen(zeros), 2u);
  EXPECT_EQ(zeros[0], 0);
  SysFreeString(zeros);
}

TEST(BstrTest, Utf8TextRoundTrips) {
  const std::string text = "Profil \xE2\x80\x93 D:\\work\\amp.qxp \xF0\x9F\x98\x80";
  // 27 units: "Profil " gives 7, the en dash 1, the spaced path 17 and the emoji 2.
  UniqueBstr bstr(AllocBstr(text));
  EXPECT_EQ(SysStringLen(bstr.get()), 27u);  // the emoji takes two code units
  EXPECT_EQ(BstrText(bstr.get()), text);
}

// Builds a raw VARIANT for Variant::Adopt.
VARIANT Long(LONG value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

struct ChangeCase {
  Variant source;
  VARTYPE type;
  HRESULT expected;
  // Compared as text because the converted value may have a different type than the expected one.
  Variant result;  // compared through its text
};

TEST(VariantTest, ChangeTypeConvertsWhatAutomationConverts) {
  VARIANT empty;
  VARIANT null;
  null.vt = VT_NULL;
  VARIANT big = Long(70000);
  const ChangeCase cases[] = {
      {Variant(LONG{42}), VT_BSTR, S_OK, Variant("42")},
      {Variant("  17 "), VT_I4, S_OK, Variant("17")},
      {Variant("+8"), VT_I2, S_OK, Variant("8")},
      {Variant("2.5"), VT_I4, S_OK, Variant("2")},  // halves round to even
      {Variant("3.5"), VT_I4, S_OK, Variant("4")},
      {Variant(-2.5), VT_I4, S_OK, Variant("-2")},
      {Variant("0.1"), VT_R8, S_OK, Variant("0.1")},
      {Variant(0.1), VT_BSTR, S_OK, Variant("0.1")},
      {Variant("abc"), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
      {Variant(""), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
      {Variant("12abc"), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
      {Variant::Adopt(big), VT_I2, DISP_E_OVERFLOW, Variant()},
      {Variant("4294967296"), VT_I4, DISP_E_OVERFLOW, Variant()},
      {Variant("-1"), VT_UI4, DISP_E_OVERFLOW, Variant()},
      {Variant("18446744073709551615"), VT_UI8, S_OK, Variant("18446744073709551615")},
      {Variant("1e400"), VT_R8, DISP_E_OVERFLOW, Variant()},
      {Variant(1e300), VT_I8, DISP_E_OVERFLOW, Variant()},
      {Variant(true), VT_BSTR, S_OK, Variant("-1")},
      {Variant(true), VT_I4, S_OK, Variant("-1")},
      {Variant("TRUE"), VT_BOOL, S_OK, Variant("-1")},
      {Variant("false"), VT_BOOL, S_OK, Variant("0")},
      {Variant("2"), VT_BOOL, S_OK, Variant("-1")},
      {Variant::Adopt(empty), VT_I4, S_OK, Variant("0")},
      {Variant::Adopt(null), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
      {Variant(LONG{1}), VT_DISPATCH, DISP_E_TYPEMISMATCH, Variant()},
  };
  // A failure must leave the destination VT_EMPTY. A success must have the requested type and
  // match the expected text once converted to BSTR.
  for (const ChangeCase& c : cases) {
    Variant converted;
    HRESULT hr = VariantChangeType(converted.get(), c.source.get(), 0, c.type);
    EXPECT_EQ(hr, c.expected) << "to type " << c.type << " from type " << c.source.Type();
    if (FAILED(hr)) {
      EXPECT_EQ(converted.Type(), VT_EMPTY);
      continue;
    }
    EXPECT_EQ(converted.Type(), c.type);
    Variant text;
    ASSERT_EQ(VariantChangeType(text.get(), converted.get(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(text.Text(), c.result.Text());
  }
}

TEST(VariantTest, AlphaBooleansAreWords) {
  Variant text;
  // VARIANT_ALPHABOOL turns booleans into words instead of -1 and 0.
  ASSERT_EQ(VariantChangeType(text.get(), Variant(false).get(), VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_EQ(text.Text(), "False");
}

TEST(VariantTest, ChangesTypeInPlaceAndThroughReferences) {
  Variant value("123");
  // Source and destination may be the same VARIANT. The old BSTR is replaced by the number, and
  // then the other way round.
  ASSERT_EQ(VariantChangeType(value.get(), value.get(), 0, VT_I4), S_OK);
  EXPECT_EQ(value.get()->lVal, 123);
  ASSERT_EQ(VariantChangeType(value.get(), value.get(), 0, VT_BSTR), S_OK);
  EXPECT_EQ(value.Text(), "123");

  LONG target = 5;
  VARIANT reference;
  reference.vt = VT_BYREF | VT_I4;
  reference.plVal = &target;
  Variant read;
  // A by-reference source is read through its pointer, but a by-reference target type is refused.
  ASSERT_EQ(VariantChangeType(read.get(), &reference, 0, VT_R8), S_OK);
  EXPECT_EQ(read.get()->dblVal, 5.0);
  EXPECT_EQ(VariantChangeType(read.get(), &reference, 0, VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
}

TEST(VariantTest, CopiesOwnTheirTexts) {
  Variant original("text");
  Variant copy(original);
  // A copy gets its own BSTR, so each must be freed separately.
  EXPECT_NE(copy.get()->bstrVal, original.get()->bstrVal);
  EXPECT_EQ(copy.Text(), "text");

  BSTR target = SysAllocString(u"pointed at");
  VARIANT reference;
  reference.vt = VT_BYREF | VT_BSTR;
  reference.pbstrVal = &target;
  Variant dereferenced;
  // VariantCopyInd follows the reference and copies the string, so target is still freed here.
  ASSERT_EQ(VariantCopyInd(dereferenced.get(), &reference), S_OK);
  EXPECT_EQ(dereferenced.Type(), VT_BSTR);
  EXPECT_NE(dereferenced.get()->bstrVal, target);
  EXPECT_EQ(dereferenced.Text(), "pointed at");
  SysFreeString(target);
}

TEST(VariantTest, UnknownTypesAreRefused) {
  VARIANT odd;
  odd.vt = 0x0FFF;
  // An unknown type is refused by clear, copy and conversion alike.
  EXPECT_EQ(VariantClear(&odd), DISP_E_BADVARTYPE);
  Variant target;
  EXPECT_EQ(VariantCopy(target.get(), &odd), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeType(target.get(), &odd, 0, VT_I4), DISP_E_BADVARTYPE);
  odd.vt = VT_EMPTY;
}

}  // namespace
}  // namespace corvant::com
