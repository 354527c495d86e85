/*
 * Tests creating the fake class through the registry and this process's class objects.
 * DefaultValue reads a key's default text and Create wraps CoCreateInstance. The fixture holds an
 * unregistered factory for the fake class and the path of its class key. The tests walk through
 * writing and removing registry entries, ProgID lookup, failures for classes that are not
 * installed, a factory that serves one client, a redirected classes root, a read-only registry and
 * a thread without an apartment.
 */
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/activation/ClassTable.h"
#include "platform/com/client/OleDispatchDriver.h"
#include "platform/com/tests/ComFixture.h"
#include "platform/com/tests/FakeServer.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/Registry.h"

namespace corvant::com::testing {
namespace {

// Gives a value only when the key opens and its default value is REG_SZ. A missing key, a failed
// query (for example a value longer than the 1024-byte buffer) or another type gives nullopt.
std::optional<std::string> DefaultValue(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  char value[1024];
  DWORD size = sizeof value;
  DWORD type = 0;
  LSTATUS status = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  return std::string(value);
}

// Asks for IDispatch in any context and stores the result in `object`.
HRESULT Create(REFCLSID clsid, RefPtr<IDispatch>* object) {
  return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<LPVOID*>(object->Receive()));
}

class ActivationTest : public ComTest {
 protected:
  COleObjectFactory factory_{CLSID_Fake, &NewObject<FakeObject>, FALSE, kFakeProgId};
  // The class's key below the classes root. Tests append subkeys such as "\\LocalServer32" to it.
  const std::string classKey_ = "CLSID\\" + GuidToString(CLSID_Fake);
};

TEST_F(ActivationTest, ClassesAreCreatedOnceRegisteredAndRunning) {
  RefPtr<IDispatch> object;
  // No registry entry exists yet, so the class is unknown.
  EXPECT_EQ(Create(CLSID_Fake, &object), REGDB_E_CLASSNOTREG);

  // Writes the entries of every factory, including factory_. LocalServer32 must name this test
  // program.
  ASSERT_TRUE(COleObjectFactory::UpdateRegistryAll(TRUE));
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, classKey_ + "\\LocalServer32"), platform::ModuleFileName());
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, classKey_ + "\\ProgID"), kFakeProgId);
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, std::string(kFakeProgId) + "\\CLSID"), GuidToString(CLSID_Fake));
  // Registered but not running: the program starts no servers.
  EXPECT_EQ(Create(CLSID_Fake, &object), CO_E_SERVER_EXEC_FAILURE);

  // Makes the class objects live in this process, so creation is served here instead of starting a
  // program.
  ASSERT_TRUE(COleObjectFactory::RegisterAll());
  EXPECT_TRUE(factory_.IsRegistered());
  const int before = FakeObject::s_alive;
  RefPtr<IDispatch> first;
  RefPtr<IDispatch> second;
  ASSERT_EQ(Create(CLSID_Fake, &first), S_OK);
  ASSERT_EQ(Create(CLSID_Fake, &second), S_OK);
  // Each creation makes a new object. s_alive counts live FakeObjects, so releasing one lowers it
  // by one.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(FakeObject::s_alive, before + 2);
  first = RefPtr<IDispatch>();
  EXPECT_EQ(FakeObject::s_alive, before + 1);

  // With the class objects revoked but the registry entries still present, creation fails just as
  // it did before registration.
  COleObjectFactory::RevokeAll();
  EXPECT_EQ(Create(CLSID_Fake, &object), CO_E_SERVER_EXEC_FAILURE);
  ASSERT_TRUE(COleObjectFactory::UnregisterAll());
  EXPECT_FALSE(DefaultValue(HKEY_CLASSES_ROOT, classKey_ + "\\LocalServer32"));
  EXPECT_FALSE(DefaultValue(HKEY_CLASSES_ROOT, std::string(kFakeProgId) + "\\CLSID"));
  // Once the entries are removed, the class is unknown again.
  EXPECT_EQ(Create(CLSID_Fake, &object), REGDB_E_CLASSNOTREG);
}

