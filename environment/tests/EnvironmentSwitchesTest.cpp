/*
 * Checks how IsSwitchOn reads on/off switches from the environment and that UseXmlMenus follows
 * one of them. Because each answer is kept for the process, every case uses a variable name of its
 * own, and a later change to the environment must not alter an answer already given.
 */
#include "environment/EnvironmentSwitches.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace {

using corvant::platform::SetEnv;
using corvant::platform::UnsetEnv;

// Every answer is kept for the life of the process, so each check asks for a
// switch of its own.
TEST(EnvironmentSwitches, OnForTrueYesOrALeadingOne) {
  corvant::testing::ScopedEnvironment env;
  struct Case {
    const char* value;
    bool on;
  };
  int n = 0;
  // Per this table a value is on when it is exactly TRUE, True or yes, or when it starts with the
  // digit 1. "1abc" shows that text after a 1 is allowed. "TRUE " and " 1" show that any other
  // leading or trailing text turns it off.
  for (const Case& c : {Case{"TRUE", true}, Case{"True", true}, Case{"yes", true}, Case{"1", true},
                        Case{"10", true}, Case{"1abc", true}, Case{"0", false}, Case{"no", false},
                        Case{"", false}, Case{" 1", false}, Case{"TRUE ", false}, Case{"on", false}}) {
    // A fresh name per case, so the third case asks for CORVANT_TEST_SWITCH_VALUE_2 and cannot
    // pick up an answer cached for an earlier case.
    std::string name = "CORVANT_TEST_SWITCH_VALUE_" + std::to_string(n++);
    SetEnv(name, c.value);
    EXPECT_EQ(IsSwitchOn(name.c_str()), c.on) << "\"" << c.value << "\"";
  }
}

TEST(EnvironmentSwitches, AnUnsetOrNamelessSwitchIsOff) {
  corvant::testing::ScopedEnvironment env;
  UnsetEnv("CORVANT_TEST_SWITCH_UNSET");
  EXPECT_FALSE(IsSwitchOn("CORVANT_TEST_SWITCH_UNSET"));
  // A null or empty name is off rather than an error.
  EXPECT_FALSE(IsSwitchOn(nullptr));
  EXPECT_FALSE(IsSwitchOn(""));
}

TEST(EnvironmentSwitches, TheFirstAnswerHoldsForTheLifeOfTheProcess) {
  corvant::testing::ScopedEnvironment env;
  SetEnv("CORVANT_TEST_SWITCH_KEPT_ON", "yes");
  EXPECT_TRUE(IsSwitchOn("CORVANT_TEST_SWITCH_KEPT_ON"));
  SetEnv("CORVANT_TEST_SWITCH_KEPT_ON", "no");
  // Already answered as on, so changing the variable to "no" has no effect.
  EXPECT_TRUE(IsSwitchOn("CORVANT_TEST_SWITCH_KEPT_ON"));

  UnsetEnv("CORVANT_TEST_SWITCH_KEPT_OFF");
  EXPECT_FALSE(IsSwitchOn("CORVANT_TEST_SWITCH_KEPT_OFF"));
  SetEnv("CORVANT_TEST_SWITCH_KEPT_OFF", "1");
  // Asked while unset, so the off answer sticks even after the variable becomes "1".
  EXPECT_FALSE(IsSwitchOn("CORVANT_TEST_SWITCH_KEPT_OFF"));
}

TEST(EnvironmentSwitches, TheOldMenusAreChosenOnceByTheirSwitch) {
  corvant::testing::ScopedEnvironment env;
  bool first = UseXmlMenus();
  // XML menus are used exactly when the old-menu switch is off.
  EXPECT_EQ(first, !IsSwitchOn("KELVO_USE_OLD_MENU_OBSOLETE"));
  // Writes the value that would flip the choice, e.g. "1" when XML menus were chosen, so an
  // unchanged result proves the choice was made once.
  SetEnv("KELVO_USE_OLD_MENU_OBSOLETE", first ? "1" : "0");
  EXPECT_EQ(UseXmlMenus(), first);
}

}  // namespace
