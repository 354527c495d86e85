/*
 * Tests CZWRegKey, which holds one registry key handle, and CanWriteClassesRoot. The fixture
 * points CORVANT_REGISTRY_DIR at a temporary folder, so each test starts from an empty registry
 * kept as files there, with the machine hive in machine.reg. ScopedEnvironment undoes the setting
 * afterwards. The tests cover creating and opening keys, typed values, string reads within a size
 * limit, writing default and named values through subkeys, and deleting whole trees.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "foundation/system/ZWRegKey.h"
#include "platform/testing/Sandbox.h"

namespace {

using corvant::testing::ScopedEnvironment;
using corvant::testing::TempDir;

// Each test gets a registry of its own.
class CZWRegKeyTest : public ::testing::Test {
 protected:
  // The variable is set in the constructor body, after dir_ exists and before any test opens a
  // key.
  CZWRegKeyTest() { corvant::platform::SetEnv("CORVANT_REGISTRY_DIR", (dir_ / "registry").string()); }

  // Uses a key object of its own, so the tested key's handle is left undisturbed; read access is
  // enough to tell whether the key exists.
  static bool Exists(HKEY root, const char* path) {
    CZWRegKey key;
    return key.Open(root, path, KEY_READ) == ERROR_SUCCESS;
  }

  ScopedEnvironment environment_;
  TempDir dir_;
};

TEST_F(CZWRegKeyTest, CreateHoldsTheKeyAndReportsItsDisposition) {
  CZWRegKey key;
  DWORD disposition = 0;
  // The first Create makes the key and the second opens the same path; disposition tells the two
  // cases apart.
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Corvant", nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Corvant", nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(key.Flush(), ERROR_SUCCESS);
  // Close sets the handle to null, and a second Close or a Flush with no handle still returns
  // ERROR_SUCCESS.
  EXPECT_EQ(key.Close(), ERROR_SUCCESS);
  EXPECT_EQ(static_cast<HKEY>(key), nullptr);
  EXPECT_EQ(key.Close(), ERROR_SUCCESS);
  EXPECT_EQ(key.Flush(), ERROR_SUCCESS);
}

TEST_F(CZWRegKeyTest, AFailedOpenKeepsTheHeldKey) {
  CZWRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Held"), ERROR_SUCCESS);
  HKEY held = key;
  // A failed Open keeps the earlier handle rather than clearing it, so the write below still lands
  // in Software\Held.
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(static_cast<HKEY>(key), held);
  EXPECT_EQ(key.SetDWORDValue(7, "still"), ERROR_SUCCESS);
}

TEST_F(CZWRegKeyTest, ValuesOfEachKind) {
  CZWRegKey key;
  ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, "Software\\Values"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDWORDValue(42, "Count"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("text", "Name"), ERROR_SUCCESS);
  DWORD count = 0;
  EXPECT_EQ(key.QueryDWORDValue(count, "Count"), ERROR_SUCCESS);
  EXPECT_EQ(count, 42u);
  char buffer[16] = {};
  DWORD size = sizeof buffer;
  // size comes back as the bytes stored, terminator included, so "text" gives 5.
  EXPECT_EQ(key.QueryValue(buffer, "Name", &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "text");
  EXPECT_EQ(size, 5u);
  // A text is not a number: the DWORD stays as it was.
  DWORD untouched = 9;
  // A DWORD query on a string value fails with ERROR_INVALID_DATA and leaves the output as it was.
  EXPECT_EQ(key.QueryDWORDValue(untouched, "Name"), ERROR_INVALID_DATA);
  EXPECT_EQ(untouched, 9u);
  EXPECT_EQ(key.DeleteValue("Name"), ERROR_SUCCESS);
  EXPECT_EQ(key.QueryValue(buffer, "Name", &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(CZWRegKeyTest, StringValuesOfTheThreeTextKindsWithinTheirSize) {
  CZWRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Texts"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("plain", "Plain"), ERROR_SUCCESS);
  const char expandable[] = "%HOME%/x";
  ASSERT_EQ(RegSetValueEx(key, "Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable),
                          sizeof expandable),
            ERROR_SUCCESS);
  // The literal adds its own terminator after "second\0", so sizeof covers the double terminator
  // that ends a multi-string.
  const char multi[] = "first\0second\0";
  ASSERT_EQ(RegSetValueEx(key, "Multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi),
            ERROR_SUCCESS);
  // Stored without its terminator.
  ASSERT_EQ(RegSetValueEx(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("bare"), 4), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDWORDValue(1, "Number"), ERROR_SUCCESS);

  struct Case {
    const char* name;
    const char* text;
    DWORD type;
  };
  // QueryStringValue reports the stored type. It gives only the first string of a multi-string,
  // returns expandable text unexpanded, and reads a value stored without a terminator in full.
  for (const Case& c : {Case{"Plain", "plain", REG_SZ}, Case{"Expand", "%HOME%/x", REG_EXPAND_SZ},
                        Case{"Multi", "first", REG_MULTI_SZ}, Case{"Bare", "bare", REG_SZ}}) {
    std::string text;
    DWORD type = REG_NONE;
    EXPECT_EQ(key.QueryStringValue(c.name, text, 64, &type), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
  }

  std::string untouched = "kept";
  EXPECT_EQ(key.QueryStringValue("Number", untouched, 64), ERROR_INVALID_DATA);
  // The size limit counts the terminator, so "plain" needs 6 and both 5 and 0 fail with
  // ERROR_MORE_DATA. Every failure here leaves the output string as it was.
  EXPECT_EQ(key.QueryStringValue("Plain", untouched, 5), ERROR_MORE_DATA) << "no room for the terminator";
  EXPECT_EQ(key.QueryStringValue("Plain", untouched, 0), ERROR_MORE_DATA);
  EXPECT_EQ(key.QueryStringValue("Missing", untouched, 64), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(untouched, "kept");
  EXPECT_EQ(key.QueryStringValue("Plain", untouched, 6), ERROR_SUCCESS);
  EXPECT_EQ(untouched, "plain");
}

TEST_F(CZWRegKeyTest, SetKeyValueCreatesTheSubKeyAndWritesItsText) {
  // The static form creates each missing key along Software\A\B and writes the text as B's default
  // value.
  ASSERT_EQ(CZWRegKey::SetKeyValue(HKEY_CURRENT_USER, "Software\\A\\B", "default"), ERROR_SUCCESS);
  CZWRegKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\A"), ERROR_SUCCESS);
  // The member form makes subkey C under the held key and writes the named value Value there.
  ASSERT_EQ(key.SetKeyValue("C", "named", "Value"), ERROR_SUCCESS);
  char buffer[16];
  DWORD size = sizeof buffer;
  CZWRegKey check;
  ASSERT_EQ(check.Open(HKEY_CURRENT_USER, "Software\\A\\B", KEY_READ), ERROR_SUCCESS);
  EXPECT_EQ(check.QueryValue(buffer, nullptr, &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "default");
  ASSERT_EQ(check.Open(HKEY_CURRENT_USER, "Software\\A\\C", KEY_READ), ERROR_SUCCESS);
  size = sizeof buffer;
  // Asking for "value" finds the value written as "Value", so value names match regardless of
  // case.
  EXPECT_EQ(check.QueryValue(buffer, "value", &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "named");
}

TEST_F(CZWRegKeyTest, RecurseDeleteKeyRemovesAWholeTree) {
  for (const char* path : {"Software\\Tree\\L1\\L2\\L3", "Software\\Tree\\L1\\Side", "Software\\Tree\\Other"})
    ASSERT_EQ(CZWRegKey::SetKeyValue(HKEY_CURRENT_USER, path, "x"), ERROR_SUCCESS);
  ASSERT_EQ(CZWRegKey::SetKeyValue(HKEY_CURRENT_USER, "Software\\Keep", "x"), ERROR_SUCCESS);
  CZWRegKey software;
  ASSERT_EQ(software.Open(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
  // DeleteSubKey with FALSE fails with ERROR_ACCESS_DENIED while the key has subkeys.
  // RecurseDeleteKey removes Tree and everything below it and leaves the sibling Keep in place.
  EXPECT_EQ(software.DeleteSubKey("Tree", FALSE), ERROR_ACCESS_DENIED);
  EXPECT_EQ(software.RecurseDeleteKey("Tree"), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "Software\\Tree"));
  EXPECT_TRUE(Exists(HKEY_CURRENT_USER, "Software\\Keep"));
}

TEST_F(CZWRegKeyTest, RecurseDeleteKeyOfAMissingKeyReturnsTheOpenFailure) {
  ASSERT_EQ(CZWRegKey::SetKeyValue(HKEY_CURRENT_USER, "Software\\Keep\\Child", "x"), ERROR_SUCCESS);
  CZWRegKey software;
  ASSERT_EQ(software.Open(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
  // With TRUE, deleting a missing key returns the failure from opening it and touches nothing
  // else.
  EXPECT_EQ(software.DeleteSubKey("Missing", TRUE), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(Exists(HKEY_CURRENT_USER, "Software\\Keep\\Child"));
  EXPECT_EQ(software.DeleteSubKey("Keep\\Child", FALSE), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "Software\\Keep\\Child"));
}

TEST_F(CZWRegKeyTest, CanWriteClassesRootWritesAndKeepsTheTestKey) {
  // Besides answering true, CanWriteClassesRoot leaves a test key under the machine's
  // Software\Classes whose default value is "1".
  EXPECT_TRUE(CanWriteClassesRoot());
  CZWRegKey key;
  ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, "Software\\Classes\\Tevra.RegUpdateTest\\TEST", KEY_READ), ERROR_SUCCESS);
  char buffer[4];
  DWORD size = sizeof buffer;
  EXPECT_EQ(key.QueryValue(buffer, nullptr, &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "1");
}

TEST_F(CZWRegKeyTest, CanWriteClassesRootIsFalseWhenTheMachineHiveIsReadOnly) {
  ASSERT_EQ(CZWRegKey::SetKeyValue(HKEY_LOCAL_MACHINE, "Software\\Classes\\.qxp", "Corvant.Profile"), ERROR_SUCCESS);
  std::string hive = (dir_ / "registry" / "machine.reg").string();
  ::chmod(hive.c_str(), 0444);
  EXPECT_FALSE(CanWriteClassesRoot());
  EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, "Tevra.RegUpdateTest"));
  ::chmod(hive.c_str(), 0644);
}

}  // namespace
