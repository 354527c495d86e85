#include <gtest/gtest.h>

#include "platform/testing/Sandbox.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  corvant::testing::PrepareTestProcess();
  return RUN_ALL_TESTS();
}
