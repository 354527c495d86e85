/*
 * Tests where resource folders sit relative to the installation root, and how resource bundles for
 * the current language are loaded, stacked and unloaded. Bundle builds a small text bundle holding
 * one string under kNoticeId. Notice reads that id through the normal lookup, so its text shows
 * which module is current. Each ResourceLibraryTest records the built-in notice, sets LANG to
 * German and, on teardown, expects the built-in resources to be current again, so every test must
 * unload what it makes current.
 */
#include "environment/ResourceLibrary.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "environment/ResourceDllMap.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Resources.h"

namespace corvant::environment::testing {
namespace {

using corvant::platform::LoadResourceString;
using corvant::platform::SetEnv;

// The string id that each test bundle defines.
constexpr UINT kNoticeId = 63000;

std::string Bundle(const std::string& notice) {
  std::string table = std::to_string(kNoticeId) + " \"" + notice + "\"\n";
  return "CORVANT-RESOURCES 1\nSTRINGTABLE 1 " + std::to_string(table.size()) + "\n" + table + "\n";
}

class ResourceFoldersTest : public EnvironmentSandbox {};

TEST_F(ResourceFoldersTest, FoldersAreBelowTheInstallationRoot) {
  // LANG affects only the localized XML path. DLL names and folders stay the same for every
  // language.
  SetEnv("LANG", "de_DE");
  EXPECT_EQ(MakeResourceDllName("zkcorvanta"), "zkcorvanta_res.dll");
  EXPECT_EQ(GetResourceRootDir(), Root() + "/tools/zkResources");
  EXPECT_EQ(GetSharedResourceDir(), Root() + "/share/zkResources");
  EXPECT_EQ(GetIconsDir("zkc"), Root() + "/share/zkResources/zkc/Icons/");
  // With no German file installed, the localized path falls back to the ENU folder; once DEU
  // exists it is chosen.
  EXPECT_EQ(GetLocalizedXmlPath("zkc", true), Root() + "/share/zkResources/zkc/XML/ENU/zkc.xml");
  Install("share/zkResources/zkc/XML/DEU/zkc.xml", "");
  EXPECT_EQ(GetLocalizedXmlPath("zkc", true), Root() + "/share/zkResources/zkc/XML/DEU/zkc.xml");
  // Passing false ignores the language and always gives ENU.
  EXPECT_EQ(GetLocalizedXmlPath("zkc", false), Root() + "/share/zkResources/zkc/XML/ENU/zkc.xml");
}

TEST_F(ResourceFoldersTest, WithoutARootTheProgramsFolderHoldsTheResources) {
  // With no install root, folders are relative to the program's own folder.
  NoInstallRoot();
  EXPECT_EQ(GetResourceRootDir(), ProgramFolder() + "zkResources");
  EXPECT_EQ(GetSharedResourceDir(), ProgramFolder() + "../share/zkResources");
}

class ResourceLibraryTest : public EnvironmentSandbox {
 protected:
  ResourceLibraryTest() {
    // Read before LANG is changed and before any bundle exists, so it is the built-in text.
    builtinNotice_ = LoadResourceString(kNoticeId).value_or("");
    SetEnv("LANG", "de_DE.UTF-8");
  }
  // Every test must leave the built-in resources current.
  ~ResourceLibraryTest() override { EXPECT_EQ(CurrentResourceModule(), platform::BuiltinResources().Handle()); }
  void StartApplication() { application_ = std::make_unique<QCoreApplication>(argc_, argv_); }
  void InstallBundle(const std::string& language, const std::string& name, const std::string& notice) const {
    Install("tools/zkResources/" + language + "/" + name + "_res.dll", Bundle(notice));
  }
  std::string Notice() const { return LoadResourceString(kNoticeId).value_or(""); }

