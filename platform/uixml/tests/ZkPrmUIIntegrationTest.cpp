#include <gtest/gtest.h>

#include "platform/uixml/ZkPrmUIIntegration.h"

namespace zk {
namespace {

TEST(CZkPrmUIIntegration, GivesEachCommandsTextsEitherOfWhichMayBeMissing) {
  CZkPrmUIIntegration integration;
  ASSERT_TRUE(integration.LoadCommandTexts(R"(<?xml version="1.0"?>
    <commands>
      <command id="309" tooltip="Start" status="Start the analysis"/>
      <command id="311" tooltip="Pause"/>
      <toolbar name="ignored"><command id="312" status="Stop &amp; wait"/></toolbar>
    </commands>)"));
  EXPECT_STREQ(integration.GetToolTipMassage(309), "Start");
  EXPECT_STREQ(integration.GetStatusMsg(309), "Start the analysis");
  EXPECT_STREQ(integration.GetToolTipMassage(311), "Pause");
  EXPECT_EQ(integration.GetStatusMsg(311), nullptr);
  EXPECT_EQ(integration.GetToolTipMassage(312), nullptr);
  EXPECT_STREQ(integration.GetStatusMsg(312), "Stop & wait");
  EXPECT_EQ(integration.GetToolTipMassage(4711), nullptr);
}

TEST(CZkPrmUIIntegration, ALaterLoadReplacesACommandsTextsAndABadOneAddsNothing) {
  CZkPrmUIIntegration integration;
  ASSERT_TRUE(integration.LoadCommandTexts("<commands><command id='1' tooltip='old'/></commands>"));
  ASSERT_TRUE(integration.LoadCommandTexts("<commands><command id='1' tooltip='new'/></commands>"));
  EXPECT_STREQ(integration.GetToolTipMassage(1), "new");

  const struct {
    const char* xml;
    const char* reason;
  } cases[] = {
      {"<commands><command id='2' tooltip='two'/><command id='x'/></commands>", "a command needs a numeric id"},
      {"<commands><command id='2' tooltip='two'/>", "line 1:"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(integration.LoadCommandTexts(c.xml, &error)) << c.xml;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(integration.GetToolTipMassage(2), nullptr) << c.xml;
  }
}

}  // namespace
}  // namespace zk
