/*
 * Exercises the registry helpers against a sandboxed registry: recursive tree deletion through a
 * caller's buffer, the classes key path, the registration root chosen by elevation, and writing
 * default values. MakeTree builds a tree three levels deep under Software\T\Top, beside a sibling
 * that must survive. Write failures are provoked by making the sandbox's user.reg file read-only.
 */
#include "environment/RegistryUtilities.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "environment/tests/ScopedElevation.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "foundation/ini/tests/RegistryFixtures.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Registry.h"

namespace corvant::environment::testing {
namespace {

class RegistryUtilitiesTest : public EnvironmentSandbox {
 protected:
  void MakeTree() const {
    for (const char* key : {"Software\\T\\Top\\A\\A1\\A11", "Software\\T\\Top\\A\\A2", "Software\\T\\Top\\B"})
      WriteRegistryText(HKEY_CURRENT_USER, key, nullptr, "x");
    WriteRegistryText(HKEY_CURRENT_USER, "Software\\T\\Sibling", nullptr, "stays");
  }
};

TEST_F(RegistryUtilitiesTest, DeletesAKeyWithEveryLevelBelowIt) {
  MakeTree();
  // The path goes in as a writable buffer with its size. The test expects the same text back after
  // the whole tree is deleted.
  char path[520] = "Software\\T\\Top";
  EXPECT_EQ(DeleteRegistryTree(HKEY_CURRENT_USER, path, sizeof path), 1);
  EXPECT_STREQ(path, "Software\\T\\Top");
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\T\\Top"));
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\T\\Sibling"));
}

TEST_F(RegistryUtilitiesTest, APathWithATrailingSeparatorIsTheSameKey) {
  MakeTree();
  char path[520] = "Software\\T\\Top\\";
  // The trailing backslash is accepted, and the buffer is handed back with it still in place.
  EXPECT_EQ(DeleteRegistryTree(HKEY_CURRENT_USER, path, sizeof path), 1);
  EXPECT_STREQ(path, "Software\\T\\Top\\");
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\T\\Top"));
}

TEST_F(RegistryUtilitiesTest, AMissingKeyCountsAsDeleted) {
  // The copying variant takes a plain string; a key that does not exist still returns 1.
  EXPECT_EQ(DeleteRegistryTreeCopy(HKEY_CURRENT_USER, "Software\\Nothing\\Here"), 1);
}

TEST_F(RegistryUtilitiesTest, ASubKeyWhosePathDoesNotFitIsLeftInPlace) {
  MakeTree();
  // "Software\T\Top" is 14 characters. Appending "\A\A1" gives 19, which just fits 20 bytes with
  // its terminator, but "\A\A1\A11" needs 23. So the call returns 0 and A11 remains.
  char path[20] = "Software\\T\\Top";
  EXPECT_EQ(DeleteRegistryTree(HKEY_CURRENT_USER, path, sizeof path), 0);
  EXPECT_STREQ(path, "Software\\T\\Top");
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\T\\Top\\A\\A1\\A11"));
  // A 600-character path also yields 0.
  EXPECT_EQ(DeleteRegistryTreeCopy(HKEY_CURRENT_USER, std::string(600, 'k').c_str()), 0);
}

TEST_F(RegistryUtilitiesTest, AKeyThatCannotBeDeletedFails) {
  MakeTree();
  // A read-only user.reg makes the sandbox unable to save, so the delete reports 0 and the tree
  // stays.
  ASSERT_EQ(::chmod((registry_ / "user.reg").c_str(), 0444), 0);
  EXPECT_EQ(DeleteRegistryTreeCopy(HKEY_CURRENT_USER, "Software\\T\\Top"), 0);
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\T\\Top\\B"));
}

TEST_F(RegistryUtilitiesTest, TheClassesKeyIsNeverTheThirtyTwoBitView) {
  // The process is not WOW64, so the classes key is plain Software\Classes.
  EXPECT_FALSE(IsWow64());
  EXPECT_EQ(GetClassesKeyPath(), "Software\\Classes");
}

TEST_F(RegistryUtilitiesTest, AnAdministratorRegistersForTheMachineUnlessTheEnvironmentSaysOtherwise) {
  {
    ScopedElevation elevated(true);
    EXPECT_TRUE(IsUserAdmin());
    EXPECT_EQ(GetRegistrationRootKey(), HKEY_LOCAL_MACHINE);
    // Setting the variable, even to an empty value, makes an elevated user count as non-admin and
    // register under HKEY_CURRENT_USER.
    platform::SetEnv("NVN_KELVO_DISABLE_ADMIN_MODE", "");
    EXPECT_FALSE(IsUserAdmin());
    EXPECT_EQ(GetRegistrationRootKey(), HKEY_CURRENT_USER);
    platform::UnsetEnv("NVN_KELVO_DISABLE_ADMIN_MODE");
    // Unlike the cached switches, this check is made afresh on every call.
    EXPECT_TRUE(IsUserAdmin()) << "asked afresh on every call";
  }
  ScopedElevation user(false);
  EXPECT_FALSE(IsUserAdmin());
  EXPECT_EQ(GetRegistrationRootKey(), HKEY_CURRENT_USER);
}

TEST_F(RegistryUtilitiesTest, DefaultValuesReplaceOrCreate) {
  // Creates the key when it is missing and returns 1; the next call replaces the value.
  EXPECT_EQ(SetUserDefaultValue("Software\\New\\Key", "first"), 1);
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, "Software\\New\\Key"), "first");
  EXPECT_EQ(SetRegistryDefaultValue(HKEY_CURRENT_USER, "Software\\New\\Key", "second"), 1);
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, "Software\\New\\Key"), "second");
  ASSERT_EQ(::chmod((registry_ / "user.reg").c_str(), 0444), 0);
  // With user.reg read-only, the write fails with 0.
  EXPECT_EQ(SetUserDefaultValue("Software\\New\\Key", "third"), 0);
}

}  // namespace
}  // namespace corvant::environment::testing
