/*
 * Tests for the product's version texts, built from an identification line and a version stamp,
 * and for the .NET runtime probe. GetVersionString writes the named text through an optional
 * pointer and returns its length: 0 when the identification lacks the needed word, -1 for an
 * unknown or differently cased name. The Tcl fixture gives each test a fresh interpreter to turn a
 * version text into a package version.
 */
#include "environment/VersionStrings.h"

#include <tcl.h>

#include <gtest/gtest.h>

#include <memory>

#include "environment/TclPackageVersion.h"
#include "environment/tests/FakeModuleLoader.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::environment::testing {
namespace {

const VersionStamp kReleased{"16.6", "p003"};
const std::string kIdentification = "Corvant 16.6 v16-6-003 5/14/2024";

TEST(VersionStrings, TheProductVersionJoinsVersionPatchAndLabel) {
  std::string text;
  // 21 is the length of "16.6-p003 (v16-6-003)": 9 for the version and patch, 1 space, 11 for the
  // label in parentheses.
  EXPECT_EQ(GetVersionString("ProductVersion", &text, kIdentification, kReleased), 21);
  EXPECT_EQ(text, "16.6-p003 (v16-6-003)");
  EXPECT_EQ(GetVersionString("ProductVersion", nullptr, "two words", kReleased), 9);
  GetVersionString("ProductVersion", &text, "two words", {"", "p003"});
  // An empty version in the stamp gives "Unreleased" whatever the identification says.
  EXPECT_EQ(text, "Unreleased");
}

TEST(VersionStrings, TheBuildTimeIsTheFourthWord) {
  std::string text = "untouched";
  EXPECT_EQ(GetVersionString("ProductBuildTime", &text, kIdentification, kReleased), 9);
  EXPECT_EQ(text, "5/14/2024");
  text = "untouched";
  // With fewer than four words nothing is written, so the earlier value must survive.
  EXPECT_EQ(GetVersionString("ProductBuildTime", &text, "only three words", kReleased), 0);
  EXPECT_EQ(text, "untouched");
}

TEST(VersionStrings, OtherNamesAreRefused) {
  std::string text;
  EXPECT_EQ(GetVersionString(nullptr, &text, kIdentification, kReleased), -1);
  EXPECT_EQ(GetVersionString("productversion", &text, kIdentification, kReleased), -1);
  EXPECT_GT(GetVersionString("ProductCopyright", &text, kIdentification, kReleased), 0);
}

TEST(VersionStrings, TheBuildsTextsHoldVersionDateAndNotice) {
  std::string text;
  ASSERT_TRUE(GetProductVersionText(text));
  // An rfind at position 0 tests only for a prefix; the build date follows the space.
  EXPECT_EQ(text.rfind("16.6-p003 (v16-6-003) ", 0), 0u) << text;
  ASSERT_TRUE(GetProductCopyright(text));
  EXPECT_EQ(text.back(), ' ');
  EXPECT_NE(text.find("Copyright"), std::string::npos);
  EXPECT_EQ(GetProductReleaseCode(), 0) << "a patch label that does not begin with a number";
}

TEST(VersionStrings, TheDotNetRuntimeIsLoadedOnlyToLookAndReleasedAtOnce) {
  FakeModuleLoader loader;
  EXPECT_FALSE(IsDotNetRuntimePresent());
  loader.Add("MSCorEE.dll");
  EXPECT_TRUE(IsDotNetRuntimePresent());
  // Each probe records its own load of the runtime, and OpenCount shows that none is still held
  // afterwards.
  EXPECT_EQ(loader.Loaded(), (std::vector<std::string>{"MSCorEE.dll", "MSCorEE.dll"}));
  EXPECT_EQ(loader.OpenCount(), 0);
}

class TclPackageVersionTest : public ::testing::Test {
 protected:
  // Tcl must be initialised once before the first interpreter is created.
  static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }
  TclPackageVersionTest() : interp_(Tcl_CreateInterp(), &Tcl_DeleteInterp) {}
  std::string Derive(const std::string& text) {
    // The "<failed>" sentinel shows whether the evaluation wrote a result at all.
    std::string result = "<failed>";
    EvaluateTclPackageVersion(interp_.get(), text, result);
    return result;
  }
  std::unique_ptr<Tcl_Interp, decltype(&Tcl_DeleteInterp)> interp_;
};

TEST_F(TclPackageVersionTest, TheVersionIsMajorMinorAndPatchNumber) {
  EXPECT_EQ(Derive("16.6-p003 (v16-6-003) 5/14/2024"), "16.6.003");
  EXPECT_EQ(Derive("v2 16.6-p017 (v16-6-017) 5/14/2024"), "16.6.017");
  EXPECT_EQ(Derive(""), "0");
  EXPECT_EQ(Derive("Unreleased (v16-6-003) 5/14/2024"), "");
}

TEST_F(TclPackageVersionTest, TheVersionTextIsNeverReadAsAScript) {
  Tcl_SetVar(interp_.get(), "marker", "untouched", TCL_GLOBAL_ONLY);
  // Brackets, a dollar sign, a quote and a semicolon would each change marker if the text were
  // evaluated as a script.
  Derive("16.6-p003 [set marker changed] $marker\" ; set marker changed");
  EXPECT_STREQ(Tcl_GetVar(interp_.get(), "marker", TCL_GLOBAL_ONLY), "untouched");
}

TEST_F(TclPackageVersionTest, ThePackageAnnouncesTheBuildsVersion) {
  corvant::testing::ScopedEnvironment env;
  EXPECT_EQ(GetTclPackageVersion(interp_.get()), "16.6.003");
  EXPECT_EQ(GetTclPackageVersion(nullptr), "16.6.003") << "a failed derivation keeps the version";
}

}  // namespace
}  // namespace corvant::environment::testing
