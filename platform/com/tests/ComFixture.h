#pragma once
// What most tests of the object model need: the thread's apartment, a
// registry of their own and the scripted clock.

#include <gtest/gtest.h>

#include "platform/com/apartment/Apartment.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::com::testing {

class ComTest : public ::testing::Test {
 protected:
  ComTest() {
    platform::SetEnv("CORVANT_REGISTRY_DIR", (registry_ / "registry").string());
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
  }
  ~ComTest() override { CoUninitialize(); }

  corvant::testing::ScriptedInteraction interaction_;
  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::TempDir registry_;
};

}  // namespace corvant::com::testing