  std::string builtinNotice_;
  int argc_ = 1;
  char program_[16] = "corvant_tests";
  char* argv_[2] = {program_, nullptr};
  std::unique_ptr<QCoreApplication> application_;
};

TEST_F(ResourceLibraryTest, TheLanguagesBundleIsConsultedFirstUntilItIsUnloaded) {
  StartApplication();
  InstallBundle("DEU", "zkcorvanta", "Urheberrecht");
  // Mode 0 returns the loaded module and makes it current, so Notice reads the German text until
  // the bundle is unloaded.
  HMODULE module = LoadResourceDll("zkcorvanta", 0, true);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(CurrentResourceModule(), module);
  EXPECT_EQ(Notice(), "Urheberrecht");
  UnloadResourceDll("zkcorvanta", 0);
  EXPECT_EQ(Notice(), builtinNotice_);
}

TEST_F(ResourceLibraryTest, ALanguageWithoutItsFolderKeepsTheBuiltInResources) {
  StartApplication();
  InstallBundle("ENU", "zkcorvanta", "English");
  // German is asked for but only ENU is installed, so with true nothing loads. The next test shows
  // that false selects ENU.
  EXPECT_EQ(LoadResourceDll("zkcorvanta", 0, true), nullptr);
  EXPECT_EQ(Notice(), builtinNotice_);
}

TEST_F(ResourceLibraryTest, WithoutLocalisationTheEnglishFolderIsUsed) {
  StartApplication();
  InstallBundle("ENU", "zkcorvanta", "English");
  ASSERT_NE(LoadResourceDll("zkcorvanta", 1, false), nullptr);
  EXPECT_EQ(Notice(), "English");
  UnloadResourceDll("zkcorvanta", 1);
}

TEST_F(ResourceLibraryTest, ABundleThatDoesNotReadFallsBackToTheEnglishOne) {
  StartApplication();
  // A DEU file that is not a valid bundle falls back to ENU. When ENU is broken as well, loading
  // fails and the built-in text stays.
  Install("tools/zkResources/DEU/zkcorvanta_res.dll", "MZ not a bundle");
  InstallBundle("ENU", "zkcorvanta", "English");
  ASSERT_NE(LoadResourceDll("zkcorvanta", 0, true), nullptr);
  EXPECT_EQ(Notice(), "English");
  UnloadResourceDll("zkcorvanta", 0);
  Install("tools/zkResources/ENU/zkcorvanta_res.dll", "MZ neither");
  EXPECT_EQ(LoadResourceDll("zkcorvanta", 0, true), nullptr);
  EXPECT_EQ(Notice(), builtinNotice_);
}

TEST_F(ResourceLibraryTest, ASecondLoadReturnsTheSameModuleAndOneUnloadFreesIt) {
  StartApplication();
  InstallBundle("DEU", "zkcorvanta", "Urheberrecht");
  InstallBundle("DEU", "zkother", "Andere");
  HMODULE first = LoadResourceDll("zkcorvanta", 0, true);
  // The latest load becomes current.
  ASSERT_NE(LoadResourceDll("zkother", 0, true), nullptr);
  EXPECT_EQ(Notice(), "Andere");
  // Loading an already loaded name returns the same handle and makes it current again; one unload
  // per name then returns to the built-in text.
  EXPECT_EQ(LoadResourceDll("zkcorvanta", 0, true), first);
  EXPECT_EQ(Notice(), "Urheberrecht");
  UnloadResourceDll("zkother", 0);
  UnloadResourceDll("zkcorvanta", 0);
  EXPECT_EQ(Notice(), builtinNotice_);
}

TEST_F(ResourceLibraryTest, ModesTwoAndThreeLeaveTheCurrentModule) {
  InstallBundle("DEU", "zkdata", "Daten");
  // Loading in mode 2 before the application exists returns nullptr.
  EXPECT_EQ(LoadResourceDll("zkdata", 2, true), nullptr) << "mode 2 needs the application";
  // Mode 3 loads without changing the current module, so the notice must be read directly from the
  // returned handle.
  HMODULE data = LoadResourceDll("zkdata", 3, true);
  ASSERT_NE(data, nullptr) << "mode 3 works before the application exists";
  EXPECT_EQ(Notice(), builtinNotice_);
  char text[32];
  EXPECT_GT(LoadString(data, kNoticeId, text, sizeof text), 0);
  EXPECT_STREQ(text, "Daten");
  UnloadResourceDll("zkdata", 3);
  // A second unload, and unloading a name never loaded, must both be harmless.
  UnloadResourceDll("zkdata", 3);
  UnloadResourceDll("never-loaded", 0);
}

// Freeing the current module, or the one a later load would restore, must not
// leave resource lookups on freed memory.
TEST_F(ResourceLibraryTest, UnloadingNeverLeavesAFreedModuleCurrent) {
  StartApplication();
  InstallBundle("DEU", "zka", "A");
  InstallBundle("DEU", "zkb", "B");
  ASSERT_NE(LoadResourceDll("zka", 0, true), nullptr);
  // Unloading with mode 2 a bundle loaded with mode 0 still restores the built-in text.
  UnloadResourceDll("zka", 2);
  EXPECT_EQ(Notice(), builtinNotice_);

  ASSERT_NE(LoadResourceDll("zka", 0, true), nullptr);
  ASSERT_NE(LoadResourceDll("zkb", 0, true), nullptr);
  // Unloading zka while zkb is current already returns lookups to the built-in text, and unloading
  // zkb afterwards keeps it there.
  UnloadResourceDll("zka", 0);
  EXPECT_EQ(Notice(), builtinNotice_);
  UnloadResourceDll("zkb", 0);
  EXPECT_EQ(Notice(), builtinNotice_);
}

}  // namespace
}  // namespace corvant::environment::testing
