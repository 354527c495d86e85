/*
 * Checks at run time how AddCatalogParams converts each argument kind into a YbParamList entry. It
 * also checks at compile time, with concepts, which argument lists the typed text and box families
 * accept. The static_asserts fail the build, not the test run, when an overload is added or
 * removed.
 */
#include "messages/CatalogParams.h"

#include <gtest/gtest.h>

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogMessageText.h"

namespace {

TEST(CatalogParamsTest, AppendsEachKindInOrderWithItsOwnOverload) {
  YbParamList list;
  CString name = "copied";
  // Each argument is appended in call order as its own variant alternative; the CString is stored
  // as a std::string.
  AddCatalogParams(&list, "text", 3, 0.5, 1.5f, 'c', 7L, 9UL, name);
  const std::vector<YbParam>& items = list.getParameterList()->items();
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(std::get<std::string>(items[0]), "text");
  EXPECT_EQ(std::get<int>(items[1]), 3);
  EXPECT_EQ(std::get<double>(items[2]), 0.5);
  EXPECT_EQ(std::get<double>(items[3]), 1.5) << "a float goes on as a double";
  EXPECT_EQ(std::get<char>(items[4]), 'c');
  EXPECT_EQ(std::get<long>(items[5]), 7L) << "long keeps its own overload";
  EXPECT_EQ(std::get<unsigned long>(items[6]), 9UL);
  EXPECT_EQ(std::get<std::string>(items[7]), "copied");

  YbParamList nullTexts;
  char* none = nullptr;
  // A null const char* and a null char* each become an empty string instead of being dropped.
  AddCatalogParams(&nullTexts, static_cast<const char*>(nullptr), none);
  ASSERT_EQ(nullTexts.getParameterList()->items().size(), 2u);
  for (const YbParam& item : nullTexts.getParameterList()->items()) EXPECT_EQ(std::get<std::string>(item), "");
}

// The typed families take every parameter kind at every length they allow,
// and nothing longer.
template <typename... Args>
concept TextFamily = requires(std::string& out, Args... args) { GetCatalogMessageText(out, "P", 1ul, args...); };
// BoxFamily holds when a ShowCatalogMessage call with style 0 and help id 0 followed by these
// arguments compiles.
template <typename... Args>
concept BoxFamily = requires(Args... args) { ShowCatalogMessage("P", 1ul, 0u, 0u, args...); };

// Text calls take mixes of text and integer kinds up to eight arguments. Nine arguments are
// refused, and bool has no overload.
static_assert(TextFamily<const char*, const char*, const char*, const char*, long, long, long, long>);
static_assert(TextFamily<char*, float, char, unsigned long, int, double>);
static_assert(!TextFamily<int, int, int, int, int, int, int, int, int>);
static_assert(!TextFamily<bool>);
// Box calls take CString, double, int and C strings, but refuse five arguments where four are
// accepted, and refuse std::string.
static_assert(BoxFamily<CString, double, CString>);
static_assert(BoxFamily<const char*, int, const char*, const char*>);
static_assert(!BoxFamily<int, int, int, int, int>);
static_assert(!BoxFamily<std::string>);

}  // namespace
