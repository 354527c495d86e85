/*
 * Tests a Win32-style registry API that keeps each hive in a text file, user.reg for
 * HKEY_CURRENT_USER and machine.reg for HKEY_LOCAL_MACHINE, inside the folder named by
 * CORVANT_REGISTRY_DIR. The fixture points that variable at a fresh temporary folder, and the
 * tests then check hive files directly with ReadFile, stat and chmod. The helpers record the
 * handles they obtain so the destructor can close them. The tests cover key and value names that
 * ignore case, how values are encoded in the file, the Win32 buffer-size rules, deletion,
 * enumeration order, access rights and file permissions, damaged hives, skipped saves, changes
 * made by other processes, HKEY_CLASSES_ROOT merging and overriding, and concurrent writers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "platform/win32/Registry.h"

namespace corvant::platform {
namespace {

using testing::ReadFile;
using Bytes = std::vector<BYTE>;

// Appends one zero terminator, so "hi" becomes {'h','i',0} and the size passed to RegSetValueEx
// counts it; that is why "hello" later reports 6 bytes.
Bytes Text(std::string_view text) {
  Bytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// Each test gets its own registry folder.
class RegistryTest : public ::testing::Test {
 protected:
  // The folder is only named here, not created; tests that need it before the first save create it
  // themselves.
  RegistryTest() { SetEnv("CORVANT_REGISTRY_DIR", Folder().string()); }
  // Only handles obtained through Create and Open are in open_; handles from direct API calls are
  // not closed here.
  ~RegistryTest() override {
    for (HKEY key : open_) RegCloseKey(key);
  }

  std::filesystem::path Folder() const { return dir_ / "registry"; }

  // A failure is reported non-fatally with the path, and the returned handle is recorded for
  // teardown even then.
  HKEY Create(HKEY root, const char* path, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, disposition),
              ERROR_SUCCESS)
        << path;
    open_.push_back(key);
    return key;
  }

  // Unlike Create, returns the status for the caller to check and records the handle only on
  // success.
  LONG Open(HKEY root, const char* path, REGSAM access, HKEY* key) {
    LONG status = RegOpenKeyEx(root, path, 0, access, key);
    if (status == ERROR_SUCCESS) open_.push_back(*key);
    return status;
  }

  // The handle opened for the check stays open until teardown.
  bool KeyExists(HKEY root, const char* path) {
    HKEY key = nullptr;
    return Open(root, path, KEY_READ, &key) == ERROR_SUCCESS;
  }

  // Static, so it needs no fixture instance and can run in the worker threads and the forked
  // child.
  static LONG SetText(HKEY key, const char* name, std::string_view text) {
    Bytes data = Text(text);
    return RegSetValueEx(key, name, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
  }

  // Reads through a zeroed 256-byte buffer and ignores the type; any failure, including data too
  // long for the buffer, yields the "<missing>" marker.
  static std::string QueryText(HKEY key, const char* name) {
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
      return "<missing>";
    return buffer;
  }

  // Declared before dir_, so it is constructed first and destroyed last.
  testing::ScopedEnvironment environment_;
  testing::TempDir dir_;
  std::vector<HKEY> open_;
};

// A trailing backslash and different letter case still resolve to the key created first.
TEST_F(RegistryTest, CreateReportsNewOrExistingKeysAndNamesIgnoreCase) {
  DWORD disposition = 0;
  Create(HKEY_CURRENT_USER, "Software\\Corvant\\Test", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  Create(HKEY_CURRENT_USER, "SOFTWARE\\corvant\\test\\", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "software\\CORVANT"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Corvant"));
  // The hive file keeps the spelling used when the key was created.
  EXPECT_NE(ReadFile(Folder() / "user.reg").find("[Software\\Corvant\\Test]"), std::string::npos);
}

TEST_F(RegistryTest, OpeningMissingOrMalformedPathsFails) {
  // Preset to a non-null value, so the check below shows that a failed open clears the out handle.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // A leading backslash and an empty segment ("a\\b" with a doubled separator) are both malformed
  // paths.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "\\Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "a\\\\b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_BAD_PATHNAME);
  // An arbitrary integer cast to HKEY is rejected as an unknown handle by both open and close.
  EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(0x4242), "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x4242)), ERROR_INVALID_HANDLE);
}

// One row of the table: set the value, find its line in machine.reg, then read it back from a copy
// of that file.
struct ValueCase {
  const char* name;
  DWORD type;
  Bytes data;
  const char* stored;  // the value's line in the hive file
};

class RegistryValueTable : public RegistryTest, public ::testing::WithParamInterface<ValueCase> {};

// Writes to HKEY_LOCAL_MACHINE, so the value is saved in machine.reg.
TEST_P(RegistryValueTable, ValuesReadBackExactlyAlsoFromTheFile) {
  const ValueCase& c = GetParam();
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Values");
  ASSERT_EQ(RegSetValueEx(key, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())), ERROR_SUCCESS);
  EXPECT_NE(ReadFile(Folder() / "machine.reg").find(c.stored), std::string::npos) << ReadFile(Folder() / "machine.reg");

  // A copy of the hive in a fresh folder is read from its file alone.
  std::filesystem::create_directory(dir_ / "copy");
  // Only the file is copied and the variable is repointed, so the Open below succeeds only if the
  // hive is parsed back from its text.
  std::filesystem::copy_file(Folder() / "machine.reg", dir_ / "copy" / "machine.reg");
  SetEnv("CORVANT_REGISTRY_DIR", (dir_ / "copy").string());
  HKEY copy = nullptr;
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\Values", KEY_READ, &copy), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // The first query passes null data and asks only for type and size.
  ASSERT_EQ(RegQueryValueEx(copy, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, c.type);
  // The buffer has a spare 0xEE byte beyond the size passed in; trimming to the size the call
  // reports leaves exactly the bytes it claims to have written.
  Bytes data(size + 1, 0xEE);
  ASSERT_EQ(RegQueryValueEx(copy, c.name, nullptr, nullptr, data.data(), &size), ERROR_SUCCESS);
  data.resize(size);
  EXPECT_EQ(data, c.data);
}

// Strings are stored quoted with \", \\, \n, \t and \r escaped, and the empty name is written as
// @. A DWORD is written as eight hex digits and binary data as comma-separated hex bytes. Data
// that does not fit its type (an unterminated REG_SZ, a two-byte DWORD, any QWORD) falls back to
// hex(n) with the type number in hex. The expected line is matched as a substring, so for Big only
// its start is checked.
INSTANTIATE_TEST_SUITE_P(
    Types, RegistryValueTable,
    ::testing::Values(ValueCase{"Text", REG_SZ, Text("hello \"quoted\" \\ back"),
                                "\"Text\"=sz:\"hello \\\"quoted\\\" \\\\ back\""},
                      ValueCase{"", REG_SZ, Text("default"), "@=sz:\"default\""},
                      ValueCase{"Path", REG_EXPAND_SZ, Text("%HOME%\\lib"), "\"Path\"=expand_sz:\"%HOME%\\\\lib\""},
                      ValueCase{"Count", REG_DWORD, Bytes{0x2a, 0, 0, 0}, "\"Count\"=dword:0000002a"},
                      ValueCase{"Blob", REG_BINARY, Bytes{0, 1, 0xff}, "\"Blob\"=hex:00,01,ff"},
                      ValueCase{"NoBytes", REG_BINARY, Bytes{}, "\"NoBytes\"=hex:"},
                      ValueCase{"List", REG_MULTI_SZ, Bytes{'a', 0, 'b', 'c', 0, 0}, "\"List\"=multi_sz:\"a\",\"bc\""},
                      ValueCase{"Unterminated", REG_SZ, Bytes{'a', 'b'}, "\"Unterminated\"=hex(1):61,62"},
                      ValueCase{"Short", REG_DWORD, Bytes{1, 2}, "\"Short\"=hex(4):01,02"},
                      ValueCase{"Big", REG_QWORD, Bytes{1, 0, 0, 0, 0, 0, 0, 0}, "\"Big\"=hex(b):01,00"},
                      ValueCase{"Line\nBreak", REG_SZ, Text("x\ty\r\n"), "\"Line\\nBreak\"=sz:\"x\\ty\\r\\n\""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A value name is looked up ignoring case, so "name" finds "Name".
TEST_F(RegistryTest, QueryFollowsTheWin32SizeRules) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Sizes");
  ASSERT_EQ(SetText(key, "Name", "hello"), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 6u);  // the terminator counts
  char small[3] = {'#', '#', '#'};
  size = sizeof small;
  // A buffer that is too small gives ERROR_MORE_DATA and sets size to the 6 bytes needed.
  EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  char buffer[6];
  // Passing data without a size pointer is rejected.
  EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // The default value answers to a null and to an empty name.
  ASSERT_EQ(SetText(key, nullptr, "dflt"), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, ""), "dflt");
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Tree\\Leaf");
  ASSERT_EQ(SetText(key, "v", "1"), ERROR_SUCCESS);
  // Value names ignore case when deleting too.
  EXPECT_EQ(RegDeleteValue(key, "V"), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, "v"), "<missing>");
  EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_FILE_NOT_FOUND);

  // A key that still has a subkey cannot be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "software\\tree\\leaf\\"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree\\Leaf"), ERROR_FILE_NOT_FOUND);
  // A handle to a deleted key stays valid but every write reports ERROR_KEY_DELETED.
  EXPECT_EQ(SetText(key, "v", "1"), ERROR_KEY_DELETED);
  // With Leaf gone, Tree has no subkeys left and can be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER);
}

// Subkeys enumerate sorted ignoring case, so "Alpha" comes before "beta"; values enumerate in the
// order they were first set.
TEST_F(RegistryTest, EnumeratesSubKeysByNameAndValuesInOrderSet) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Enum");
  for (const char* name : {"beta", "Alpha", "gamma"}) Create(key, name);
  std::vector<std::string> names;
  char name[16];
  DWORD size = sizeof name;
  for (DWORD i = 0; RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i) {
    // On success the returned size counts the characters without the terminator.
    EXPECT_EQ(size, std::strlen(name));
    names.push_back(name);
    size = sizeof name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  size = 5;  // "gamma" needs 6 with its terminator
  EXPECT_EQ(RegEnumKeyEx(key, 2, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  size = sizeof name;
  // An index one past the last subkey ends the loop.
  EXPECT_EQ(RegEnumKeyEx(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  ASSERT_EQ(SetText(key, "z", "last letter"), ERROR_SUCCESS);
  DWORD one = 1;
  ASSERT_EQ(RegSetValueEx(key, "a", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
  DWORD type = 0, dataSize = 0;
  size = sizeof name;
  ASSERT_EQ(RegEnumValue(key, 0, name, &size, nullptr, &type, nullptr, &dataSize), ERROR_SUCCESS);
  EXPECT_STREQ(name, "z");
  EXPECT_EQ(type, REG_SZ);
  // "last letter" is 11 characters plus the terminator, 12 bytes.
  EXPECT_EQ(dataSize, 12u);
  size = sizeof name;
  ASSERT_EQ(RegEnumValue(key, 1, name, &size, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "a");
  EXPECT_EQ(type, REG_DWORD);
  size = sizeof name;
  EXPECT_EQ(RegEnumValue(key, 2, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  // The tenth argument of RegQueryInfoKey receives the longest value data in bytes; the value-name
  // length is skipped.
  DWORD subKeys = 0, longestSubKey = 0, values = 0, longestValue = 0;
  ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &longestSubKey, nullptr, &values, nullptr,
                            &longestValue, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u);
  // "Alpha" and "gamma" are 5 characters, counted without the terminator.
  EXPECT_EQ(longestSubKey, 5u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(longestValue, 12u);
}

// The rights requested when a handle is opened limit what that handle can do, whatever rights the
// key allows.
TEST_F(RegistryTest, AccessRightsOfTheHandleAreEnforced) {
  Create(HKEY_CURRENT_USER, "Software\\Rights");
  HKEY readOnly = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Rights", KEY_READ, &readOnly), ERROR_SUCCESS);
  EXPECT_EQ(SetText(readOnly, "v", "1"), ERROR_ACCESS_DENIED);
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyEx(readOnly, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
            ERROR_ACCESS_DENIED);
  HKEY writeOnly = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Rights", KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(writeOnly, "v", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  // Flushing succeeds on a handle that holds only KEY_SET_VALUE.
  EXPECT_EQ(RegFlushKey(writeOnly), ERROR_SUCCESS);
}

// Removing the owner write bit from machine.reg makes every write to that hive fail, including an
// open that asks for KEY_WRITE. Reads still work, and the file stays byte-for-byte unchanged.
TEST_F(RegistryTest, AHiveWithoutTheOwnerWriteBitIsReadOnly) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Locked");
  ASSERT_EQ(SetText(key, "v", "before"), ERROR_SUCCESS);
  auto hive = Folder() / "machine.reg";
  std::string saved = ReadFile(hive);
  ::chmod(hive.c_str(), 0444);

  EXPECT_EQ(SetText(key, "v", "after"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_ACCESS_DENIED);
  HKEY other = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other,
                           nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Locked", 0, KEY_WRITE, &other), ERROR_ACCESS_DENIED);
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\Locked", KEY_READ, &other), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(other, "v"), "before");
  EXPECT_EQ(ReadFile(hive), saved);
  // The user's hive is another file and stays writable.
  Create(HKEY_CURRENT_USER, "Software\\Free");
  ::chmod(hive.c_str(), 0644);
}

// When no hive file exists yet, an unwritable folder is enough to refuse creating the first key.
TEST_F(RegistryTest, AHiveNotYetCreatedIsReadOnlyWhenItsFolderIs) {
  std::filesystem::create_directories(Folder());
  ::chmod(Folder().c_str(), 0555);
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  ::chmod(Folder().c_str(), 0755);
}

// A line the parser cannot read still lets the readable keys load. Every change is then refused
// with ERROR_REGISTRY_CORRUPT, so saving never drops the unknown line.
TEST_F(RegistryTest, AHiveWithUnreadableLinesIsNeverRewritten) {
  std::filesystem::create_directories(Folder());
  std::string text = "[Software\\Good]\n\"v\"=sz:\"kept\"\nthis line is no registry line\n";
  std::filesystem::path hive = Folder() / "user.reg";
  { std::ofstream(hive) << text; }
  HKEY key = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Good", KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, "v"), "kept");
  HKEY other = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other,
                           nullptr),
            ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(ReadFile(hive), text);
}

// The hive is saved by replacing its file, so a save shows as a new inode.
ino_t Inode(const std::filesystem::path& file) {
  // Returns 0 when stat fails, and the ASSERT_NE below turns that into a test failure.
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Writing a value with the same data, or reopening an existing key, does not save the hive, so its
// inode is unchanged; a real change does.
TEST_F(RegistryTest, WhatIsWrittenAgainAsItStandsLeavesTheHiveFileAlone) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Settled");
  ASSERT_EQ(SetText(key, "v", "same"), ERROR_SUCCESS);
  const std::filesystem::path hive = Folder() / "user.reg";
  const ino_t saved = Inode(hive);
  ASSERT_NE(saved, 0u);
  EXPECT_EQ(SetText(key, "v", "same"), ERROR_SUCCESS);
  DWORD disposition = 0;
  Create(HKEY_CURRENT_USER, "Software\\Settled", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(Inode(hive), saved);
  ASSERT_EQ(SetText(key, "v", "changed"), ERROR_SUCCESS);
  EXPECT_NE(Inode(hive), saved);
  EXPECT_EQ(QueryText(key, "v"), "changed");
}

// The forked child uses its own handle and leaves through _exit, so test-framework teardown does
// not run in the child. The parent keeps the handle it opened before the fork and sees both the
// overwritten value and the new one.
TEST_F(RegistryTest, ChangesSavedByAnotherProcessAreSeenAtTheNextCall) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Shared");
  ASSERT_EQ(SetText(key, "v", "mine"), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, "v"), "mine");
  pid_t child = ::fork();
  if (child == 0) {
    HKEY theirs = nullptr;
    bool ok = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &theirs) == ERROR_SUCCESS &&
              SetText(theirs, "v", "theirs") == ERROR_SUCCESS && SetText(theirs, "w", "new") == ERROR_SUCCESS;
    ::_exit(ok ? 0 : 1);
  }
  // A negative pid means fork failed.
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(QueryText(key, "v"), "theirs");
  EXPECT_EQ(QueryText(key, "w"), "new");
}

// HKEY_CLASSES_ROOT shows HKEY_CURRENT_USER\Software\Classes over
// HKEY_LOCAL_MACHINE\Software\Classes. A name in both, compared ignoring case, resolves to the
// user's key and is listed once with the user's spelling ".QXP".
TEST_F(RegistryTest, ClassesRootMergesTheUsersClassesOverTheMachines) {
  SetText(Create(HKEY_LOCAL_MACHINE, "Software\\Classes\\.qxp"), nullptr, "Machine.Doc");
  SetText(Create(HKEY_LOCAL_MACHINE, "Software\\Classes\\MachineOnly"), nullptr, "m");
  SetText(Create(HKEY_CURRENT_USER, "Software\\Classes\\.QXP"), nullptr, "User.Doc");
  Create(HKEY_CURRENT_USER, "Software\\Classes\\UserOnly");

  HKEY key = nullptr;
  ASSERT_EQ(Open(HKEY_CLASSES_ROOT, ".qxp", KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, nullptr), "User.Doc");
  ASSERT_EQ(Open(HKEY_CLASSES_ROOT, "machineonly", KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, nullptr), "m");

  std::vector<std::string> names;
  char name[64];
  DWORD size = sizeof name;
  for (DWORD i = 0; RegEnumKeyEx(HKEY_CLASSES_ROOT, i, name, &size, nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS;
       ++i, size = sizeof name)
    names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{".QXP", "MachineOnly", "UserOnly"}));
}

// Through HKEY_CLASSES_ROOT, a value goes to the hive where the key already exists, while a key
// that exists nowhere is created in the machine hive.
TEST_F(RegistryTest, ClassesRootWritesValuesWhereTheKeyIsAndNewKeysToTheMachine) {
  Create(HKEY_CURRENT_USER, "Software\\Classes\\UserKey");
  ASSERT_EQ(SetText(Create(HKEY_CLASSES_ROOT, "UserKey"), "v", "1"), ERROR_SUCCESS);
  HKEY key = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Classes\\UserKey", KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, "v"), "1");

  DWORD disposition = 0;
  ASSERT_EQ(SetText(Create(HKEY_CLASSES_ROOT, "Fresh\\Sub", KEY_ALL_ACCESS, &disposition), "v", "2"),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\Fresh\\Sub"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Classes\\Fresh"));
}

// Redirects HKEY_CLASSES_ROOT to the user's Classes key until a null override restores the default
// mapping.
TEST_F(RegistryTest, OverridingAPredefinedKeyRedirectsItUntilRestored) {
  HKEY userClasses = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &userClasses, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, userClasses), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(userClasses), ERROR_SUCCESS);  // the override outlives the handle
  Create(HKEY_CLASSES_ROOT, "CLSID\\{Redirected}");
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\{Redirected}"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID"));

  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr), ERROR_SUCCESS);
  Create(HKEY_CLASSES_ROOT, "CLSID\\{Machine}");
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\{Machine}"));
  // An arbitrary integer is not accepted as a predefined key.
  EXPECT_EQ(RegOverridePredefKey(reinterpret_cast<HKEY>(0x4242), nullptr), ERROR_INVALID_HANDLE);
}

// Four threads each create ten keys under their own subtree of the same user hive, and all 40 must
// survive. The lambda captures only t and calls the API directly, closing its own handles, so no
// fixture state is shared between threads.
TEST_F(RegistryTest, ConcurrentThreadsLoseNoChange) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 10; ++i) {
        HKEY key = nullptr;
        std::string path = "Software\\T" + std::to_string(t) + "\\K" + std::to_string(i);
        if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
          SetText(key, "v", path);
          RegCloseKey(key);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Checked after every join; each key must hold its own path as its value.
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 10; ++i) {
      std::string path = "Software\\T" + std::to_string(t) + "\\K" + std::to_string(i);
      HKEY key = nullptr;
      ASSERT_EQ(Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ, &key), ERROR_SUCCESS);
      EXPECT_EQ(QueryText(key, "v"), path);
    }
  }
}

}  // namespace
}  // namespace corvant::platform