TEST_F(ActivationTest, ProgIdsLeadToTheirClass) {
  ASSERT_TRUE(factory_.UpdateRegistry(TRUE));
  CLSID clsid;
  // The registered ProgID leads to its class. The loop checks that an unregistered version, an
  // empty text and a CLSID-shaped path are all refused with CO_E_CLASSSTRING.
  EXPECT_EQ(CLSIDFromProgID(u"Corvant.Tests.Fake.1", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_Fake);
  for (const char16_t* progId : {u"Corvant.Tests.Fake.2", u"", u"CLSID\\{7C1E2D3F-4A5B-4C6D-8E9F-0A1B2C3D4E5F}"})
    EXPECT_EQ(CLSIDFromProgID(progId, &clsid), CO_E_CLASSSTRING);
}

TEST_F(ActivationTest, AnOutsideServerThatIsNotInstalledFailsToCreate) {
  COleDispatchDriver driver;
  SCODE error = S_OK;
  // An unknown ProgID fails with CO_E_CLASSSTRING, while an unknown CLSID fails with
  // REGDB_E_CLASSNOTREG. Either way the driver has no dispatch, so InvokeHelper returns E_POINTER.
  EXPECT_FALSE(driver.CreateDispatch("Norvane.Tevra.ISimMgrInterface.16.6.0", &error));
  EXPECT_EQ(error, CO_E_CLASSSTRING);
  EXPECT_EQ(driver.m_lpDispatch, nullptr);
  EXPECT_FALSE(driver.CreateDispatch(GuidLiteral("{11111111-2222-3333-4444-555555555555}"), &error));
  EXPECT_EQ(error, REGDB_E_CLASSNOTREG);
  LONG result = 0;
  EXPECT_EQ(driver.InvokeHelper(1, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), E_POINTER);
}

TEST_F(ActivationTest, TheDriverCreatesByProgId) {
  ASSERT_TRUE(factory_.UpdateRegistry(TRUE));
  ASSERT_TRUE(factory_.Register());
  COleDispatchDriver driver;
  SCODE error = E_FAIL;
  // Creating by ProgID needs both the registry entry and a registered class object. The sum 20 +
  // 22 = 42 shows that a live object answered.
  ASSERT_TRUE(driver.CreateDispatch(kFakeProgId, &error));
  EXPECT_EQ(error, S_OK);
  LONG sum = 0;
  EXPECT_EQ(driver.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I4, 20, 22), S_OK);
  EXPECT_EQ(sum, 42);
}

TEST_F(ActivationTest, AMultiInstanceFactoryServesOneClient) {
  // With TRUE this factory hands out one object only. After that the class counts as not
  // registered, so the second creation fails.
  COleObjectFactory single(GuidLiteral("{2B3C4D5E-6F70-4182-93A4-B5C6D7E8F901}"), &NewObject<FakeObject>, TRUE,
                           "Corvant.Tests.Single.1");
  ASSERT_TRUE(single.Register());
  RefPtr<IDispatch> object;
  EXPECT_EQ(Create(single.GetClassID(), &object), S_OK);
  EXPECT_EQ(Create(single.GetClassID(), &object), REGDB_E_CLASSNOTREG);
}

TEST_F(ActivationTest, RegistrationFollowsTheRedirectedClassesRoot) {
  HKEY userClasses = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &userClasses, nullptr),
            ERROR_SUCCESS);
  // Redirects the classes root to the user's classes for this one UpdateRegistry call. The
  // override is undone before ASSERT_TRUE, so a failing assertion cannot leave it in place.
  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, userClasses), ERROR_SUCCESS);
  RegCloseKey(userClasses);
  const bool written = factory_.UpdateRegistry(TRUE);
  RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  ASSERT_TRUE(written);
  // The entry must land in the user branch and not in the machine branch.
  EXPECT_TRUE(DefaultValue(HKEY_CURRENT_USER, "Software\\Classes\\" + classKey_ + "\\LocalServer32"));
  EXPECT_FALSE(DefaultValue(HKEY_LOCAL_MACHINE, "Software\\Classes\\" + classKey_ + "\\LocalServer32"));
}

TEST_F(ActivationTest, AReadOnlyRegistryMakesRegistrationFail) {
  // machine.reg and user.reg are created empty below registry_/registry and made read-only (0444).
  // Registering one factory and registering all factories must then both fail.
  const auto folder = registry_ / "registry";
  std::filesystem::create_directories(folder);
  for (const char* hive : {"machine.reg", "user.reg"}) {
    std::ofstream(folder / hive).close();
    ::chmod((folder / hive).c_str(), 0444);
  }
  EXPECT_FALSE(factory_.UpdateRegistry(TRUE));
  EXPECT_FALSE(COleObjectFactory::UpdateRegistryAll(TRUE));
}

// The thread never initialises an apartment, so creation returns CO_E_NOTINITIALIZED. Register's
// false is mapped to the same code so both results compare alike. The results are read only after
// join.
TEST(ActivationWithoutApartmentTest, NeedsAnApartment) {
  HRESULT created = S_OK;
  HRESULT registered = S_OK;
  std::thread([&] {
    LPVOID object = nullptr;
    created = CoCreateInstance(CLSID_Fake, nullptr, CLSCTX_ALL, IID_IDispatch, &object);
    COleObjectFactory factory(CLSID_Fake, &NewObject<FakeObject>, FALSE, kFakeProgId);
    registered = factory.Register() ? S_OK : CO_E_NOTINITIALIZED;
  }).join();
  EXPECT_EQ(created, CO_E_NOTINITIALIZED);
  EXPECT_EQ(registered, CO_E_NOTINITIALIZED);
}

}  // namespace
}  // namespace corvant::com::testing
