#include <gtest/gtest.h>

#include "platform/testing/Sandbox.h"

// The font configuration library keeps caches for the life of the process
// once a GUI application has measured fonts; they are not the program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  corvant::testing::PrepareTestProcess();
  return RUN_ALL_TESTS();
}
