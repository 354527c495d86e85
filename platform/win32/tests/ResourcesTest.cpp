/*
 * Tests parsing of resource bundles: a header line, then for each entry a "type id size" line
 * followed by exactly size bytes and a newline. Lookups match type and id ignoring case and accept
 * numeric ids. STRINGTABLE entries are parsed into numbered strings with escapes. Lookup checks a
 * preferred module before the built-in one, and Win32-style LoadString and FindResource also read
 * from modules.
 */
#include <gtest/gtest.h>

#include "platform/win32/Resources.h"

namespace corvant::platform {
namespace {

// For ("RCDATA","5","hello") it appends "RCDATA 5 5\nhello\n".
std::string Bundle(std::initializer_list<std::tuple<const char*, const char*, std::string>> entries) {
  std::string bundle = "CORVANT-RESOURCES 1\n";
  for (const auto& [type, id, data] : entries)
    bundle += std::string(type) + " " + id + " " + std::to_string(data.size()) + "\n" + data + "\n";
  return bundle;
}

TEST(ResourceModule, FindsEntriesByTypeAndIdInAnyCase) {
  auto module = ResourceModule::FromBytes(Bundle({{"DIALOG", "0130", "dlg"}, {"wigets", "PENTAGON", "shape"}}));
  ASSERT_TRUE(module);
  // The stored id "0130" matches both the number 130 and the string "130".
  ASSERT_TRUE(module->Find("dialog", 130));
  EXPECT_EQ(*module->Find("DIALOG", "130"), "dlg");
  EXPECT_EQ(*module->Find("WIGETS", "PENTAGON"), "shape");
  EXPECT_EQ(module->Find("DIALOG", 131), nullptr);
  EXPECT_EQ(module->Find("MENU", 130), nullptr);
}

TEST(ResourceModule, ParsesStringTablesWithEscapes) {
  auto module = ResourceModule::FromBytes(
      Bundle({{"STRINGTABLE", "core", "# comment\n\n  7 \"a \\\"b\\\"\\n\\tc\\\\\"\n8 \"\"\n"}}));
  ASSERT_TRUE(module);
  EXPECT_EQ(module->String(7), "a \"b\"\n\tc\\");
  EXPECT_EQ(module->String(8), "");
  EXPECT_FALSE(module->String(9).has_value());
}

TEST(ResourceModule, RejectsMalformedBundles) {
  // In order: a wrong header, a declared size longer than the data, a header without a size, an
  // unquoted string, and an unterminated quote.
  const std::string cases[] = {
      "not a bundle",
      "CORVANT-RESOURCES 1\nDIALOG 1 10\nshort\n",
      "CORVANT-RESOURCES 1\nDIALOG 1\nx\n",
      Bundle({{"STRINGTABLE", "s", "12 unquoted\n"}}),
      Bundle({{"STRINGTABLE", "s", "12 \"open\n"}}),
  };
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_EQ(ResourceModule::FromBytes(bytes, &error), nullptr) << bytes;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ResourceModule, PreferredModuleIsConsultedBeforeTheBuiltinOne) {
  auto localised = ResourceModule::FromBytes(Bundle({{"STRINGTABLE", "de", "26845 \"Wert zwischen %1 und %2.\"\n"}}));
  ASSERT_TRUE(localised);
  auto builtin = LoadResourceString(26845);
  ASSERT_TRUE(builtin.has_value());
  // The preferred module is consulted first; setting null returns lookups to the built-in strings.
  SetPreferredResources(localised.get());
  EXPECT_EQ(LoadResourceString(26845), "Wert zwischen %1 und %2.");
  SetPreferredResources(nullptr);
  EXPECT_EQ(LoadResourceString(26845), builtin);
}

TEST(LoadString, TruncatesToTheBufferAndReportsMissingIds) {
  char buffer[8];
  // Copies at most size-1 characters plus a terminator and returns the count copied, here 7 of 8.
  EXPECT_EQ(LoadString(nullptr, 26845, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Please ");
  EXPECT_EQ(LoadString(nullptr, 4'000'000'000u, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(FindResource, ReturnsTheEntryDataAndSize) {
  auto module = ResourceModule::FromBytes(Bundle({{"RCDATA", "5", "hello"}}));
  ASSERT_TRUE(module);
  HRSRC found = FindResource(module->Handle(), MAKEINTRESOURCE(5), RT_RCDATA);
  ASSERT_TRUE(found);
  EXPECT_EQ(SizeofResource(module->Handle(), found), 5u);
  EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(module->Handle(), found))), 5), "hello");
  // "#6" is the string form of numeric id 6, which the bundle lacks.
  EXPECT_EQ(FindResource(module->Handle(), "#6", RT_RCDATA), nullptr);
}

}  // namespace
}  // namespace corvant::platform
