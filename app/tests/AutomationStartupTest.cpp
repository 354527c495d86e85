// Start-up of the served objects without a session bus: the class factories
// offered, the registration written, and a client reaching each object by
// its ProgID.

#include "app/automation/AutomationStartup.h"
#include "app/automation/ICCorvUIInterface.h"
#include "app/automation/QXSimMgrLink.h"
#include "app/tests/AutomationTestSupport.h"
#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/client/OleDispatchDriver.h"

namespace corvant::app::testing {
namespace {

class AutomationStartupTest : public AutomationTest {
 protected:
  AutomationStartupTest() {
    corvant::platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
    corvant::platform::SetEnv("XDG_RUNTIME_DIR", m_runtime.Path().string());
  }
  ~AutomationStartupTest() override { StopAutomation(); }

  corvant::testing::TempDir m_runtime;
};

TEST_F(AutomationStartupTest, StartUpOffersTheObjectsAndRefreshesTheirRegistration) {
  EXPECT_FALSE(corvant::com::IsClassRegistered(CLSID_QXSimMgrLink));
  ASSERT_TRUE(StartAutomation(&m_host, true));
  EXPECT_FALSE(IsAutomationExported());
  struct Case {
    const char* progId;
    CLSID clsid;
  };
  for (const Case& c :
       {Case{CQXSimMgrLink::kProgId, CLSID_QXSimMgrLink}, Case{ICCorvUIInterface::kProgId, CLSID_CorvantDocument}}) {
    CLSID found{};
    EXPECT_EQ(corvant::com::ClsidFromProgId(c.progId, &found), S_OK) << c.progId;
    EXPECT_EQ(found, c.clsid) << c.progId;
    COleDispatchDriver driver;
    EXPECT_TRUE(driver.CreateDispatch(c.progId)) << c.progId;
  }
  COleDispatchDriver ui;
  ASSERT_TRUE(ui.CreateDispatch(ICCorvUIInterface::kProgId));
  long result = -1;
  EXPECT_EQ(ui.InvokeHelper(8, DISPATCH_METHOD, VT_I4, &result, VTS_BSTR, "work"), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(m_host.sessionNames, (std::vector<std::string>{"work"}));
}

TEST_F(AutomationStartupTest, WithoutWriteAccessTheRegistryIsLeftAsItIs) {
  ASSERT_TRUE(StartAutomation(&m_host, false));
  EXPECT_FALSE(corvant::com::IsClassRegistered(CLSID_CorvantDocument));
  StopAutomation();
  // Once stopped, the objects are offered no more and the host is gone.
  COleDispatchDriver link;
  EXPECT_FALSE(link.CreateDispatch(CLSID_QXSimMgrLink));
  EXPECT_EQ(CQXAutomationHost::Get(), nullptr);
}

}  // namespace
}  // namespace corvant::app::testing
